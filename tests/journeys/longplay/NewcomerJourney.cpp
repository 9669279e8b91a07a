// A new account played by touches only, from the clean install through the first chain of guides and on, into the
// features as the guides and the levels open them. The server grants nothing; its clock only turns the day or ends a
// wait.
#include <functional>
#include <string>
#include <vector>

#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/mail/MailListCell.h"
#include "Classes/view/minigame/HotPotPanel.h"
#include "Classes/view/minigame/HotPotResultPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "Classes/view/minigame/garden/GardenCells.h"
#include "Classes/view/opactivity/OPAChongjiDaren.h"
#include "Classes/view/sevenlogin/SevenLoginPanel.h"
#include "Classes/view/signin/SignInPanel.h"
#include "lumo/widget/GridView.h"
#include "mail.pb.h"
#include "tests/journeys/firsthour/GuidedPlay.h"

namespace velmora {
namespace {

/// At both heights of the design.
class Newcomer : public GuidedPlay, public testing::WithParamInterface<engine::Size> {
 protected:
  Newcomer() : GuidedPlay(GetParam()) {}

  bool inTheTown() { return views().getRuningSceneType() == SceneType::Home && !views().getTopPanel(); }

  /// Leaves what lies over the town as a player would: its back or close button, or a touch beside a popup.
  bool backToTheTown() {
    for (int touches = 0; touches < 8 && !inTheTown(); ++touches) {
      const engine::Node* top = views().getTopPanel();
      if (!top) top = views().getRunningScene();
      if (engine::Node* back = find("btn_back", top)) {
        tap(back);
      } else if (engine::Node* close = find("btn_close", top)) {
        tap(close);
      } else {
        Stage::tap(Vec2{4, 4});
      }
      settle();
    }
    return inTheTown();
  }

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

  void signIn() {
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

  void sevenDays() {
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

  void mail() {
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
  void tasks() {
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

  void chat() {
    ASSERT_TRUE(openFromTown("btn_chat", "input_normal"));
    Stage::tap(centreOf(*find("input_normal")));
    type("Hello, Dawnhaven!");
    tap("btn_send");
    ASSERT_TRUE(waitFor("text_self_name", 3)) << "the server passes the line back to its speaker";
    shot("longplay/chat");
    ASSERT_TRUE(backToTheTown()) << describe();
  }

  /// The level rush pays for the levels that the chapter brought.
  void events() {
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

  void garden() {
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
      // The farewell ends in the town, and nothing there points at the map, where the elite's guide waits.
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
    if (!freeOnTheMap()) return false;
    const test::SavedPlayer state = saved();
    std::string latest;
    for (const AreaZoneCfg* zone : cfgRows<AreaZoneCfg>()) {
      if (zone->getZone_type() != 1) continue;
      const std::string button = "level_" + std::to_string(zone->getZone_id()) + "/btn_level";
      if (!shows(button)) continue;
      latest = button;
      if (!state.story().grades().contains(static_cast<uint32_t>(zone->getZone_id()))) break;
    }
    if (latest.empty()) return false;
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
    if (!isOpen(PanelType::ActivityStory) && !isOpen(PanelType::ActivityStoryDifficulty)) return false;
    if (shows("btn_sure") || shows("btn_ok")) return false;
    return backToTheTown();
  }

  bool hotPotPlayed_ = false;
  bool ownWayToTheMap_ = false;

  void friends() {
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
    return guideDone(guide::kGoldDungeon) && guideDone(guide::kHotPot) && hotPotPlayed_ && inTheTown();
  }));
  EXPECT_GT(saved().properties().at(static_cast<uint32_t>(PropertyTypeEnum::Strength)), 0u);

  // What the levels opened, and no guide leads to: each visited of the player's own accord, once the guides are done.
  ASSERT_FALSE(aGuideWaits());
  signIn();
  sevenDays();
  mail();
  tasks();
  chat();
  events();
  garden();
  friends();
}

INSTANTIATE_TEST_SUITE_P(DesignHeights, Newcomer, testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

}  // namespace
}  // namespace velmora
