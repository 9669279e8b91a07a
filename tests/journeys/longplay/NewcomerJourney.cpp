// A new account played by touches only, from the clean install through the first chain of guides and on, into the
// features as the guides and the levels open them. The server grants nothing; its clock only turns the day or ends a
// wait.
#include <cmath>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/mail/MailListCell.h"
#include "Classes/view/minigame/HotPotPanel.h"
#include "Classes/view/minigame/HotPotResultPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "Classes/view/minigame/garden/GardenCells.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/modes/escort/EscortIntro.h"
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
#include "Classes/view/opactivity/OPAChongjiDaren.h"
#include "Classes/view/sevenlogin/SevenLoginPanel.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "Classes/view/signin/SignInPanel.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/chapter/ChapterIntro.h"
#include "Classes/view/tower/TowerFloor.h"
#include "Classes/view/tower/TowerPanel.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "Classes/view/worldboss/WorldBossMapLayer.h"
#include "battle.pb.h"
#include "devkit/server/core/Numbering.h"
#include "escort.pb.h"
#include "lumo/widget/GridView.h"
#include "mail.pb.h"
#include "role.pb.h"
#include "tests/journeys/firsthour/GuidedPlay.h"
#include "tests/journeys/longplay/WayBack.h"

namespace velmora {
namespace {

/// At both heights of the design.
class Newcomer : public GuidedPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  Newcomer() : GuidedPlay(GetParam()) {}

  /// Whether the condition comes to hold within that time; unlike `waitUntil`, no failure when it does not.
  bool becomes(const std::function<bool()>& condition, float seconds) {
    for (float waited = 0; waited < seconds; waited += 0.1f) {
      if (condition()) return true;
      wait(0.1f);
    }
    return condition();
  }

  bool backToTheTown() { return velmora::backToTheTown(*this); }

  /// Opens a screen by its town button, and waits for what it shows first.
  bool openFromTown(const char* button, const char* shows, Where where = Where::current()) {
    if (!inTheTown() && !backToTheTown()) return false;
    tap(button, where);
    waitForAnswers();
    if (!waitFor(shows, 10, where)) return false;
    settle();
    return true;
  }

  /// Closes what a claim put on screen: a hero revealed, a reward's popup.
  void closeRewards() {
    for (int popups = 0; popups < 4; ++popups) {
      wait(1);
      if (shows("btn_sure")) {
        tap("btn_sure");
      } else if (shows("btn_ok")) {
        tap("btn_ok");
      } else {
        return;
      }
      settle();
    }
  }

  test::SavedPlayer saved() { return server().player(kNewcomer); }

  void visitSignIn() {
    ASSERT_TRUE(openFromTown("btn_signin", "hero_gridview"));
    SignInCell* today = nullptr;
    for (SignInCell* cell : findEvery<SignInCell>()) {
      if (cell->isVisible() && cell->canSign()) today = cell;
    }
    ASSERT_NE(today, nullptr) << describe();
    tap(today);
    settle();
    closeRewards();
    shot("longplay/signin");
    EXPECT_EQ(saved().sign_in().days(), 1u);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  void visitSevenDays() {
    ASSERT_TRUE(shows("btn_sevenlogin")) << "the first week's rewards";
    ASSERT_TRUE(openFromTown("btn_sevenlogin", "grid_view"));
    auto* grid = find<lumo::GridView>("grid_view");
    auto* first = grid ? dynamic_cast<SevenLoginCell*>(grid->getCellByIndex(0)) : nullptr;
    ASSERT_NE(first, nullptr);
    tap(find("btn_status", first));
    settle();
    closeRewards();
    shot("longplay/sevenlogin");
    EXPECT_EQ(saved().seven_days().drawn(), 1u);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  void visitMail() {
    ASSERT_TRUE(openFromTown("btn_mail", "mail_list"));
    const auto rows = findEvery<MailListCell>();
    ASSERT_FALSE(rows.empty()) << "the welcome letter";
    tap(rows.front());
    ASSERT_TRUE(waitForPanel(PanelType::MailDetail));
    waitForAnswers();
    settle();
    shot("longplay/mail");
    tap("btn");
    waitForAnswers();
    settle();
    closeRewards();
    EXPECT_EQ(saved().mails(0).status(), msg::mail::eMailStatus_Drawed);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// Claims every finished quest that the list shows, then its daily page.
  void visitTasks() {
    ASSERT_TRUE(openFromTown("btn_task", "grid_view"));
    const size_t before = saved().quests().achieved_size();
    for (int claims = 0; claims < 10; ++claims) {
      TaskItem* done = nullptr;
      for (TaskItem* row : findEvery<TaskItem>()) {
        const lumo::Widget* get = find("btn_get", row);
        if (row->isVisible() && get && get->isVisible()) done = row;
      }
      if (!done) break;
      tap(find("btn_get", done));
      waitForAnswers();
      settle();
      closeRewards();
    }
    shot("longplay/tasks");
    tapText("Daily");
    settle();
    shot("longplay/tasks_daily");
    EXPECT_GT(saved().quests().achieved_size(), before) << "the first chapter's deeds have finished some";
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  void visitChat() {
    ASSERT_TRUE(openFromTown("btn_chat", "input_normal"));
    Stage::tap(centreOf(*find("input_normal")));
    type("Hello, Dawnhaven!");
    tap("btn_send");
    ASSERT_TRUE(waitFor("text_self_name", 3)) << "the server passes the line back to its speaker";
    shot("longplay/chat");
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// The level rush pays for the levels that the chapter brought.
  void visitEvents() {
    ASSERT_TRUE(openFromTown("btn_activity", "gvMenu"));
    auto* grid = find<lumo::GridView>("grid_view");
    auto* first = grid ? dynamic_cast<OPAChongjiDarenCell*>(grid->getCellByIndex(0)) : nullptr;
    ASSERT_NE(first, nullptr) << describe();
    ASSERT_TRUE(find("btn", first)) << "level 5 is reached";
    tap(find("btn", first));
    settle();
    closeRewards();
    shot("longplay/events");
    EXPECT_FALSE(saved().events().drawn().empty());
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  void visitGarden() {
    if (!shows("btn_garden")) return;  // its days are over
    ASSERT_TRUE(openFromTown("btn_garden", "gv_item"));
    shot("longplay/garden");
    for (GardenItemCell* cell : findEvery<GardenItemCell>()) {
      const lumo::Widget* receive = find("btn_receive", cell);
      if (!receive || !receive->isVisible()) continue;
      const uint32_t diamonds = saved().properties().at(static_cast<uint32_t>(PropertyTypeEnum::Money));
      tap(receive);
      waitForAnswers();
      settle();
      closeRewards();
      EXPECT_NE(saved().properties().at(static_cast<uint32_t>(PropertyTypeEnum::Money)), diamonds);
      break;
    }
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  uint32_t level() { return player().getLv(); }

  /// Whether a guide runs, or one waits for its screen.
  static bool aGuideWaits() {
    const NewbieMgr& guides = *NewbieMgr::getInstance();
    return guides.isRunning() || guides.getNextNewbieId() > 0;
  }

  /// The player's own road to a level, when no guide leads: the story's levels that the map shows, the first not yet
  /// won first, or else the latest again. True when it did something.
  bool fightTowards(uint32_t target) {
    if (inTheTown() && nextGuideStartsIn(ViewFunc::Story) && !guideStep()) {
      // Nothing in the town points at the map, where the next guide waits: the player goes there alone.
      wait(2);
      if (guideStep()) return true;
      ownWayToTheMap_ = true;
      tap("btn_explore");
      return true;
    }
    if (level() >= target || aGuideWaits()) return false;
    if (inTheTown()) {
      tap("btn_explore");
      return true;
    }
    // A new chapter opens with its title, which takes every touch, and its dialogue.
    const auto free = [this] { return freeOnTheMap() && findEvery<ChapterIntro>().empty(); };
    if (!free()) return false;
    wait(1);
    if (!free()) return false;
    const test::SavedPlayer state = saved();
    std::string latest;
    for (const AreaZoneCfg* zone : cfgRows<AreaZoneCfg>()) {
      if (zone->getZone_type() != 1) continue;
      const std::string button = "level_" + std::to_string(zone->getZone_id()) + "/btn_level";
      if (!shows(button)) continue;
      latest = button;
      if (!state.story().grades().contains(static_cast<uint32_t>(zone->getZone_id()))) break;
    }
    if (latest.empty()) {
      // The map shows the elite chapters, as the elite's guide left it.
      if (lumo::Widget* normal = findText("Normal")) {
        tap(normal);
        settle();
        return true;
      }
      return false;
    }
    tap(latest);
    if (!waitForPanel(PanelType::Level)) return false;
    wait(0.5f);
    ownFights_.push_back(levelShown());
    tap("btn_fight");
    return true;
  }

  HotPotPanel* hotPot() { return dynamic_cast<HotPotPanel*>(views().getPanel(PanelType::HotPot)); }

  /// Eats what comes into the pot until the time is up, and closes the result.
  void playHotPot() {
    tap("btnStart");
    waitForAnswers();
    ASSERT_TRUE(waitUntil([this] { return hotPot() && hotPot()->getGame().isClockRunning(); }, 10)) << describe();
    const bool over = waitUntil(
        [this] {
          const HotPotGame& play = hotPot()->getGame();
          if (!play.isClockRunning() && play.getTimeLeft() <= 0) return true;
          for (HotpotFood* food : findEvery<HotpotFood>(find("foodContainer"))) {
            if (food->getUid() != 0 && isShown(food) && play.isClockRunning() && play.areTapsAllowed()) {
              tap(food);
              break;
            }
          }
          return false;
        },
        90);
    ASSERT_TRUE(over) << describe();
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<HotPotResultPanel*>(views().getTopPanel()) != nullptr; }, 10));
    wait(1.5f);
    shot("longplay/hotpot");
    tap(find("btnClose", views().getTopPanel()));
    ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::HotPot); }, 5)) << describe();
    hotPotPlayed_ = true;
  }

  /// After a guide has led into an adventure: the hot pot is played, and the adventures are left for the town.
  bool leaveTheAdventures() {
    if (NewbieMgr::getInstance()->isRunning() || battle() || isOpen(PanelType::AccountUpgrade)) return false;
    if (isOpen(PanelType::HotPot) && !hotPotPlayed_) {
      playHotPot();
      return true;
    }
    // The arena's guide ends on the field, which the player leaves by its own way back.
    if (views().getRuningSceneType() == SceneType::Arena) return backToTheTown();
    if (!isOpen(PanelType::ActivityStory) && !isOpen(PanelType::ActivityStoryDifficulty)) return false;
    if (shows("btn_sure") || shows("btn_ok")) return false;
    return backToTheTown();
  }

  /// Fights the battle on screen by hand, through its result, until `over` holds.
  bool fightItOut(const std::function<bool()>& over) {
    if (!waitUntil([this] { return battle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); },
                   30))
      return false;
    return waitUntil(
        [&] {
          if (over()) return true;
          if (isOpen(PanelType::AccountUpgrade)) {
            wait(2);
            Stage::tap(Vec2{20, 20});
          } else if (battle() && shows("btnQuit")) {
            wait(2);
            if (shows("btnQuit")) tap("btnQuit");
          } else if (battle() && BattleMgr::getInstance() && !BattleMgr::getInstance()->isDecided()) {
            fightByHand();
          }
          return false;
        },
        900);
  }

  /// From the town, the adventures' card that promises that.
  bool openAdventure(const std::string& promise) {
    if (!inTheTown() && !backToTheTown()) return false;
    tap("btn_entrust");
    if (!waitForPanel(PanelType::ActivityStory)) return false;
    waitForAnswers();
    settle();
    for (int page = 0; page < 6; ++page) {
      for (ActivityStoryCell* card : findEvery<ActivityStoryCell>()) {
        if (text("text_can_get", card) == promise && isShown(card)) {
          tap(card);
          waitForAnswers();
          return true;
        }
      }
      if (!shows("btn_arrow_right")) break;
      tap("btn_arrow_right");
      settle();
    }
    ADD_FAILURE() << "no card promises " << promise << "; " << describe();
    return false;
  }

  ArenaScene* arenaScene() { return dynamic_cast<ArenaScene*>(views().getRunningScene()); }

  /// A challenge to the nearest contender above, whatever its outcome.
  void visitArena() {
    ASSERT_TRUE(openAdventure("Honour"));
    ASSERT_TRUE(waitForScene(SceneType::Arena)) << describe();
    ASSERT_TRUE(waitFor("text_fight_count")) << describe();
    settle();
    shot("longplay/arena");
    const ArenaUserVO* rival = nullptr;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      if (opponent->getRank() < arena().getRank() && (!rival || opponent->getRank() > rival->getRank()))
        rival = opponent;
    }
    ASSERT_NE(rival, nullptr);
    ArenaAvatar* figure = nullptr;
    for (ArenaAvatar* each : findEvery<ArenaAvatar>()) {
      if (each->getRoleId() == rival->getRoleId()) figure = each;
    }
    ASSERT_NE(figure, nullptr);
    // The own figure, which walks to every tap on the field, may stand in front of him: it is walked aside first.
    ArenaAvatar* own = arenaScene()->getMapLayer()->getOwnAvatar();
    const float width = engine::director().getWinSize().width;
    const float theirs = figure->convertToWorldSpace({}).x;
    if (own && std::abs(own->convertToWorldSpace({}).x - theirs) < 150) {
      Stage::tap(Vec2{theirs < width / 2 ? width - 120 : 120.f, 30.f});
      wait(3);
    }
    tap(figure);
    ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo)) << describe();
    settle();
    tap("btn_fight");
    ASSERT_TRUE(fightItOut([this] {
      return views().getRuningSceneType() == SceneType::Arena && shows("text_fight_count");
    })) << describe();
    if (becomes([this] { return shows("touch_tips"); }, 3)) {
      wait(1);
      tap("touch_tips");
    }
    settle();
    EXPECT_EQ(saved().arena().records_size(), 1);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// The sage's questions, answered with the first answer shown until the day's are done.
  void visitQuiz() {
    ASSERT_TRUE(openAdventure("Gold and diamonds"));
    ASSERT_TRUE(waitForPanel(PanelType::Answer)) << describe();
    ASSERT_TRUE(waitFor("btn_commit"));
    settle();
    shot("longplay/quiz");
    for (int question = 0; question < 3 && shows("btn_commit"); ++question) {
      tap("button_1");
      tap("btn_commit");
      waitForAnswers();
      settle();
      closeRewards();
    }
    const test::SavedPlayer state = saved();
    const auto counted = [&state](uint32_t counter) {
      const auto found = state.daily().find(server::dailyKey(counter));
      return found == state.daily().end() ? 0u : found->second;
    };
    EXPECT_GE(counted(server::kQuizRight) + counted(server::kQuizWrong), 1u);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  TowerFloor* floorCell(unsigned floor) {
    for (TowerFloor* cell : findEvery<TowerFloor>()) {
      if (cell->getFloorID() == floor) return cell;
    }
    return nullptr;
  }

  /// The first floor's monster, fought from its story.
  void visitTower() {
    ASSERT_TRUE(openAdventure("Treasures"));
    ASSERT_TRUE(waitForPanel(PanelType::Tower)) << describe();
    waitForAnswers();
    settle();
    shot("longplay/tower");
    TowerFloor* first = floorCell(1);
    ASSERT_TRUE(first && first->getMonster()) << describe();
    tap(first->getMonster());
    ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 5)) << describe();
    settle();
    tap("btn_fight");
    ASSERT_TRUE(fightItOut([this] { return !battle() && isOpen(PanelType::Tower); })) << describe();
    waitForAnswers();
    settle();
    EXPECT_EQ(saved().tower().cleared(), 1u);
    auto* shaft = dynamic_cast<TowerPanel*>(views().getPanel(PanelType::Tower));
    ASSERT_TRUE(shaft);
    ASSERT_TRUE(waitUntil([shaft] { return !shaft->isChangingFloor(); }, 10)) << "the lift rises to the next floor";
    settle();
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  RichPanel* board() { return dynamic_cast<RichPanel*>(views().getPanel(PanelType::Rich)); }
  bool turnIsBack() {
    RichPanel* panel = board();
    return panel && !panel->isLocked() && views().getTopPanel() == panel && !DialogueMgr::getInstance()->isDialogue() &&
           !panel->getWalker()->isWalking();
  }

  /// One throw at random, and the turn played out: whatever the cell asks, the first choice.
  void visitDiceBoard() {
    ASSERT_TRUE(openAdventure("Gems and gold"));
    ASSERT_TRUE(waitForPanel(PanelType::Rich)) << describe();
    // The trail's guide, which the level opened, led here; on the board it leads to the first throw.
    ASSERT_TRUE(playThroughTheGuides(60, [this] { return guideDone(guide::kTreasureTrail); })) << describe();
    const auto playOn = [this] {
      bool thrown = false;
      bool chosen = false;
      return waitUntil(
          [&] {
            ViewPanel* top = views().getTopPanel();
            if (DialogueMgr::getInstance()->isDialogue()) {
              Stage::tap(windowPoint(0.5f, 0.5f));
            } else if (dynamic_cast<RichEventCoinPanel*>(top)) {
              if (!std::exchange(thrown, true)) tap("btn_throw");
            } else if (dynamic_cast<RichEventDropPanel*>(top)) {
              const auto boxes = findEvery<RichEventDropItem>();
              if (!chosen && !boxes.empty()) {
                tap(boxes.front());
                chosen = true;
              } else if (chosen) {
                wait(0.5f);
                Stage::tap(windowPoint(0.5f, 0.92f));
              }
            } else if (dynamic_cast<RichTerminalBoxPanel*>(top)) {
              if (!std::exchange(thrown, true)) tap("btn_box");
            } else if (dynamic_cast<RichTerminalBoxPrizePanel*>(top)) {
              if (shows("btn_ok")) tap("btn_ok");
            } else if (dynamic_cast<ShopPanel*>(top)) {
              tap(find("btn_back", top));
            }
            return turnIsBack();
          },
          60);
    };
    ASSERT_TRUE(playOn()) << describe();
    wait(1.5f);
    shot("longplay/dice");
    // A throw may bring the player round to the first cell again, or a teleport may put him there: what shows that
    // it was played is the free throw it took.
    const auto throwsTaken = [this] {
      const test::SavedPlayer state = saved();
      const auto found = state.daily().find(server::dailyKey(server::kDiceThrows));
      return found == state.daily().end() ? 0u : found->second;
    };
    const uint32_t before = throwsTaken();
    tap("btn_rand_dice");
    waitForAnswers();
    ASSERT_TRUE(waitFor("box_point", 5)) << describe();
    ASSERT_TRUE(playOn()) << describe();
    EXPECT_GT(throwsTaken(), before);
    EXPECT_EQ(board()->getWalker()->getCurrentSlot(), saved().dice_board().slot())
        << "the figure stands where the turn ended";
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// The Shrine of Dawn's first difficulty, past the word on the favoured heroes.
  void visitGuard() {
    ASSERT_TRUE(shows("btn_guard")) << "level 14 opens the guard dungeons";
    ASSERT_TRUE(openFromTown("btn_guard", "activity_gridview"));
    shot("longplay/guard");
    auto* cards = find<lumo::GridView>("activity_gridview");
    ASSERT_NE(cards, nullptr);
    tap(cards->getCellByIndex(0));
    ASSERT_TRUE(waitUntil(
        [this] {
          if (!DialogueMgr::getInstance()->isDialogue()) return isOpen(PanelType::GuardDetail);
          Stage::tap(windowPoint(0.5f, 0.5f));
          return false;
        },
        30))
        << describe();
    settle();
    auto* difficulties = find<lumo::GridView>("difficulty_gridview");
    ASSERT_NE(difficulties, nullptr);
    tap(difficulties->getCellByIndex(0));
    ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
    const int fought = server().countRequests(eMessageBattle_Result_C);
    tap("btn_fight");
    ASSERT_TRUE(fightItOut([this] { return !battle() && isOpen(PanelType::Guard); })) << describe();
    EXPECT_GT(server().countRequests(eMessageBattle_Result_C), fought);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// The first cargo, after the escort's opening crawl, which holds every touch while it plays.
  void visitEscort() {
    ASSERT_TRUE(openAdventure("Gold and feathers"));
    ASSERT_TRUE(waitForPanel(PanelType::Escort)) << describe();
    ASSERT_TRUE(waitUntil([this] { return findEvery<EscortIntro>().empty(); }, 60)) << "the crawl ends by itself";
    settle();
    shot("longplay/escort");
    tap("btn_escort");
    waitForAnswers();
    ASSERT_TRUE(waitFor("btn_fresh")) << describe();
    settle();
    // A refused start leaves the button to try again.
    server().refuseNext(eMessageEscort_StartEscort_C, msg::escort::eErrorcodeEscort_EscortTimesLimit);
    tap("btn_escort");
    waitForAnswers();
    settle();
    ASSERT_TRUE(shows("btn_fresh")) << describe();
    tap("btn_escort");
    waitForAnswers();
    ASSERT_TRUE(waitFor("text_countdown")) << describe();
    EXPECT_EQ(saved().escort().status(), 1u);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// A team founded for the first jar, which made-up players fill while it waits, and one battle.
  void visitTeamBattle() {
    ASSERT_TRUE(openAdventure("Gem pouches"));
    ASSERT_TRUE(waitForPanel(PanelType::Teamwar)) << describe();
    ASSERT_TRUE(waitUntil([this] { return !findEvery<TeamwarSelectCell>().empty(); }, 5)) << describe();
    settle();
    TeamwarSelectCell* jar = findEvery<TeamwarSelectCell>().front();
    tap(jar);
    settle();
    tap(find("btn_create", jar));
    ASSERT_TRUE(waitUntil([this] { return !findEvery<TeamwarMainCell>().empty(); }, 5)) << describe();
    ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() > 1; }, 60)) << "made-up mates come";
    settle();
    shot("longplay/team");
    tap("btn_fight");
    ASSERT_TRUE(fightItOut([this] {
      return isOpen(PanelType::TeamwarFightWin) || (!battle() && isOpen(PanelType::Teamwar));
    })) << describe();
    EXPECT_GT(saved().team_battle().battle_time(), 0);
    if (isOpen(PanelType::TeamwarFightWin)) {
      ASSERT_TRUE(waitUntil([this] { return findEvery<TeamwarFightWinPrizeItem>().size() == 2; }, 5));
      settle();
      TeamwarFightWinPrizeItem* box = findEvery<TeamwarFightWinPrizeItem>().front();
      tap(box);
      ASSERT_TRUE(waitUntil([box] { return box->getOpened(); }, 5)) << "the first box is free";
      ASSERT_TRUE(becomes(
          [this] {
            auto* prizes = dynamic_cast<TeamwarFightWinPanel*>(views().getTopPanel());
            return prizes && !prizes->isBusy();
          },
          5));
      settle();
      shot("longplay/team_prize");
      Stage::tap(windowPoint(0.5f, 0.1f));
      ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
    }
    settle();
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// At noon, when a boss comes: the hall entered, and one attack from its line.
  void visitWorldBoss() {
    const int64_t now = engine::Clock::nowSeconds();
    const std::time_t moment = now;
    std::tm local{};
    localtime_r(&moment, &local);
    const int64_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int64_t noon = now - sinceMidnight + 12 * 3600 + 300;
    clock().advance(static_cast<double>((noon > now ? noon : noon + 86'400) - now));
    settle();
    ASSERT_TRUE(openAdventure("Phoenix feathers"));
    ASSERT_TRUE(waitForPanel(PanelType::WorldBossEntry)) << describe();
    settle();
    tap("btn_fight");
    const auto inHall = [this] {
      const auto layer = findEvery<WorldBossLayer>();
      return views().getRuningSceneType() == SceneType::WorldBoss && !layer.empty() &&
             layer.front()->getMapLayer()->isBuilt();
    };
    ASSERT_TRUE(waitUntil(inHall, 10)) << describe();
    waitForAnswers();
    settle();
    // The figures' looks load on their own after the hall is built: the own one is there, and is shown once loaded.
    const RolePlayer* own = findEvery<WorldBossLayer>().front()->getMapLayer()->getOwnRole();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(waitUntil([own] { return own->isLoaded(); }, 5)) << describe();
    wait(2);  // and the others', which come a little later
    shot("longplay/worldboss");
    const float right = engine::director().getWinSize().width - 40;
    for (int taps = 0; taps < 12 && !battle(); ++taps) {
      Stage::tap(Vec2(right, 150));
      waitUntil(
          [&] {
            const auto layer = findEvery<WorldBossLayer>();
            return battle() || layer.empty() || !layer.front()->getMapLayer()->getOwnRole()->isMoving();
          },
          20);
    }
    ASSERT_TRUE(fightItOut([&] { return !battle() && inHall(); })) << describe();
    EXPECT_GE(saved().world_boss().attacks(), 1u);
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  bool hotPotPlayed_ = false;
  bool ownWayToTheMap_ = false;

  void visitFriends() {
    ASSERT_TRUE(shows("btn_friend")) << "level 5 opens the friends";
    tap("btn_friend");
    ASSERT_TRUE(waitForPanel(PanelType::Friends));
    waitForAnswers();
    settle();
    shot("longplay/friends");
    ASSERT_TRUE(backToTheTown()) << describe();
  }
};

TEST_P(Newcomer, FromACleanInstallThroughTheGuidesIntoWhatTheLevelsOpen) {
  startAndCreateTheRole();
  ASSERT_TRUE(playThroughTheGuides(3600));
  ASSERT_TRUE(backToTheTown());
  shot("longplay/chain_done");

  // Level 8 by the story's levels, with the elite's guide on the way; then the adventures' guides, which it opens.
  stray_ = [this] { return fightTowards(8); };
  ASSERT_TRUE(playThroughTheGuides(3600, [this] { return level() >= 8; }));
  EXPECT_TRUE(guideDone(guide::kElite));
  stray_ = [this] { return leaveTheAdventures(); };
  ASSERT_TRUE(playThroughTheGuides(1800, [this] {
    return guideDone(guide::kGoldDungeon) && guideDone(guide::kArena) && guideDone(guide::kHotPot) && hotPotPlayed_ &&
           inTheTown();
  }));
  EXPECT_GT(saved().properties().at(static_cast<uint32_t>(PropertyTypeEnum::Strength)), 0u);

  // What the levels opened, and no guide leads to: each visited of the player's own accord, once the guides are done.
  ASSERT_FALSE(aGuideWaits());
  visitSignIn();
  visitSevenDays();
  visitMail();
  visitTasks();
  visitChat();
  visitEvents();
  visitGarden();
  visitFriends();

  // The adventures that the levels open, each reached by the player's own play on the story's levels.
  visitArena();
  visitQuiz();
  stray_ = [this] { return fightTowards(10); };
  ASSERT_TRUE(playThroughTheGuides(1800, [this] { return level() >= 10 && !battle(); }));
  ASSERT_TRUE(backToTheTown()) << describe();
  visitTower();
  stray_ = [this] { return fightTowards(12); };
  ASSERT_TRUE(playThroughTheGuides(1800, [this] { return level() >= 12 && !battle(); }));
  ASSERT_TRUE(backToTheTown()) << describe();
  // The connection drops in the town; the game logs in again by itself, and the road goes on.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(backToTheTown()) << describe();
  visitDiceBoard();
  stray_ = [this] { return fightTowards(14); };
  ASSERT_TRUE(playThroughTheGuides(1800, [this] { return level() >= 14 && !battle(); }));
  ASSERT_TRUE(backToTheTown()) << describe();
  visitGuard();
  visitEscort();
  stray_ = [this] { return fightTowards(16); };
  ASSERT_TRUE(playThroughTheGuides(1800, [this] { return level() >= 16 && !battle(); }));
  ASSERT_TRUE(backToTheTown()) << describe();
  visitTeamBattle();
  visitWorldBoss();
  EXPECT_FALSE(ownWayToTheMap_) << "after the farewell, the town points at the map, where the elite's guide waits";
  // The guides of the elite and of the adventures too, whose rings stand by the window's edges.
  EXPECT_EQ(ringsAndArrowsThatHadRoom(), std::set<std::string>());
}

INSTANTIATE_TEST_SUITE_P(DesignHeights, Newcomer, testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
