// Every animation of the screens that places something by the window: begun in one window, which is resized while it
// runs and again after it has ended, it must stand at each moment where the same animation begun in a window of the
// size that it has then stands at that moment. So must every panel and every battle's result as it opens, resized
// after each frame of its opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/BattlePresenter.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/BubbleView.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/modes/escort/EscortIntro.h"
#include "Classes/view/shop/bag/BagItemList.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/worldboss/WorldBossUILayer.h"
#include "battle.pb.h"
#include "engine/core/Director.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Widget.h"
#include "tests/support/Covers.h"
#include "tests/support/Journey.h"
#include "tests/support/ScreenWalk.h"

// Its own namespace: the folder's tests are built as one unit, and the window sizes' have helpers of these names.
namespace velmora::resizing {
namespace {

using test::Journey;

/// One node as it is drawn: where its box lies in the window, and whether it shows.
struct Placed {
  Vec2 low;
  Vec2 high;
  bool shown = false;
};

/// The nodes below a screen, by their way down from it.
using Picture = std::map<std::string, Placed>;

/// The bands that draw a backdrop on beyond the design are made as a window first needs them, and are held by the
/// screens' own tests of sizes: they are left out.
void collect(const Node& node, const std::string& path, bool shown, Picture& out) {
  if (dynamic_cast<const ShownBands*>(&node)) return;
  shown = shown && node.isVisible();
  const Size size = node.getContentSize();
  out[path] = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, size.height}), shown};
  int index = 0;
  for (const Handle<Node>& child : node.getChildren()) {
    std::string way = path;
    way += "/" + std::to_string(index++) + ":" + typeid(*child).name();
    if (const auto* widget = dynamic_cast<const lumo::Widget*>(child.get()); widget && !widget->getId().empty()) {
      way += "#" + widget->getId();
    }
    collect(*child, way, shown, out);
  }
}

Picture pictureOf(const Node* screen) {
  Picture picture;
  if (screen) collect(*screen, "", true, picture);
  return picture;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f; }

std::string describe(const Placed& placed) {
  return "(" + std::to_string(placed.low.x) + ", " + std::to_string(placed.low.y) + ")-(" +
         std::to_string(placed.high.x) + ", " + std::to_string(placed.high.y) + ")";
}

/// What shows otherwise in `after` than in `fresh`, a line a node, at most a few.
std::string differences(const Picture& fresh, const Picture& after) {
  std::string found;
  int count = 0;
  const auto note = [&](const std::string& line) {
    if (count++ < 6) found += "\n  " + line;
  };
  for (const auto& [path, was] : fresh) {
    const auto is = after.find(path);
    if (is == after.end()) {
      if (was.shown) note(path + " is gone");
    } else if (was.shown != is->second.shown) {
      note(path + (was.shown ? " showed and is hidden" : " was hidden and shows"));
    } else if (was.shown && (!near(was.low, is->second.low) || !near(was.high, is->second.high))) {
      note(path + " at " + describe(was) + ", now " + describe(is->second));
    }
  }
  for (const auto& [path, is] : after) {
    if (is.shown && !fresh.contains(path)) note(path + " shows and was not there");
  }
  if (count > 6) found += "\n  and " + std::to_string(count - 6) + " more";
  return found;
}

/// An animation as a player meets it: what leads up to it, what begins it, and the screen that it plays on.
struct Animation {
  const char* name;
  std::function<void(Journey&)> prepare;
  std::function<void(Journey&)> begin;
  std::function<const Node*(Journey&)> screen;
  /// The frames after its beginning at which the window is resized, to and fro between the two sizes: during the
  /// animation, and after it has ended.
  std::vector<int> resizes;
  int frames;
  /// Things that a player does meanwhile, at their frame.
  std::map<int, std::function<void(Journey&)>> cues = {};
  /// The widgets that slide away to hide before their screen goes: by its last frame they lie beyond all that the
  /// window shows, whatever its shape.
  std::vector<std::string> hide = {};
  /// The frames, besides its first and its last, at which what it moves stands still for a while.
  std::vector<int> rests = {};
};

template <class T>
const Node* first(Journey& game) {
  const auto all = game.findEvery<T>();
  return all.empty() ? nullptr : all.front();
}

const Animation kAnimations[] = {
    {.name = "the recruiting hall's new hero",
     .prepare =
         [](Journey& game) {
           game.open(PanelType::Gacha);
           game.waitFor("btn_buy_one");
           game.settle();
         },
     .begin =
         [](Journey& game) {
           auto* reveal = GachaShowHero::create(GachaShowHero::NumType::RevealOnly, 0, 10001, 0);
           reveal->ignoreAnchorPointForPosition(true);
           game.views().getPanel(PanelType::Gacha)->addChild(reveal, 10);
           reveal->playShowAnim();
         },
     .screen = first<GachaShowHero>,
     // Its banner drops for 8 frames, its bar rises from frame 63 to 71, and it slides away from frame 100.
     .resizes = {3, 66, 80, 101, 103},
     .frames = 110,
     .cues = {{100, [](Journey& game) { game.tap("btn_sure"); }}},
     .hide = {"img_geader", "vbox_bottom"},
     .rests = {20, 95}},
    {.name = "the escort's intro",
     .prepare =
         [](Journey& game) {
           game.open(PanelType::Escort);
           game.waitForPanel(PanelType::Escort);
           game.waitForAnswers();
           game.settle();
         },
     .begin =
         [](Journey& game) {
           ViewPanel* hub = game.views().getPanel(PanelType::Escort);
           EscortIntro* intro = EscortIntro::create();
           intro->setPosition(windowPoint(0.5f, 0.5f));
           hub->addChild(intro, 100);
           intro->play();
         },
     .screen = first<EscortIntro>,
     // The crawl sails from frame 135 to 1485, and the sky pans from frame 1530 to 1665.
     .resizes = {400, 1000, 1560, 1620},
     .frames = 1660},
    {.name = "a shaking dialogue",
     .prepare = [](Journey& game) { game.settle(); },
     .begin = [](Journey&) { DialogueMgr::getInstance()->showDialogue(5010201, 0, nullptr, 0, false, false); },
     .screen = first<DialogueLayer>,
     // Its text is wiped in from frame 5 to 10, and the screen shakes from frame 10 for 30 jolts.
     .resizes = {7, 20, 30, 60},
     .frames = 70},
    {.name = "the arena's exchange of places",
     .prepare = [](Journey& game) { game.settle(); },
     .begin =
         [](Journey&) {
           ArenaBattleResult* result = ArenaBattleResult::create();
           result->load({.rank = 20, .oldRank = 25, .roleName = "Aren", .leaderId = 10001, .level = 30},
                        {.rank = 25, .oldRank = 20, .roleName = "Mira", .leaderId = 10002, .level = 28});
           result->show();
           result->play(0.1f);
         },
     .screen = first<ArenaBattleResult>,
     // The cards slide for 23 frames.
     .resizes = {6, 14, 30},
     .frames = 40},
    {.name = "the boss hall's ranking",
     .prepare =
         [](Journey& game) {
           game.tap("btn_entrust");
           game.waitForPanel(PanelType::ActivityStory);
           game.waitForAnswers();
           for (int page = 0; page < 3 && !game.findText("Phoenix feathers"); ++page) {
             game.tap("btn_arrow_right");
             game.wait(1);
           }
           game.tapText("Phoenix feathers");
           game.waitForPanel(PanelType::WorldBossEntry);
           game.tap("btn_fight");
           game.waitUntil([&game] { return !game.findEvery<WorldBossUILayer>().empty(); });
           game.waitForAnswers();
           game.settle();
         },
     .begin = [](Journey& game) { game.tap("btn_arrow_up"); },
     .screen = first<WorldBossUILayer>,
     // The ranking unfolds for 5 frames, and folds again from frame 20.
     .resizes = {2, 21, 40},
     .frames = 50,
     .cues = {{20, [](Journey& game) { game.tap("btn_arrow_down"); }}},
     .rests = {15}},
    {.name = "a toast",
     .prepare = [](Journey& game) { game.settle(); },
     .begin = [](Journey&) { ToastView::Toast("Saved"); },
     .screen = first<ToastView>,
     // It rises for 5 frames.
     .resizes = {2, 20},
     .frames = 40},
    {.name = "rewards that bubble up",
     .prepare = [](Journey& game) { game.settle(); },
     .begin =
         [](Journey&) {
           BubbleView::bubble(BubbleInfo::Type::Item, 7003, 1, 0, 2);
           BubbleView::bubble(BubbleInfo::Type::Item, 7003, 2, 0.4f, 2);
         },
     .screen = first<BubbleView>,
     // The second comes at frame 18 and pushes the first up; each rises for 81 frames.
     .resizes = {10, 20, 60},
     .frames = 100},
    {.name = "the bag's card of an item",
     .prepare =
         [](Journey& game) {
           game.open(PanelType::Bag);
           game.waitFor("item_gridview");
           game.settle();
         },
     .begin = [](Journey& game) { game.tap(game.findEvery<BagItemCell>().front()); },
     .screen = [](Journey& game) -> const Node* { return game.views().getPanel(PanelType::Bag); },
     // It slides in for 9 frames.
     .resizes = {2, 4, 7, 20},
     .frames = 30},
    {.name = "the tower's walk to a floor",
     .prepare =
         [](Journey& game) {
           game.open(PanelType::Tower);
           game.waitForPanel(PanelType::Tower);
           game.waitForAnswers();
           game.settle();
         },
     .begin = [](Journey& game) { game.tap("btn_gogo"); },
     .screen = [](Journey& game) -> const Node* { return game.views().getPanel(PanelType::Tower); },
     // The leader walks for 23 frames.
     .resizes = {8, 15, 40},
     .frames = 50},
};

/// A game launched at one size that plays an animation, and resizes its window at the animation's frames when told.
class Playing {
 public:
  Playing(const Animation& animation, Size launched)
      : animation_(animation), game_(std::make_unique<Journey>(launched)) {
    game_->enterAs();
    game_->settle();
    animation_.prepare(*game_);
    lumo::MathUtil::seed(7);
    animation_.begin(*game_);
  }

  Journey& game() { return *game_; }
  const Node* screen() { return animation_.screen(*game_); }

  /// Plays the next frame, and its cue.
  void step() {
    game_->step();
    ++frame_;
    if (const auto cue = animation_.cues.find(frame_); cue != animation_.cues.end()) cue->second(*game_);
    if (const Node* shown = screen()) {
      for (const std::string& id : animation_.hide) {
        if (const lumo::Widget* widget = game_->find(id, shown)) lastSeen_[id] = Journey::worldBox(*widget);
      }
      lastWindow_ = engine::director().getVisibleRect();
    }
  }
  int frame() const { return frame_; }

  /// What of the widgets that hide the window still showed on their screen's last frame.
  std::string stillInSight() const {
    std::string found;
    for (const auto& [id, box] : lastSeen_) {
      if (box.intersectsRect(lastWindow_)) {
        found += "\n  " + id + " at (" + std::to_string(box.getMinY()) + " to " + std::to_string(box.getMaxY()) +
                 ") of (" + std::to_string(lastWindow_.getMinY()) + " to " + std::to_string(lastWindow_.getMaxY()) +
                 ")";
      }
    }
    return found;
  }

 private:
  const Animation& animation_;
  std::unique_ptr<Journey> game_;
  int frame_ = 0;
  std::map<std::string, Rect> lastSeen_;
  Rect lastWindow_;
};

class ResizedAnimations : public testing::TestWithParam<Animation> {};

// The animation begun in each of two windows, and begun in the first while the window changes to the other and back
// at its frames: at every frame, and right after each resize, it stands as the one begun in the window of that size.
TEST_P(ResizedAnimations, StandAtEachMomentAsOnesBegunInTheNewWindow) {
  const Animation& animation = GetParam();
  for (const auto& [one, other] :
       {std::pair{Size{1136, 640}, Size{640, 960}}, std::pair{Size{2400, 1080}, Size{1024, 768}}}) {
    const std::string sizes =
        std::to_string(static_cast<int>(one.width)) + "x" + std::to_string(static_cast<int>(one.height)) + " and " +
        std::to_string(static_cast<int>(other.width)) + "x" + std::to_string(static_cast<int>(other.height));
    // Each frame of the fresh ones, at each size.
    std::vector<Picture> fresh[2];
    for (int which = 0; which < 2; ++which) {
      Playing run(animation, which == 0 ? one : other);
      fresh[which].push_back(pictureOf(run.screen()));
      ASSERT_NE(run.screen(), nullptr) << animation.name << " did not begin";
      while (run.frame() < animation.frames) {
        run.step();
        fresh[which].push_back(pictureOf(run.screen()));
      }
      const std::string seen = run.stillInSight();
      EXPECT_TRUE(seen.empty()) << animation.name << " begun at " << (which == 0 ? "the first" : "the second") << " of "
                                << sizes << " leaves in sight:" << seen;
    }
    Playing run(animation, one);
    int size = 0;
    std::string faults;
    // Each frame is compared once it has been played, as a player sees it: a resize comes between two frames.
    while (run.frame() < animation.frames) {
      run.step();
      const std::string changed =
          differences(fresh[size].at(static_cast<size_t>(run.frame())), pictureOf(run.screen()));
      if (!changed.empty() && faults.size() < 4000) faults += "\n frame " + std::to_string(run.frame()) + ":" + changed;
      if (std::ranges::find(animation.resizes, run.frame()) != animation.resizes.end()) {
        size = 1 - size;
        run.game().resize(size == 0 ? one : other);
      }
    }
    EXPECT_TRUE(faults.empty()) << animation.name << " between " << sizes << ":" << faults;
    const std::string seen = run.stillInSight();
    EXPECT_TRUE(seen.empty()) << animation.name << " resized between " << sizes << " leaves in sight:" << seen;
  }
}

/// What of the screen stands in the room that a window taller than the design shows above or below it and stops
/// there in mid-air, short of the window's edge beyond: a drawer slid or folded by a distance that the design's height
/// allows, which a taller window shows. Covers go on to the edges by themselves; a little overhang at the design's edge
/// is a frame's rim or a badge's. A line for each.
std::string stopsInTheRoomBeyond(const Node& screen) {
  constexpr float kOverhang = 4;
  const float height = engine::director().getWinSize().height;
  const Rect shown = engine::director().getVisibleRect();
  std::string found;
  for (const test::Drawn& one : test::drawnOf(screen)) {
    if (one.cover || one.box.size.width <= 0 || one.box.size.height <= 0) continue;
    const bool below = one.box.getMinY() < -kOverhang && one.box.getMinY() > shown.getMinY() + 0.5f;
    const bool above = one.box.getMaxY() > height + kOverhang && one.box.getMaxY() < shown.getMaxY() - 0.5f;
    if (below || above) {
      found += "\n  " + test::nameOfDrawn(*one.node) + " from " + std::to_string(one.box.getMinY()) + " to " +
               std::to_string(one.box.getMaxY()) + " of the window's " + std::to_string(shown.getMinY()) + " to " +
               std::to_string(shown.getMaxY());
    }
  }
  return found;
}

// Each animation played in portrait windows, whose room above and below the design is larger than any distance that
// the design's height leaves for a slide: wherever what it moves comes to rest (before it begins, at its pauses and
// when it has ended), nothing stands in that room short of the window's edge, and what slides away to hide has gone
// beyond the window.
TEST_P(ResizedAnimations, ComeToRestInAPortraitWindowAtItsEdges) {
  const Animation& animation = GetParam();
  for (const Size portrait : {Size{1080, 1920}, Size{1536, 2048}}) {
    const std::string size =
        std::to_string(static_cast<int>(portrait.width)) + "x" + std::to_string(static_cast<int>(portrait.height));
    Playing run(animation, portrait);
    ASSERT_NE(run.screen(), nullptr) << animation.name << " did not begin at " << size;
    const auto look = [&] {
      if (const Node* screen = run.screen()) {
        const std::string stopped = stopsInTheRoomBeyond(*screen);
        EXPECT_TRUE(stopped.empty()) << animation.name << " at frame " << run.frame() << " in " << size
                                     << " stops short of the window's edge:" << stopped;
      }
    };
    look();
    while (run.frame() < animation.frames) {
      run.step();
      if (std::ranges::find(animation.rests, run.frame()) != animation.rests.end()) look();
    }
    look();
    const std::string seen = run.stillInSight();
    EXPECT_TRUE(seen.empty()) << animation.name << " in " << size << " leaves in sight:" << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResizedAnimations, testing::ValuesIn(kAnimations),
                         [](const testing::TestParamInfo<Animation>& animation) {
                           std::string name;
                           for (const char* at = animation.param.name; *at; ++at) {
                             if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                           }
                           return name;
                         });

/// A panel as it opens: one that the registry opens with the argument that a screen gives it, or a result that a
/// battle shows.
struct Opening {
  std::string name;
  /// Opens it, and returns the panel; null when it did not open.
  std::function<ViewPanel*(Journey&)> open;
};

/// The heroes of the own side of the battles whose results open, from the tables.
constexpr int kHeroes[] = {10001, 10002, 10003};

/// As if the server had confirmed a battle won with three stars and these rewards.
void confirmVictory() {
  msg::battle::MessageBattleResultResponse reply;
  reply.set_result(msg::battle::eBattleResult_Win);
  reply.set_grade(3);
  const auto add = [&reply](msg::Resource::Type type, uint32_t object, uint32_t count) {
    auto& resource = *reply.add_basic();
    resource.set_type(type);
    resource.set_object(object);
    resource.set_count(count);
  };
  add(msg::Resource::eResourceType_Props, 1, 1200);  // coins
  add(msg::Resource::eResourceType_Props, 3, 90);    // account exp
  add(msg::Resource::eResourceType_Props, 4, 300);   // hero exp
  add(msg::Resource::eResourceType_Item, 7003, 2);
  lastBattle().proProtocolBattleResult(reply);
}

/// Every result that a battle's presenter shows, for every type of battle, over a battle of three heroes.
void addResults(std::vector<Opening>& openings) {
  using Show = void (*)(BattlePresenter&, EnumBattleType);
  const std::pair<const char*, Show> results[] = {
      {"victory", [](BattlePresenter& stage, EnumBattleType type) { stage.showVictory(type, 3, {}); }},
      {"duel victory", [](BattlePresenter& stage, EnumBattleType type) { stage.showDuelVictory(type, Value("Mira")); }},
      {"defeat", [](BattlePresenter& stage, EnumBattleType type) { stage.showDefeat(type, true, {}); }},
  };
  for (const auto& [kind, show] : results) {
    for (int type = static_cast<int>(EnumBattleType::Story); type <= static_cast<int>(EnumBattleType::Tutorial);
         ++type) {
      openings.push_back({std::string("the ") + kind + " of battle type " + std::to_string(type),
                          [show = show, type](Journey& game) -> ViewPanel* {
                            BattleMgr* battle = PveBattleMgr::getInstance();
                            battle->getDS()->loadHeros(BattleSide::Own, {std::begin(kHeroes), std::end(kHeroes)});
                            confirmVictory();
                            const ViewPanel* below = game.views().getTopPanel();
                            show(*BattlePresenter::create(*battle), static_cast<EnumBattleType>(type));
                            ViewPanel* panel = game.views().getTopPanel();
                            return panel == below ? nullptr : panel;
                          }});
    }
  }
}

/// Every panel of the registry, then every result of the battles, in the same order in every launch.
std::vector<Opening> everyOpening() {
  std::vector<Opening> openings;
  for (const ViewMgr::Registered& view : ViewMgr::getInstance()->getRegistered()) {
    if (view.isScene) continue;
    const PanelType type{view.id};
    openings.push_back({view.name, [type](Journey& game) -> ViewPanel* {
                          if (!game.views().showPanel(type, test::exampleArgument(game, type))) return nullptr;
                          return game.views().getPanel(type);
                        }});
  }
  addResults(openings);
  return openings;
}

/// Each opening draws from this seed, and each of its frames from the next ones.
constexpr long kSeed = 11;
/// The openings are shared out among this many tests, each a process of its own.
constexpr int kOpeningGroups = 8;
/// Long enough for the longest entrance: a victory's stars, boxes, button and the heroes' exp bars.
constexpr int kOpeningFrames = 150;

/// A game that opens the panels of a group one at a time, each from the town with the same random draws.
class Openings {
 public:
  explicit Openings(Size launched) : game_(launched) {
    // The openings are compared by where their nodes stand and never drawn: drawing their frames to look at their
    // edges would cost this walk thirty times its time. The registered panels have their edges looked at, at every
    // shape, by the walk over the screens' bands, and results by the first hour played at a wide and a tall window.
    game_.watchEdges(false);
    game_.enterAs();
    game_.settle();
  }

  Journey& game() { return game_; }

  /// Opens each panel of the group, and plays its opening: `frame` is told of each frame after it has been played,
  /// with the panel, which may have gone by then. Then the panel and all above it are closed again. The names of
  /// those that did not open come back.
  std::vector<std::string> throughEveryOpening(int group,
                                               const std::function<void(const std::string&, int, const Node*)>& frame,
                                               const std::function<void()>& closing = nullptr) {
    std::vector<std::string> unopened;
    int index = 0;
    for (const Opening& opening : everyOpening()) {
      if (index++ % kOpeningGroups != group) continue;
      lumo::MathUtil::seed(kSeed);
      const Handle<ViewPanel> panel = opening.open(game_);
      if (!panel) {
        unopened.push_back(opening.name);
        continue;
      }
      frame(opening.name, 0, panel.get());
      for (int at = 1; at <= kOpeningFrames; ++at) {
        // What the town beneath draws at random depends on the window's history; the panel draws the same each frame.
        lumo::MathUtil::seed(kSeed + at);
        game_.step();
        frame(opening.name, at, panel->getParent() ? panel.get() : nullptr);
      }
      if (closing) closing();
      BattleMgr::destroy();
      test::closePanels(game_);
    }
    return unopened;
  }

 private:
  Journey game_;
};

class ResizedOpenings : public testing::TestWithParam<int> {};

// Every panel and result, opened in one window that is resized after each frame of its opening, to and fro between two
// sizes: at every frame it stands as the same one opened in a window of the size that it has then stands at that frame.
TEST_P(ResizedOpenings, StandAtEachMomentAsOnesOpenedInTheNewWindow) {
  for (const auto& pair : {std::pair{Size{2400, 1080}, Size{1024, 768}}, std::pair{Size{1136, 640}, Size{640, 960}}}) {
    // Named, not bound: the checks below take them into a lambda.
    const Size one = pair.first;
    const Size other = pair.second;
    const std::string sizes =
        std::to_string(static_cast<int>(one.width)) + "x" + std::to_string(static_cast<int>(one.height)) + " and " +
        std::to_string(static_cast<int>(other.width)) + "x" + std::to_string(static_cast<int>(other.height));
    // Each frame of each opening, in a window of each size.
    std::map<std::string, std::vector<Picture>> fresh[2];
    for (int which = 0; which < 2; ++which) {
      Openings run(which == 0 ? one : other);
      run.throughEveryOpening(GetParam(), [&](const std::string& name, int, const Node* panel) {
        fresh[which][name].push_back(pictureOf(panel));
      });
    }
    Openings run(one);
    std::map<std::string, std::string> faults;
    int size = 0;
    const std::vector<std::string> unopened = run.throughEveryOpening(
        GetParam(),
        [&](const std::string& name, int frame, const Node* panel) {
          const std::vector<Picture>& frames = fresh[size][name];
          ASSERT_LT(static_cast<size_t>(frame), frames.size()) << name << " did not open at both sizes";
          const std::string changed = differences(frames[static_cast<size_t>(frame)], pictureOf(panel));
          if (!changed.empty() && faults[name].size() < 1500) {
            faults[name] +=
                "\n frame " + std::to_string(frame) + " at " + (size == 0 ? "the first" : "the second") + ":" + changed;
          }
          size = 1 - size;
          run.game().resize(size == 0 ? one : other);
        },
        [&] {
          size = 0;
          run.game().resize(one);
        });
    for (const auto& [name, found] : faults) {
      if (!found.empty()) ADD_FAILURE() << name << " resized between " << sizes << ":" << found;
    }
    for (const std::string& name : unopened) ADD_FAILURE() << name << " did not open";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResizedOpenings, testing::Range(0, kOpeningGroups),
                         [](const testing::TestParamInfo<int>& group) {
                           return "group" + std::to_string(group.param);
                         });

}  // namespace
}  // namespace velmora::resizing
