// A random player: taps, long presses, drags and text as the veteran, while the server refuses, delays, drops the
// connection and turns the day. Every choice comes from the seed, so a seed plays the same game each time.
//
// With --new it starts instead from a clean install as a new account and plays through the newcomer guides by
// touches: while a step shows it mostly does what the step asks, and between steps what a player may do (claim
// chests and tasks early, draw, compose, dress, open any screen); now and then it quits and starts the game again,
// inside a guide's popup, while a request is on its way, or in a battle. It fails when the game holds every touch
// for more than a few seconds, and counts the restarts, the guides reached and those that gave way.
//
// Either way a second client plays beside it now and then, on another account: it sends what it likes, the first
// player's ids among it, and neither may change what the server keeps of the other. Both print the screens seen.
//
//     velmora_monkey SEED FRAMES [--new]

#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/ViewFunc.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/popup/IndicatorView.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/entry/account/AccountInfoPanel.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "devkit/AccessToken.h"
#include "engine/core/Director.h"
#include "engine/text/TextInput.h"
#include "lumo/widget/TextField.h"
#include "lumo/widget/Widget.h"
#include "role.pb.h"
#include "tests/fuzz/Hostile.h"
#include "tests/journeys/entry/EntryJourney.h"
#include "tests/support/Bot.h"

namespace velmora {
namespace {

uint32_t gSeed = 1;
int gFrames = 3000;
bool gNewAccount = false;

constexpr const char* kNewcomer = "nova";
/// Longer than this with every touch held, in seconds of game time, is a fault: longer than the guide's own check
/// takes to give way.
constexpr float kMostHeld = 8;

/// Buttons that close what is open, or answer what asks: the way back to the town.
/// After a lost connection or a logout the way leads through the login screen and its consent, in a battle through
/// staying to its end, out of a won team battle through opening a prize box, and on the dice board through throwing
/// the coin die that a cell asks for.
const std::vector<std::string_view> kWayBack = {"btn_close",  "btn_close_1", "btn_back",  "btn_return",   "btn_cancel",
                                                "btn_cancle", "btn_sure",    "btn_ok",    "btn_positive", "btn_exit",
                                                "btn_quit",   "btnLogin",    "btn_agree", "btn_disagree", "btnResume",
                                                "btnQuit",    "box_prize",   "btn_throw"};

/// What a new player does of their own accord between the guides, now and then: claims chests and tasks before the
/// guides ask, draws, composes, dresses, fights, and opens the screens of the town.
const std::set<std::string_view> kOwnAccord = {
    "btn_star_1",   "btn_star_2",  "btn_star_3",    "btn_receive", "btn_get",
    "btn_compound", "btn_recruit", "btn_evolve",    "btn_upgrade", "btn_one_key_equip",
    "btn_equip",    "btn_fight",   "btn_level",     "btn_task",    "btn_role",
    "btn_explore",  "btn_team",    "btn_formation", "btn_forging", "btn_enhance",
    "btn_sure",     "btn_ok",      "btn_merge",     "btn_skill",   "btn_one_key_enhance",
    "btnQuit"};

/// The town's buttons, which the veteran taps of its own accord now and then, so that each of the town's screens
/// is seen in a run: the HUD, the portrait, the chat and the strength's plus.
const std::vector<std::string_view> kTownEntries = {
    "btn_activity", "btn_task",    "btn_guard",        "btn_entrust",  "btn_explore",    "btn_role",
    "btn_team",     "btn_forging", "btn_bag",          "btn_shop",     "btn_recruit",    "btn_mail",
    "btn_friend",   "btn_rank",    "btn_chat",         "btn_signin",   "btn_sevenlogin", "btn_garden",
    "btn_feedback", "btn_vip",     "btn_buy_strength", "box_head_icon"};

/// A way that a player who knows the game takes from the town to a screen that lies deep: the ids to touch in turn,
/// or, for a card, the activity whose card it is (found by what the card says it pays, on whichever page it lies).
/// Where a way does not show, the walk ends there, and the random touches go on from that screen.
struct Way {
  std::string_view id;
  int card = 0;
};
const std::vector<std::vector<Way>> kRoutes = {
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Arena)}},
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Tower)}, {"btn_gogo"}, {"btn_fight"}},
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Rich)}, {"btn_rand_dice"}},
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Escort)}, {"btn_rob"}, {"btn_detect"}, {"btn"}},
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Escort)}, {"btn_record"}, {"btn_help"}},
    {{"btn_entrust"}, {.card = static_cast<int>(ViewFunc::Teamwar)}, {"btn_create"}, {"role_icon"}},
    {{"btn_entrust"}, {.card = 501}},
    {{"btn_entrust"}, {.card = 601}},
    {{"btn_entrust"}, {.card = 701}, {"btn_fight"}},
    {{"btn_forging"}, {"btn_auto_inset"}, {"btn_item"}, {"btn_merge"}},
};

/// What a player might type: plain words, digits, other scripts, emoji, and things that trip up parsers.
const std::vector<std::string> kTexts = {"Mira", "12345", "0",           "-1",     "99999999999", "雪之城", "😀🐉",
                                         " ",    "%s%n",  "<b>bold</b>", "a'b\"c", "\\n",         "ÄÖÜ",    "x"};

/// The second client: another account, which comes now and then while the game stands still, sends what it likes
/// (well formed or not, with the first player's role, hero, item and mail ids among the numbers) and goes again.
/// What the server keeps of the first player must come out of its visit as it went in, and what it keeps of the
/// second must be as it was left when the second comes back: the clock stands still meanwhile for the one, and the
/// other is not on line to be caught up with it.
class Rival {
 public:
  static constexpr const char* kAccount = "rook";

  Rival(test::TestServer& server, uint32_t seed)
      : server_(server), hostile_(seed), requests_(test::messagesById({"_C", "_CS"})) {
    server_.createRole(kAccount, "Rook");
    left_ = server_.player(kAccount);
  }

  void visit(const std::string& first) {
    // What the server does of itself by the clock it does at its next tick, once a second; after that nothing
    // but a request changes the first player.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const auto game = server_.gameConnection();
    const test::SavedPlayer before = server_.player(first);
    const test::SavedPlayer own = server_.player(kAccount);
    const bool dayTurned = own.day() != left_.day();
    expectSame(clockless(left_, dayTurned), clockless(own, dayTurned),
               "the second client's stored data changed while it was away");
    noteIds(before);

    int sent = 0;
    {
      test::Bot bot(server_);
      const bool entered = enter(bot);
      for (int i = entered ? 5 + hostile_.roll(20) : 0; i > 0 && !bot.isClosed(); --i) {
        auto request = requests_.begin();
        std::advance(request, hostile_.roll(requests_.size()));
        const auto& [id, types] = *request;
        const google::protobuf::Message& prototype =
            *google::protobuf::MessageFactory::generated_factory()->GetPrototype(
                types[static_cast<size_t>(hostile_.roll(types.size()))]);
        bot.send(id, hostile_.body(prototype));
        ++sent;
      }
    }
    requestsSent_ += sent;
    ++visits_;
    const auto after = server_.gameConnection();
    if (!game || !after || game->peer_port() != after->peer_port() || game->frames_read() != after->frames_read()) {
      // A request of the game's own arrived meanwhile, so a change may be the game's.
      ++unsure_;
    } else {
      expectSame(before, server_.player(first), "the first player's stored data changed by the second client");
    }
    left_ = server_.player(kAccount);
  }

  void report() const {
    std::printf(
        "  a second client came %d times and sent %d requests; %d visits crossed a request of the game's; turned away "
        "%d times by a fault meant for the game\n",
        visits_, requestsSent_, unsure_, turnedAway_);
  }

 private:
  /// A refusal with one of the codes that the monkey's faults use: one set for the game's connection before it
  /// was dropped, whose port this connection may have been given again.
  static bool isTheGames(uint32_t refusal) { return refusal != 0 && refusal < 10'000; }

  bool enter(test::Bot& bot) {
    msg::role::MessageRoleLogin login;
    login.set_account(kAccount);
    login.set_zoneindex(1);
    login.set_token(devkit::accessTokenFor(kAccount));
    uint32_t refusal = bot.send(login);
    if (refusal == 0) {
      const auto roles = bot.got<msg::role::MessageRoleList>();
      msg::role::MessageRoleEnterGame entry;
      entry.set_roleid(roles.rolelist().empty() ? 0 : roles.rolelist(0).roleid());
      entry.set_token(roles.entertoken());
      refusal = bot.send(entry);
    }
    if (isTheGames(refusal)) {
      ++turnedAway_;
      return false;
    }
    EXPECT_EQ(refusal, 0u) << "the second client cannot enter the game";
    return refusal == 0;
  }

  void noteIds(const test::SavedPlayer& first) {
    const auto note = [this](int64_t id) {
      if (ids_.insert(id).second) hostile_.addId(id);
    };
    note(static_cast<int64_t>(first.id()));
    for (const auto& hero : first.heroes()) note(hero.heroid());
    for (const auto& item : first.items()) note(static_cast<int64_t>(item.base().entityid()));
    for (const auto& mail : first.mails()) note(static_cast<int64_t>(mail.id()));
  }

  /// Without what follows from the clock alone, for a player who was not on line: strength and skill points grow,
  /// and the day's counters start again when the day turns.
  static test::SavedPlayer clockless(test::SavedPlayer player, bool dayTurned) {
    player.clear_strength_time();
    player.clear_skill_point_time();
    player.mutable_properties()->erase(msg::eRoleProp_Strength);
    player.mutable_properties()->erase(msg::eRoleProp_SkillPoint);
    if (dayTurned) {
      player.clear_day();
      player.clear_daily();
    }
    return player;
  }

  static void expectSame(const test::SavedPlayer& was, const test::SavedPlayer& is, const char* what) {
    std::string difference;
    google::protobuf::util::MessageDifferencer differ;
    differ.ReportDifferencesToString(&difference);
    EXPECT_TRUE(differ.Compare(was, is)) << what << ":\n" << difference.substr(0, 3000);
  }

  test::TestServer& server_;
  test::Hostile hostile_;
  std::map<uint16_t, std::vector<const google::protobuf::Descriptor*>> requests_;
  std::set<int64_t> ids_;
  test::SavedPlayer left_;
  int visits_ = 0;
  int requestsSent_ = 0;
  int unsure_ = 0;
  int turnedAway_ = 0;
};

class Monkey : public EntryJourney {
 protected:
  Monkey() : random_(gSeed), rival_(server(), gSeed + 7) {
    beforeEachFrame([this] {
      ++frames_;
      noteScreens();
      if (newAccount_) watchTheGuide();
    });
  }

  void play(int frames) {
    enterAs();
    frames_ = 0;
    nextVisit_ = 500;
    while (frames_ < frames) {
      act();
      visitNowAndThen(kVeteran);
    }
    // The faults stop, and what was delayed arrives.
    wait(6);
    findWayBack();
  }

  /// From a clean install: the opening battle and the role, then the guides.
  void playNew(int frames) {
    newAccount_ = true;
    startFromInstall(kNewcomer);
    waitThroughLoading();
    waitForScene(SceneType::Login);
    agreeToTerms();
    waitForLogin();
    tap("btnLogin");
    playTutorial();
    tap("btnRandom");
    tap("btnCreate");
    waitUntilPlaying();
    frames_ = 0;
    nextVisit_ = 500;
    startsAgain_ = true;
    while (frames_ < frames && !heldTooLong_ && !HasFatalFailure()) {
      if (!startAgainNowAndThen()) actAsNewPlayer();
      visitNowAndThen(kNewcomer);
    }
    wait(2);
    shot("monkey/new_" + std::to_string(gSeed) + "_end");
    startsAgain_ = false;
    if (!heldTooLong_) findWayBack();
  }

  void reportNew(uint32_t seed) {
    std::string reached;
    for (const int guide : guidesReached_) reached += ' ' + std::to_string(guide);
    std::printf("monkey %u (new account): %d frames; %zu guides reached:%s; longest hold %.1f s; home in %d touches\n",
                seed, frames_, guidesReached_.size(), reached.c_str(), longestHold_, touchesHome_);
    std::printf("  started again %d times: %d in a guide's popup, %d during a request, %d in a battle; held %s\n",
                restarts_.at("popup") + restarts_.at("request") + restarts_.at("battle"), restarts_.at("popup"),
                restarts_.at("request"), restarts_.at("battle"), heldTooLong_ ? holder_.c_str() : "never");
    std::printf("  %d taps on guide steps, %d touches of their own accord, %d elsewhere\n", counts_.at("guide"),
                counts_.at("own"), counts_.at("tap") + counts_.at("point") + counts_.at("hold") + counts_.at("drag"));
    const NewbieMgr& guides = *NewbieMgr::getInstance();
    std::printf("  at the end guide %d at step %d%s, next %d\n", guides.getNewbieId(), guides.getNewbieStep(),
                guides.isRunning() ? "" : " (closed)", guides.getNextNewbieId());
    printWhy("gave way", "gives way at", Stage::log().lines(engine::LogLevel::Warning));
    printWhy("skipped", "is skipped", Stage::log().lines(engine::LogLevel::Info));
    printWhy("found done at login", "is done at login", Stage::log().lines(engine::LogLevel::Info));
    printSeen();
    rival_.report();
  }

  void report(uint32_t seed) const {
    std::printf(
        "monkey %u: %d frames; %d taps on widgets, %d elsewhere, %d long presses, %d drags, %d texts in %d gift code "
        "panels; ",
        seed, frames_, counts_.at("tap"), counts_.at("point"), counts_.at("hold"), counts_.at("drag"),
        counts_.at("text"), counts_.at("gift"));
    std::printf(
        "%d refusals, %d delays, %d drops, %d day turns, %d later hours; %d touches of its own accord; home in "
        "%d touches\n",
        counts_.at("refuse"), counts_.at("delay"), counts_.at("drop"), counts_.at("day"), counts_.at("later"),
        counts_.at("own"), touchesHome_);
    printSeen();
    rival_.report();
  }

 private:
  /// Every panel that was open, under others or on top, and every scene that ran, by type.
  void printSeen() const {
    std::string seen;
    for (const int type : panelsSeen_) seen += ' ' + std::to_string(type);
    for (const int type : scenesSeen_) seen += " scene:" + std::to_string(type);
    std::printf("  seen:%s\n", seen.c_str());
  }

  void noteScreens() {
    for (const ViewPanel* panel : ViewPanel::getPanels()) panelsSeen_.insert(panel->getTag());
    if (const ViewPanel* top = views().getTopPanel()) panelsSeen_.insert(top->getTag());
    scenesSeen_.insert(static_cast<int>(views().getRuningSceneType()));
  }

  /// The second client's visits, every thousand frames or so, once the first player has a role.
  void visitNowAndThen(const char* first) {
    if (frames_ < nextVisit_) return;
    nextVisit_ = frames_ + 500 + roll(1000);
    rival_.visit(first);
  }

  /// How often the guide manager logged that, by the reason after the colon.
  static void printWhy(const char* what, std::string_view mark, const std::vector<std::string>& lines) {
    std::map<std::string, int> reasons;
    int total = 0;
    for (const std::string& line : lines) {
      if (line.find(mark) == std::string::npos) continue;
      // "guide 10401 gives way at step 2 (row 10402): why" is counted as "10402: why"; "guide 11201 is skipped: why"
      // as "11201: why".
      const size_t colon = line.find(": ");
      const size_t row = line.rfind("row ", colon);
      const size_t guide = line.find("guide ");
      std::string who;
      if (row != std::string::npos && colon != std::string::npos) {
        who = line.substr(row + 4, colon - row - 5);
      } else if (guide != std::string::npos) {
        who = line.substr(guide + 6, line.find(' ', guide + 6) - guide - 6);
      }
      ++reasons[who + (colon == std::string::npos ? "" : ": " + line.substr(colon + 2))];
      ++total;
    }
    std::printf("  %s %d times", what, total);
    for (const auto& [reason, times] : reasons) std::printf("; %dx %s", times, reason.c_str());
    std::printf("\n");
  }

  int roll(size_t below) { return std::uniform_int_distribution<int>(0, static_cast<int>(below) - 1)(random_); }
  float between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

  engine::Vec2 anywhere() {
    const engine::Rect area = engine::Director::getInstance().getVisibleRect();
    return {between(area.getMinX(), area.getMaxX()), between(area.getMinY(), area.getMaxY())};
  }

  bool onScreen(engine::Vec2 point) const {
    const engine::Rect area = engine::Director::getInstance().getVisibleRect();
    return point.x >= area.getMinX() && point.y >= area.getMinY() && point.x <= area.getMaxX() &&
           point.y <= area.getMaxY();
  }

  /// The widgets that take touches and show, in reading order.
  std::vector<lumo::Widget*> touchable() {
    std::vector<lumo::Widget*> found;
    for (lumo::Widget* widget : findEvery<lumo::Widget>()) {
      if (widget->isTouchEnabled() && widget->isEnabled() && lumo::Widget::isAncestorsEnabled(widget) &&
          onScreen(centreOf(*widget))) {
        found.push_back(widget);
      }
    }
    return found;
  }

  void count(const char* what) { ++counts_[what]; }

  void act() {
    // A field that has the keyboard is mostly typed into.
    if (engine::TextInput::getInstance().isOpen() && roll(2) == 0) return typeText();
    if (route_ && followRoute()) return;
    if (atHome() && roll(6) == 0) {
      route_ = &kRoutes[roll(kRoutes.size())];
      wayOn_ = 0;
      pages_ = 0;
      return;
    }
    // Of its own accord: often from the town to one of its screens, now and then deeper into the one on top, or
    // back out of it when done.
    if (roll(atHome() ? 2 : 8) == 0 && ofOwnAccord()) return;
    if (roll(12) == 0 && leaveTheScreen()) return;
    const int choice = roll(100);
    if (choice < 60) {
      const std::vector<lumo::Widget*> widgets = touchable();
      if (widgets.empty()) return pointTap();
      count("tap");
      // Fields are few among the buttons, so a shown one is often chosen, or the keyboard would hardly ever open.
      std::vector<lumo::Widget*> fields;
      std::ranges::copy_if(widgets, std::back_inserter(fields),
                           [](lumo::Widget* widget) { return dynamic_cast<lumo::TextField*>(widget) != nullptr; });
      const std::vector<lumo::Widget*>& from = !fields.empty() && roll(3) == 0 ? fields : widgets;
      Stage::tap(centreOf(*from[roll(from.size())]));
    } else if (choice < 72) {
      pointTap();
    } else if (choice < 77) {
      count("hold");
      const std::vector<lumo::Widget*> widgets = touchable();
      const engine::Vec2 at = widgets.empty() || roll(2) ? anywhere() : centreOf(*widgets[roll(widgets.size())]);
      Stage::hold(at, between(0.4f, 2));
    } else if (choice < 85) {
      count("drag");
      Stage::drag(anywhere(), anywhere(), between(0.05f, 1));
    } else if (choice < 88) {
      if (engine::TextInput::getInstance().isOpen()) {
        typeText();
      } else if (roll(4) == 0) {
        openGiftCode();
      } else {
        pointTap();
      }
    } else if (choice < 96) {
      step(1 + roll(90));
    } else {
      fault();
    }
  }

  /// What a player does who means to go somewhere: in the town, one of its buttons; elsewhere, a touch on what the
  /// screen on top offers other than its ways back (a card, a tab, an arrow, a button that leads on).
  bool ofOwnAccord() {
    std::vector<lumo::Widget*> choices;
    if (atHome()) {
      std::ranges::copy_if(touchable(), std::back_inserter(choices), [](const lumo::Widget* widget) {
        return std::ranges::find(kTownEntries, widget->getId()) != kTownEntries.end();
      });
    } else if (views().getRuningSceneType() == SceneType::Arena && !views().getTopPanel() && roll(2) == 0) {
      // The contenders on the arena's map take a touch on their figures.
      const std::vector<ArenaAvatar*> figures = findEvery<ArenaAvatar>();
      if (!figures.empty()) {
        count("own");
        Stage::tap(centreOf(*figures[roll(figures.size())]));
        step(1 + roll(40));
        return true;
      }
    } else {
      const engine::Node* top = views().getTopPanel();
      std::ranges::copy_if(touchable(), std::back_inserter(choices), [top](const lumo::Widget* widget) {
        if (std::ranges::find(kWayBack, widget->getId()) != kWayBack.end()) return false;
        if (!top) return true;
        for (const engine::Node* node = widget; node; node = node->getParent()) {
          if (node == top) return true;
        }
        return false;
      });
    }
    if (choices.empty()) return false;
    // Mostly something not yet tried on this screen, as a curious player would.
    const int screen =
        views().getTopPanel() ? views().getTopPanel()->getTag() : static_cast<int>(views().getRuningSceneType());
    std::vector<lumo::Widget*> untried;
    std::ranges::copy_if(choices, std::back_inserter(untried), [this, screen](const lumo::Widget* widget) {
      return !tried_.contains({screen, widget->getId()});
    });
    const std::vector<lumo::Widget*>& from = !untried.empty() && roll(4) != 0 ? untried : choices;
    lumo::Widget* chosen = from[roll(from.size())];
    tried_.insert({screen, chosen->getId()});
    count("own");
    Stage::tap(centreOf(*chosen));
    step(1 + roll(40));
    return true;
  }

  /// The next touch of the route being walked. False when the route has ended.
  bool followRoute() {
    if (wayOn_ >= route_->size()) {
      route_ = nullptr;
      return false;
    }
    const Way& way = (*route_)[wayOn_];
    lumo::Widget* target = nullptr;
    if (way.card != 0) {
      const ActivityCfg* row = cfgRow<ActivityCfg>(way.card);
      target = row ? findText(row->getDrop_description()) : nullptr;
      if (!target && pages_ < 4) {
        // On another page of the cards, maybe.
        ++pages_;
        target = find("btn_arrow_right");
        if (target && isShown(target)) {
          count("own");
          Stage::tap(centreOf(*target));
          step(20);
          return true;
        }
      }
    } else {
      const std::vector<lumo::Widget*> widgets = touchable();
      const auto found = std::ranges::find(widgets, way.id, [](const lumo::Widget* widget) { return widget->getId(); });
      if (found != widgets.end()) target = *found;
    }
    if (!target) {
      route_ = nullptr;
      return false;
    }
    count("own");
    ++wayOn_;
    pages_ = 0;
    Stage::tap(centreOf(*target));
    // The screen's answers come, and the next way shows.
    step(45 + roll(45));
    return true;
  }

  /// A touch on the first of the ways back that shows, as a player does who has seen enough of a screen.
  bool leaveTheScreen() {
    const std::vector<lumo::Widget*> widgets = touchable();
    for (std::string_view id : kWayBack) {
      const auto way = std::ranges::find(widgets, id, [](const lumo::Widget* widget) { return widget->getId(); });
      if (way == widgets.end()) continue;
      count("own");
      Stage::tap(centreOf(**way));
      step(1 + roll(20));
      return true;
    }
    return false;
  }

  /// The overlay, while a step that holds touches is on screen.
  NewbieLayer* heldStep() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow() && isShown(layer) && layer->getRow()->getMask() != 0) return layer;
    }
    return nullptr;
  }

  /// Whether a step of a guide is on screen, whether it holds the touches or not.
  bool stepShown() {
    return std::ranges::any_of(findEvery<NewbieLayer>(), [this](NewbieLayer* layer) {
      return layer->isActive() && layer->getRow() && isShown(layer);
    });
  }

  static bool alertAbove() {
    return std::ranges::any_of(ViewPanel::getPanels(), [](const ViewPanel* panel) {
      return panel->getModalType() == ViewPanel::ModalType::Alert && panel->isVisible();
    });
  }

  /// Each frame: which guides have run, and for how long every touch has been held, by a step that stays the same or
  /// by the waiting indicator.
  void watchTheGuide() {
    const NewbieMgr& guides = *NewbieMgr::getInstance();
    if (guides.isRunning()) guidesReached_.insert(guides.getNewbieId());
    std::string holder;
    if (isShown(SharedPopup<IndicatorView>::existing())) {
      holder = "the waiting indicator";
    } else if (const NewbieLayer* step = heldStep(); step && !alertAbove()) {
      const engine::Rect hole = step->getFocusRect();
      holder = "guide row " + std::to_string(step->getRow()->getId()) + " at " + std::to_string(hole.getMidX()) + "," +
               std::to_string(hole.getMidY());
    }
    if (holder.empty() || holder != holder_) {
      holder_ = holder;
      heldFor_ = 0;
      return;
    }
    heldFor_ += kFrame;
    longestHold_ = std::max(longestHold_, heldFor_);
    if (heldFor_ > kMostHeld && !heldTooLong_) {
      heldTooLong_ = true;
      ADD_FAILURE() << "every touch held for " << heldFor_ << " s by " << holder_ << "; guide " << guides.getNewbieId()
                    << " at step " << guides.getNewbieStep() << "; there show: " << describe().substr(0, 1500);
    }
  }

  /// Now and then the player quits and starts again: inside a guide's popup, just after a touch that asked the
  /// server something, or in a battle. The game must come back to the town and lead on from there. True when it did.
  bool startAgainNowAndThen() {
    const ViewPanel* top = views().getTopPanel();
    const char* moment = nullptr;
    if (dynamic_cast<BattleScene*>(views().getRunningScene())) {
      if (roll(150) == 0) moment = "battle";
    } else if (top && top->getModalType() < ViewPanel::ModalType::Guide && stepShown()) {
      if (roll(12) == 0) moment = "popup";
    }
    if (!moment) return false;
    startAgainAt(moment);
    return true;
  }

  /// A touch, during which the server now and then holds its answers back: when the touch has asked something, the
  /// player quits while it is on its way.
  void tapMaybeQuittingMidRequest(engine::Vec2 at) {
    const bool holdBack = startsAgain_ && gamePort() != 0 && roll(3) == 0;
    if (holdBack) server().stall(true);
    Stage::tap(at);
    if (!holdBack) return;
    step(2);
    const SocketComm* socket = SocketComm::existing();
    const bool asked = socket && !socket->getWaitingRequests().empty();
    if (asked) quit();
    server().stall(false);
    if (asked) startAgainAt("request");
  }

  void startAgainAt(const char* moment) {
    ++restarts_.at(moment);
    startAgain(kNewcomer);
    holder_.clear();
    heldFor_ = 0;
  }

  /// While a step shows, mostly what it asks: a touch on what its hole shows, anywhere when it asks for a tap, the
  /// drag of the cards where it lets every touch through. Else the veteran's random touches, and now and then
  /// something of the player's own accord.
  void actAsNewPlayer() {
    if (engine::TextInput::getInstance().isOpen()) return typeText();
    if (NewbieLayer* step = heldStep(); step && !alertAbove() && roll(10) < 8) return followStep(*step);
    if (roll(4) == 0 && towardsTheGuide()) return;
    if (isOpen(PanelType::Gacha) && roll(3) == 0) {
      count("own");
      const engine::Vec2 cards = centreOf(*views().getPanel(PanelType::Gacha)) - engine::Vec2(0, 80);
      return Stage::drag(cards, cards + engine::Vec2(0, 160));
    }
    if (roll(3) == 0) {
      std::vector<lumo::Widget*> own;
      std::ranges::copy_if(touchable(), std::back_inserter(own),
                           [](const lumo::Widget* widget) { return kOwnAccord.contains(widget->getId()); });
      if (!own.empty()) {
        count("own");
        tapMaybeQuittingMidRequest(centreOf(*own[roll(own.size())]));
        return step(1 + roll(40));
      }
    }
    const int choice = roll(100);
    if (choice < 55) {
      const std::vector<lumo::Widget*> widgets = touchable();
      if (widgets.empty()) return pointTap();
      count("tap");
      Stage::tap(centreOf(*widgets[roll(widgets.size())]));
    } else if (choice < 65) {
      pointTap();
    } else if (choice < 70) {
      count("hold");
      Stage::hold(anywhere(), between(0.4f, 2));
    } else if (choice < 78) {
      count("drag");
      Stage::drag(anywhere(), anywhere(), between(0.05f, 1));
    } else {
      step(1 + roll(90));
    }
  }

  /// Where a guide waits for a screen that is not open, the player goes there now and then: back to the town by the
  /// buttons that close and answer, or from the town to the map.
  bool towardsTheGuide() {
    const NewbieMgr& guides = *NewbieMgr::getInstance();
    const int waiting = guides.getNextNewbieId() > 0                        ? guides.getNextNewbieId()
                        : guides.isRunning() && guides.getNewbieStep() <= 1 ? guides.getNewbieId()
                                                                            : 0;
    const NewbieCfg* row = waiting > 0 ? cfgRow<NewbieCfg>(waiting) : nullptr;
    if (!row) return false;
    constexpr int kTown = 100;
    const bool inTown = views().getRuningSceneType() == SceneType::Home;
    std::vector<std::string_view> ways;
    if (row->getOpen_func() == kTown && !inTown) {
      ways = kWayBack;
    } else if (row->getOpen_func() == static_cast<int>(ViewFunc::Story) && inTown && !views().getTopPanel()) {
      ways = {"btn_explore"};
    }
    for (std::string_view id : ways) {
      for (lumo::Widget* widget : touchable()) {
        if (widget->getId() != id) continue;
        count("own");
        Stage::tap(centreOf(*widget));
        step(1 + roll(40));
        return true;
      }
    }
    return false;
  }

  void followStep(const NewbieLayer& shown) {
    count("guide");
    const engine::Rect hole = shown.getFocusRect();
    const bool hasHole = hole.size.width > 0 && onScreen({hole.getMidX(), hole.getMidY()});
    const engine::Vec2 at = hasHole ? engine::Vec2{between(hole.getMinX() + 8, hole.getMaxX() - 8),
                                                   between(hole.getMinY() + 8, hole.getMaxY() - 8)}
                                    : anywhere();
    tapMaybeQuittingMidRequest(at);
    step(1 + roll(30));
  }

  void typeText() {
    count("text");
    const auto open = [] { return engine::TextInput::getInstance().isOpen(); };
    // Each of these lets a frame pass, in which a reply may close the field's panel.
    if (roll(3) == 0) eraseTyped(roll(6));
    if (open()) type(kTexts[roll(kTexts.size())]);
    if (open() && roll(2) == 0) closeKeyboard();
  }

  /// The gift code panel lies two touches deep (the portrait, then the account panel's button), and holds the one field
  /// that a player with a role can type into and whose text goes to the server; so now and then it is opened at once,
  /// and touched like the rest.
  void openGiftCode() {
    count("gift");
    AccountgGift::create()->show();
  }

  void pointTap() {
    count("point");
    Stage::tap(anywhere());
  }

  /// The game's own connection, so that a refusal or delay meant for it does not befall the second client; 0 while
  /// the game has none.
  uint16_t gamePort() {
    const auto game = server().gameConnection();
    return game ? static_cast<uint16_t>(game->peer_port()) : 0;
  }

  void fault() {
    const std::vector<uint32_t> seen = server().requestIds();
    const int kind = roll(20);
    if (kind < 15) {
      // Only on the game's connection, while it has one.
      const uint16_t port = gamePort();
      if (seen.empty() || port == 0) return;
      const auto request = static_cast<MsgID>(seen[roll(seen.size())]);
      if (kind < 8) {
        count("refuse");
        // Mostly codes that the modules know, now and then one that none does.
        server().refuseNext(request, roll(4) ? 1 + roll(30) : 9000 + roll(1000), port);
      } else {
        count("delay");
        server().delayNext(request, 1 + roll(8), port);
      }
    } else if (kind < 18) {
      count("drop");
      server().drop();
    } else if (roll(2) == 0) {
      count("day");
      // To a second or two before the next midnight, so that the day turns while the game runs.
      const int64_t now = engine::Clock::nowSeconds();
      const int64_t midnight = (now / 86'400 + 1) * 86'400;
      clock().advance(static_cast<double>(midnight - now - 1 - roll(3)));
    } else {
      // The player comes back hours later, when other things are open: the world boss, from noon.
      count("later");
      clock().advance(3600.0 * (1 + roll(8)));
    }
  }

  bool atHome() {
    return views().getRuningSceneType() == SceneType::Home && views().getTopPanel() == nullptr &&
           !engine::TextInput::getInstance().isOpen();
  }

  /// By real touches only: the buttons that close or answer, topmost first, and else a touch on the town's edge.
  void findWayBack() {
    // A new player's guide may lead through a battle first.
    const int mostTouches = newAccount_ ? 240 : 80;
    for (touchesHome_ = 0; touchesHome_ < mostTouches; ++touchesHome_) {
      wait(1);
      if (atHome()) return;
      if (engine::TextInput::getInstance().isOpen()) {
        closeKeyboard();
        continue;
      }
      // A step that holds the touches is followed, as its hole is the one way on.
      if (NewbieLayer* step = newAccount_ && !alertAbove() ? heldStep() : nullptr) {
        followStep(*step);
        continue;
      }
      // The first that takes the touch: one behind an alert does not, and the alert's own buttons come later.
      bool touched = false;
      // Kept alive, since a touch that misses may close what holds them.
      const std::vector<lumo::Widget*> shown = touchable();
      const std::vector<engine::Handle<lumo::Widget>> widgets(shown.begin(), shown.end());
      for (std::string_view id : kWayBack) {
        for (const engine::Handle<lumo::Widget>& way : widgets) {
          if (touched || way->getId() != id) continue;
          press(centreOf(*way));
          touched = way->getTouch() != nullptr;
          release();
        }
        if (touched) break;
      }
      if (!touched) Stage::tap(engine::Vec2{4, 4});
    }
    ADD_FAILURE() << "no way back to the town by touches; the scene is "
                  << static_cast<int>(views().getRuningSceneType()) << ", the top panel "
                  << (views().getTopPanel() ? views().getTopPanel()->getTag() : 0)
                  << ", and there show: " << describe().substr(0, 1500);
  }

  std::mt19937 random_;
  int frames_ = 0;
  int touchesHome_ = 0;
  std::map<std::string, int> counts_ = {{"tap", 0},   {"point", 0},  {"hold", 0},  {"drag", 0}, {"text", 0},
                                        {"gift", 0},  {"refuse", 0}, {"delay", 0}, {"drop", 0}, {"day", 0},
                                        {"later", 0}, {"guide", 0},  {"own", 0}};
  std::set<int> panelsSeen_;
  const std::vector<Way>* route_ = nullptr;
  size_t wayOn_ = 0;
  int pages_ = 0;
  /// What it has touched of its own accord, by the screen on top and the widget's id.
  std::set<std::pair<int, std::string>> tried_;
  std::set<int> scenesSeen_;
  Rival rival_;
  int nextVisit_ = 0;

  bool newAccount_ = false;
  bool startsAgain_ = false;  // while it plays at random, not on its way back
  std::map<std::string, int> restarts_ = {{"popup", 0}, {"request", 0}, {"battle", 0}};
  std::set<int> guidesReached_;
  std::string holder_;
  float heldFor_ = 0;
  float longestHold_ = 0;
  bool heldTooLong_ = false;
};

TEST_F(Monkey, PlaysAndFindsItsWayBack) {
  if (gNewAccount) {
    playNew(gFrames);
    reportNew(gSeed);
  } else {
    play(gFrames);
    report(gSeed);
  }
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const bool newAccount = argc == 4 && std::string_view(argv[3]) == "--new";
  if (argc != 3 && !newAccount) {
    std::fprintf(stderr, "usage: %s SEED FRAMES [--new]\n", argv[0]);
    return 2;
  }
  velmora::gSeed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  velmora::gFrames = std::atoi(argv[2]);
  velmora::gNewAccount = newAccount;
  return RUN_ALL_TESTS();
}
