// The time-limited events by real touches: the menu, the goals, the exchanges and the way to the boosted mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Classes/base/Lang.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/opactivity/OPAChongjiDaren.h"
#include "Classes/view/opactivity/OPADaojuShouji.h"
#include "Classes/view/opactivity/OPActivityPanel.h"
#include "Classes/view/story/chapter/StoryScene.h"
#include "lumo/widget/GridView.h"
#include "lumo/widget/Image.h"
#include "operation.pb.h"
#include "tests/support/Folders.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class OPActivityJourney : public testing::Test, protected test::Journey {
 protected:
  OPActivityPanel* panel() { return dynamic_cast<OPActivityPanel*>(views().getPanel(PanelType::OPActivity)); }

  /// Through the town's button, to the first event of the menu.
  void openEvents() {
    tap("btn_activity");
    ASSERT_TRUE(waitFor("gvMenu"));
    settle();
  }
  OpactivityLeftItem* menuRow(int activityId) {
    for (OpactivityLeftItem* row : findEvery<OpactivityLeftItem>()) {
      if (row->getActivityId() == activityId) return row;
    }
    return nullptr;
  }
  void choose(int activityId) {
    OpactivityLeftItem* row = menuRow(activityId);
    ASSERT_NE(row, nullptr) << activityId;
    tap(row);
    settle();
    ASSERT_EQ(panel()->getSelectedActivity(), activityId);
  }
  /// The row of the open page that shows the place of the event's list.
  template <class Cell>
  Cell* rowAt(unsigned index) {
    auto* grid = find<lumo::GridView>("grid_view");
    return grid ? dynamic_cast<Cell*>(grid->getCellByIndex(index)) : nullptr;
  }
  static const OperationTimeCfg& eventOf(OPAType type) {
    return *cfgRowIf<OperationTimeCfg>([type](const OperationTimeCfg& row) {
      return row.getType() == static_cast<int>(type) &&
             TimeUtilGetTimeStamp(row.getOpen_time()) < test::Stage::kStartTime;
    });
  }
  /// The scroll hint, through the whole of its bounce, lies clear of the list that it points along.
  void expectArrowClearOfRows(const char* arrowId, Where where = Where::current()) {
    auto* grid = find<lumo::GridView>("grid_view");
    ASSERT_NE(grid, nullptr) << where.line();
    ASSERT_TRUE(shows(arrowId)) << arrowId << " at " << where.line();
    Rect reach = find(arrowId)->getWorldBoundingBox();
    for (int frame = 0; frame < 60; ++frame) {
      wait(1 / 60.f);
      if (const lumo::Widget* arrow = find(arrowId)) reach = reach.unionWith(arrow->getWorldBoundingBox());
    }
    EXPECT_FALSE(reach.intersectsRect(grid->getWorldBoundingBox())) << arrowId << " at " << where.line();
  }
  uint32_t drawnOf(int activityId) {
    const test::SavedPlayer saved = server().player(kVeteran);
    const auto& drawn = saved.events().drawn();
    return drawn.contains(static_cast<uint32_t>(activityId)) ? drawn.at(static_cast<uint32_t>(activityId)) : 0;
  }
};

TEST_F(OPActivityJourney, TheMenuOpensOnTheFirstEventAndItsGoalsAreDrawnOnce) {
  server().createRole(kVeteran);
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  const int rush = eventOf(OPAType::LevelRush).getId();
  const int glory = eventOf(OPAType::ArenaRank).getId();
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.mutable_arena()->set_top_rank(50); });
  enterAs();
  openEvents();
  shot("opactivity/level_rush");
  // The arrows that say there is more bounce over and under the rows, never on them.
  expectArrowClearOfRows("img_arrow_down");
  swipe("grid_view", {0, 400});
  wait(2);
  expectArrowClearOfRows("img_arrow_up");
  swipe("grid_view", {0, -400});
  wait(2);
  // The usual currency bar, its groups in the middle of the top; the title bar bears no title.
  const std::vector<WealthLayer*> bars = findEvery<WealthLayer>(panel());
  ASSERT_EQ(bars.size(), 1u);
  const lumo::Widget* strength = find("box_strength", bars[0]);
  const lumo::Widget* cash = find("box_cash", bars[0]);
  ASSERT_TRUE(strength && cash);
  const float left = strength->convertToWorldSpace({}).x;
  const float right = cash->convertToWorldSpace({cash->getContentSize().width, 0}).x;
  EXPECT_NEAR(left + right, windowPoint(1, 0).x, 1) << "centred";
  EXPECT_NEAR(bars[0]->convertToWorldSpace({}).y, windowPoint(0, 1).y - 56, 0.5f);
  EXPECT_EQ(findText(Lang::get("view", "title", "label", "opactivity"), panel()), nullptr);

  // Every event that is announced or running is on the menu, the first of them open.
  EXPECT_EQ(findEvery<OpactivityLeftItem>().size(), opActivities().getOAShowList().size());
  EXPECT_EQ(panel()->getSelectedActivity(), opActivities().getOAShowList().front()->getId());
  ASSERT_EQ(panel()->getSelectedActivity(), rush);
  EXPECT_TRUE(find("red_tips", menuRow(rush))) << "the veteran has reached goals";

  auto* first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  const uint32_t diamonds = server().balance(kVeteran, PropertyTypeEnum::Money);
  tap(find("btn", first));
  settle();
  EXPECT_EQ(drawnOf(rush), 1U);
  EXPECT_GT(server().balance(kVeteran, PropertyTypeEnum::Money), diamonds);
  first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(find("img_complete", first)) << "a drawn goal is marked";
  EXPECT_FALSE(find("btn", first));
  EXPECT_EQ(panel()->getSelectedActivity(), rush) << "the menu keeps its choice after the draw";
  EXPECT_TRUE(find("imgBgB", menuRow(rush))) << "and its highlight";
  shot("opactivity/level_rush_drawn");

  // The best place held reaches the goals at and below it; the first one above stays closed.
  choose(glory);
  shot("opactivity/arena_rank");
  auto* reached = rowAt<OPAJingjichangPaimingCell>(0);
  auto* far = rowAt<OPAJingjichangPaimingCell>(2);
  ASSERT_TRUE(reached && far);
  tap(find("btn", far));
  settle();
  EXPECT_EQ(drawnOf(glory), 0U) << "a closed goal's button does nothing";
  tap(find("btn", reached));
  settle();
  EXPECT_EQ(drawnOf(glory), 1U);

  // An event only announced asks the server nothing and offers nothing yet.
  const OperationTimeCfg* announced = cfgRowIf<OperationTimeCfg>(
      [](const OperationTimeCfg& row) { return TimeUtilGetTimeStamp(row.getOpen_time()) > test::Stage::kStartTime; });
  ASSERT_NE(announced, nullptr);
  const int asked = server().countRequests(eMessageOperation_GetLevelupInfo_C);
  choose(announced->getId());
  shot("opactivity/announced");
  EXPECT_EQ(server().countRequests(eMessageOperation_GetLevelupInfo_C), asked);
  EXPECT_EQ(text("labelBanner", menuRow(announced->getId())), "Soon");
  auto* closed = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(text("btn", closed), "Not open");
  // It counts down to its close, as every page does, and that is a few weeks off.
  EXPECT_EQ(text("text_time_title"), Lang::get("view", "operation", "label", "opa_cooltime"));
  const int64_t untilClose = TimeUtilGetTimeStamp(announced->getClose_time()) - engine::Clock::nowSeconds();
  EXPECT_LT(untilClose, int64_t{35} * 86'400);
  // The label shows the second it last ticked.
  const std::string shown = text("text_time");
  auto* countdown = find<TimeLabel>("text_time");
  EXPECT_TRUE(shown == countdown->getFmtStrTime(static_cast<int>(untilClose)) ||
              shown == countdown->getFmtStrTime(static_cast<int>(untilClose + 1)))
      << shown;
}

TEST_F(OPActivityJourney, AnExchangeTakesTheItemsAndAShortRowLeadsToWhereTheyDrop) {
  server().createRole(kVeteran);
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  const int fair = eventOf(OPAType::Collect).getId();
  const OperationCollectCfg& exchange = *cfgRows<OperationCollectCfg>().front();
  const auto item = static_cast<uint32_t>(exchange.getItem());
  server().edit(kVeteran, [item](test::SavedPlayer& saved) {
    auto& items = *saved.mutable_items();
    items.erase(
        std::remove_if(items.begin(), items.end(), [item](const auto& held) { return held.base().baseid() == item; }),
        items.end());
  });
  enterAs();
  server().grant(kVeteran, {{CommonResourceType::Item, item, static_cast<uint32_t>(exchange.getNum())}});
  settle();
  openEvents();
  choose(fair);
  shot("opactivity/collect");

  auto* ready = rowAt<OPADaojuShoujiCell>(0);
  ASSERT_NE(ready, nullptr);
  tap(find("btn", ready));
  settle();
  EXPECT_EQ(bag().getItemNum(item), 0U);
  // The same row is short now: it leads to the story chapters where the item drops.
  ready = rowAt<OPADaojuShoujiCell>(0);
  ASSERT_NE(ready, nullptr);
  wait(0.6f);
  tap(find("btn", ready));
  EXPECT_TRUE(waitForScene(SceneType::Story));
}

TEST_F(OPActivityJourney, TheDoubleDropPageLeadsToItsModeAndTheMenuOutlivesAnEventsEnd) {
  enterAs();
  const OperationTimeCfg& boost = eventOf(OPAType::DropDouble);
  // Opened on an event, the panel opens it once the server's list is in, however slow the list.
  server().delayNext(eMessageOperation_GetOperationInfo_C, 1);
  open(PanelType::OPActivity, engine::Value(boost.getId()));
  ASSERT_TRUE(waitFor("gvMenu"));
  waitForAnswers();
  settle();
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->getSelectedActivity(), boost.getId());
  EXPECT_TRUE(find("imgBgB", menuRow(boost.getId())));
  shot("opactivity/double_drop");
  EXPECT_FALSE(find("red_tips", menuRow(boost.getId()))) << "looking at it puts its tip out";

  // Past its close the event stays on the menu until the next list.
  const size_t listed = findEvery<OpactivityLeftItem>().size();
  const int64_t close = TimeUtilGetTimeStamp(boost.getClose_time());
  clock().advance(static_cast<double>(close - engine::Clock::nowSeconds() + 60));
  settle();
  EXPECT_EQ(findEvery<OpactivityLeftItem>().size(), listed);
  shot("opactivity/after_the_end");

  tap("btnGo");
  EXPECT_TRUE(waitForScene(SceneType::Story));
}

TEST_F(OPActivityJourney, ABattleOfTheBoostedModePaysDouble) {
  server().createRole(kVeteran);
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  const OperationTimeCfg& boost = eventOf(OPAType::DropDouble);
  const OperationDoubleCfg& rule = *cfgRow<OperationDoubleCfg>(boost.getParameter().front());
  const AreaZoneCfg& level = *cfgRowIf<AreaZoneCfg>([&rule](const AreaZoneCfg& row) {
    return row.getZone_type() == rule.getLeveltype() && row.getBefore_zone() == 0;
  });
  const auto zone = static_cast<uint32_t>(level.getZone_id());
  // Won never before, the level drops all that it shows.
  server().edit(kVeteran, [zone](test::SavedPlayer& saved) { saved.mutable_story()->mutable_grades()->erase(zone); });
  enterAs();
  openEvents();
  choose(boost.getId());
  tap("btnGo");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  std::map<int, uint32_t> before;
  for (const int item : level.getReward_show()) before[item] = bag().getItemNum(static_cast<uint32_t>(item));

  open(PanelType::Level, engine::Value(static_cast<int>(zone)));
  ASSERT_TRUE(waitFor("btn_fight"));
  settle();
  tap("btn_fight");
  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30));
  BattleMgr::getInstance()->setAutoFight(true);
  BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr; }, 400));
  wait(3);
  shot("opactivity/double_drop_won");
  for (const auto& [item, held] : before) {
    EXPECT_EQ(bag().getItemNum(static_cast<uint32_t>(item)), held + static_cast<uint32_t>(rule.getBuffparameter()))
        << item;
  }
}

TEST_F(OPActivityJourney, APageWhoseGoalsAreLostWithTheConnectionAsksAgainWhenItIsBack) {
  enterAs();
  openEvents();
  const int rush = panel()->getSelectedActivity();
  // The goals are on their way when the connection goes, and their answer with it.
  server().delayNext(eMessageOperation_GetLevelupInfo_C, 5);
  choose(eventOf(OPAType::ArenaRank).getId());
  OpactivityLeftItem* row = menuRow(rush);
  ASSERT_NE(row, nullptr);
  tap(row);
  EXPECT_TRUE(findEvery<OPAChongjiDaren>().empty()) << "the page waits, hidden, for its goals";
  const int asked = server().countRequests(eMessageOperation_GetLevelupInfo_C);
  const int logins = server().countRequests(eMessageRole_Login_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, logins] { return server().countRequests(eMessageRole_Login_C) > logins; }, 60));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::OPActivity)) << describe();

  // With no touch, the open page asks again and shows.
  EXPECT_GT(server().countRequests(eMessageOperation_GetLevelupInfo_C), asked);
  EXPECT_EQ(panel()->getSelectedActivity(), rush);
  ASSERT_FALSE(findEvery<OPAChongjiDaren>().empty()) << describe();
  auto* first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  tap(find("btn", first));
  settle();
  EXPECT_EQ(drawnOf(rush), 1U);
}

TEST_F(OPActivityJourney, AMenuWhoseListIsLostWithTheConnectionAsksAgainWhenItIsBack) {
  enterAs();
  server().delayNext(eMessageOperation_GetOperationInfo_C, 5);
  tap("btn_activity");
  ASSERT_TRUE(isOpen(PanelType::OPActivity));
  EXPECT_TRUE(findEvery<OpactivityLeftItem>().empty()) << "the menu waits for its list";
  const int logins = server().countRequests(eMessageRole_Login_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, logins] { return server().countRequests(eMessageRole_Login_C) > logins; }, 60));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::OPActivity)) << describe();
  EXPECT_FALSE(findEvery<OpactivityLeftItem>().empty()) << describe();
  EXPECT_GT(panel()->getSelectedActivity(), 0);
}

TEST_F(OPActivityJourney, ARefusedDrawADoubleTapAndALeaveInMidRequestHoldNobody) {
  enterAs();
  openEvents();
  const int rush = panel()->getSelectedActivity();

  // A refusal toasts, and the goal stays ready for another try.
  server().refuseNext(eMessageOperation_DrawLevelupRewards_C, msg::operation::eErrorcodeOperation_LevelupStatusInvalid);
  auto* first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  tap(find("btn", first));
  settle();
  EXPECT_EQ(drawnOf(rush), 0U);
  first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(find("btn", first));
  EXPECT_EQ(text("btn", first), "Claim");

  // Two taps before the answer draw once; the second is the server's to refuse.
  const engine::Vec2 button = centreOf(*find("btn", first));
  server().delayNext(eMessageOperation_DrawLevelupRewards_C, 1);
  tap(button);
  tap(button);  // whatever covers it now
  settle();
  EXPECT_EQ(drawnOf(rush), 1U);
  first = rowAt<OPAChongjiDarenCell>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(find("img_complete", first));

  // Leaving while the next draw is on its way: the answer finds the town, and the draw is there on the way back.
  server().delayNext(eMessageOperation_DrawLevelupRewards_C, 1);
  auto* second = rowAt<OPAChongjiDarenCell>(1);
  ASSERT_NE(second, nullptr);
  const engine::Vec2 back = centreOf(*find("btn_back"));
  tap(find("btn", second));
  tap(back);  // whatever covers it now
  waitForAnswers();
  settle();
  EXPECT_EQ(drawnOf(rush), 3U);
  EXPECT_FALSE(isOpen(PanelType::OPActivity)) << describe();
  openEvents();
  second = rowAt<OPAChongjiDarenCell>(1);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(find("img_complete", second)) << describe();
}

TEST_F(OPActivityJourney, AnnouncedEventsOfferNothingYetAndEndedOnesCountDownToTheirClose) {
  const auto setClock = [this](const char* when) {
    clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(TimeUtilGetTimeStamp(when))));
  };
  const auto operationText = [](const char* group, const char* key) {
    return Lang::get("view", "operation", group, key);
  };
  // The time left until an event's close, as the page's countdown writes it.
  const auto leftUntilClose = [this](const OperationTimeCfg& event) {
    auto* countdown = find<TimeLabel>("text_time");
    const int64_t left =
        std::max<int64_t>(TimeUtilGetTimeStamp(event.getClose_time()) - engine::Clock::nowSeconds(), 0);
    return countdown ? countdown->getFmtStrTime(static_cast<int>(left)) : std::string("no countdown");
  };
  const auto askedForGoals = [this] {
    return server().countRequests(eMessageOperation_GetLevelupInfo_C) +
           server().countRequests(eMessageOperation_GetArenaRankInfo_C);
  };

  // Half a day before every event opens, all of them are announced.
  setClock("2020-01-01 12:00:00");
  server().createRole(kVeteran);
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  enterAs();
  const int asked = askedForGoals();
  openEvents();
  shot("opactivity/all_announced");
  const std::vector<OpactivityLeftItem*> rows = findEvery<OpactivityLeftItem>();
  const auto listed = std::ranges::count_if(cfgRows<OperationTimeCfg>(), [](const OperationTimeCfg* event) {
    return TimeUtilGetTimeStamp(event->getForecast_time()) <= engine::Clock::nowSeconds() &&
           engine::Clock::nowSeconds() < TimeUtilGetTimeStamp(event->getClose_time());
  });
  ASSERT_EQ(std::ssize(rows), listed);
  for (OpactivityLeftItem* row : rows) {
    const OperationTimeCfg* event = cfgRow<OperationTimeCfg>(row->getActivityId());
    ASSERT_NE(event, nullptr);
    if (event->getCorner_back() < 1) {
      EXPECT_FALSE(find("imgBannerBg", row)) << event->getName() << " has no banner, announced or not";
      continue;
    }
    auto* banner = find<lumo::Image>("imgBannerBg", row);
    ASSERT_NE(banner, nullptr) << event->getName();
    EXPECT_EQ(banner->getSource(), "op_activity/banner_1.png") << event->getName();
    EXPECT_EQ(text("labelBanner", row), operationText("label", "forecast"));
  }

  // Goals not yet open: each row waits, its button off, and the time runs to the close.
  const OperationTimeCfg& rush = eventOf(OPAType::LevelRush);
  const OperationTimeCfg& glory = eventOf(OPAType::ArenaRank);
  for (const OperationTimeCfg* event : {&rush, &glory}) {
    choose(event->getId());
    const std::vector<OPAGoalCell*> goals = findEvery<OPAGoalCell>();
    ASSERT_FALSE(goals.empty()) << event->getName();
    for (OPAGoalCell* goal : goals) {
      EXPECT_EQ(text("btn", goal), operationText("chongjidaren", "2"));
      EXPECT_FALSE(find("btn", goal)->isEnabled());
    }
    EXPECT_EQ(text("text_time_title"), operationText("label", "opa_cooltime"));
    EXPECT_EQ(text("text_time"), leftUntilClose(*event));
  }
  EXPECT_EQ(askedForGoals(), asked) << "an announced event asks the server nothing";

  choose(eventOf(OPAType::Collect).getId());
  const std::vector<OPADaojuShoujiCell*> exchanges = findEvery<OPADaojuShoujiCell>();
  ASSERT_FALSE(exchanges.empty());
  for (OPADaojuShoujiCell* exchange : exchanges) {
    EXPECT_EQ(text("btn", exchange), operationText("baozangdashouji", "1"));
    EXPECT_FALSE(find("btn", exchange)->isEnabled());
  }
  choose(eventOf(OPAType::DropDouble).getId());
  EXPECT_EQ(text("btnGo"), operationText("diaoluofanbei", "1"));
  EXPECT_FALSE(find("btnGo")->isEnabled());
  tap("btn_back");
  settle();

  // In the week after the events end, their prizes may still be drawn until the close.
  setClock("2037-01-02 00:00:00");
  settle();
  openEvents();
  // The longer title of the award week leaves the dates, the countdown and the rule apart, on either page.
  const auto apart = [this] {
    const std::vector<std::string> ids = {"text_time_1", "text_time_2", "text_time_title", "text_time", "text_rule"};
    for (size_t a = 0; a < ids.size(); ++a) {
      for (size_t b = a + 1; b < ids.size(); ++b) {
        const Rect first = find(ids[a])->getWorldBoundingBox();
        EXPECT_FALSE(first.intersectsRect(find(ids[b])->getWorldBoundingBox())) << ids[a] << " and " << ids[b];
      }
    }
  };
  choose(glory.getId());
  apart();
  choose(rush.getId());
  shot("opactivity/awarding");
  EXPECT_EQ(text("text_time_title"), operationText("label", "award_cooltime"));
  EXPECT_EQ(text("text_time"), leftUntilClose(rush));
  apart();

  // Past the close the event stays on the menu, and its page rests at nothing left.
  clock().advance(static_cast<double>(TimeUtilGetTimeStamp(rush.getClose_time()) - engine::Clock::nowSeconds() + 90));
  settle();
  choose(glory.getId());
  choose(rush.getId());
  EXPECT_EQ(text("text_time"), find<TimeLabel>("text_time")->getFmtStrTime(0));
}

}  // namespace
}  // namespace velmora
