#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/pvp/RankInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/rank/RankPanel.h"
#include "lumo/widget/GridView.h"
#include "role.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class RankJourney : public testing::Test, protected test::Journey {
 protected:
  /// The rows that show, from the top down.
  std::vector<RankCell*> rows() { return findEvery<RankCell>(); }
};

TEST_F(RankJourney, ListsRankThePlayersAndAHeadOpensTheSameSummary) {
  server().createRole("rival", "Corvin");
  enterAs();
  tap("btn_rank");
  ASSERT_TRUE(waitUntil([] { return rankings().getRankVO(RankType::BattlePoint) != nullptr; }));
  settle();
  ASSERT_TRUE(waitFor("self_label_power"));
  shot("rank/power");

  // The player's own entry agrees with what the client reckons of its formation.
  EXPECT_EQ(text("self_label_power"), std::to_string(player().getBattlePoint()));
  const RankVO* list = rankings().getRankVO(RankType::BattlePoint);
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->getRankList().size(), 5u) << "the veteran, the rival and three townsfolk";
  for (size_t i = 1; i < list->getRankList().size(); ++i) {
    EXPECT_GE(list->getRankList().at(i - 1)->getScore(), list->getRankList().at(i)->getScore());
  }
  // The first three places wear medals, the fourth a number; the player, second, wears the silver one.
  ASSERT_GE(rows().size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(find("rank_no", rows()[i])) << "place " << i + 1;
    EXPECT_FALSE(find("normal_rank_no", rows()[i])) << "place " << i + 1;
  }
  EXPECT_EQ(text("normal_rank_no", rows()[3]), "4");
  EXPECT_EQ(list->getRank(), 2u);
  EXPECT_TRUE(shows("self_rank_no"));
  EXPECT_FALSE(shows("self_normal_rank_no"));
  EXPECT_FALSE(shows("self_no_in_rank"));

  // Whatever the grid held before, a list that shows gets a page of four rows.
  find<lumo::GridView>("gridview_rank")->setRowCnt(2);
  tap("btn_3");
  ASSERT_TRUE(waitFor("top_floor"));
  EXPECT_FALSE(shows("top_power"));
  EXPECT_EQ(rankings().getRankVO()->getRankList().at(0)->getRoleName(), "Tamsin") << "the only one who climbs";
  EXPECT_EQ(text("label_floor", rows().front()), "42");
  EXPECT_EQ(find<lumo::GridView>("gridview_rank")->getRowCnt(), 4) << "a page of four rows, whatever the tab";
  EXPECT_EQ(text("self_normal_rank_no"), std::to_string(rankings().getRankVO()->getRank()));
  shot("rank/tower");

  // The level list ranks by level but shows each row's battle point.
  tap("btn_1");
  ASSERT_TRUE(waitUntil([] { return rankings().getRankVO(RankType::Level) != nullptr; }));
  settle();
  const RankDetailVO& highest = *rankings().getRankVO()->getRankList().at(0);
  EXPECT_EQ(text("label_power", rows().front()), std::to_string(highest.getBattlePoint()));
  EXPECT_EQ(text("self_label_power"), std::to_string(player().getBattlePoint()));

  const int asked = server().countRequests(eMessageRole_GetRankList_C);
  tap("btn_0");
  settle();
  EXPECT_EQ(server().countRequests(eMessageRole_GetRankList_C), asked) << "a list younger than five minutes is kept";
  ASSERT_TRUE(waitFor("top_power"));

  const RankDetailVO& first = *rankings().getRankVO()->getRankList().at(0);
  ASSERT_FALSE(rows().empty());
  EXPECT_EQ(text("player_name", rows().front()), first.getRoleName());
  tap(find("avatar_icon", rows().front()));
  ASSERT_TRUE(waitFor("text_role_name"));
  settle();
  EXPECT_EQ(text("text_role_name"), first.getRoleName());
  EXPECT_EQ(text("text_power"), std::to_string(first.getBattlePoint()));
  EXPECT_EQ(text("text_rank"), "1");
  shot("rank/formation");

  tap("btn_close");
  settle();
  const int summaries = server().countRequests(eMessageRole_GetRoleInfo_C);
  tap(find("avatar_icon", rows().front()));
  ASSERT_TRUE(waitFor("text_role_name"));
  EXPECT_EQ(server().countRequests(eMessageRole_GetRoleInfo_C), summaries) << "a summary younger than 5 s is kept";
}

// A list scrolled away from its start keeps its place through any change of the window: scrolled to its end, it stays
// there while the list is longer than the view, and every row in view shows its player, across the list.
TEST_F(RankJourney, AListScrolledToItsEndKeepsItsRowsThroughResizes) {
  server().createRole("rival", "Corvin");
  enterAs();
  tap("btn_rank");
  ASSERT_TRUE(waitFor("self_label_power"));
  settle();
  auto* grid = find<lumo::GridView>("gridview_rank");
  ASSERT_NE(grid, nullptr);
  resize({1136, 640});  // whatever the launch, a window where the list is longer than its view
  step();
  grid->scrollTo(lumo::ScrollView::Location::Bottom);
  settle();
  ASSERT_FALSE(grid->isBegin()) << "the list is longer than a page";

  const auto& list = rankings().getRankVO()->getRankList();
  // The tablet's design, last, has room for the whole list.
  for (const Size size : {Size(960, 640), Size(3000, 200), Size(800, 600), Size(1136, 640), Size(1024, 768)}) {
    SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
    resize(size);
    step();
    EXPECT_FALSE(grid->isNeedRebound()) << "not past either end";
    if (grid->getContainer()->getContentSize().height > grid->getContentSize().height) {
      EXPECT_TRUE(grid->isEnd()) << "the last row stays in view";
    }
    const Rect view(-grid->getContainer()->getPosition(), grid->getContentSize());
    for (unsigned index = 0; index < list.size(); ++index) {
      if (!grid->getCellRect(index).intersectsRect(view)) continue;
      const auto* row = dynamic_cast<RankCell*>(grid->getCellByIndex(index));
      ASSERT_TRUE(row && row->isVisible()) << "row " << index << " is blank";
      EXPECT_EQ(row->getPosition(), grid->getCellRect(index).center()) << index;
      EXPECT_EQ(grid->getCellSize().width, grid->getContentSize().width) << "a row spans the list";
      EXPECT_EQ(text("player_name", row), list.at(index)->getRoleName()) << index;
    }
  }
}

TEST_F(RankJourney, TheTowerOpensItsListAndARoleIdAbove32BitsSurvivesTheMap) {
  enterAs();
  open(PanelType::Rank, static_cast<int>(RankType::Tower));
  ASSERT_TRUE(waitFor("top_floor"));
  EXPECT_EQ(rankings().getRankType(), RankType::Tower);

  // The townsfolk's ids lie above 2^32.
  open(PanelType::RankFormation, ValueMap{{"type", 1}, {"roleid", std::string("9000000002")}});
  ASSERT_TRUE(waitFor("text_role_name"));
  EXPECT_EQ(text("text_role_name"), "Orrin");
  EXPECT_FALSE(shows("hbox_rank"));
  EXPECT_EQ(server().countRequests(eMessageTower_GetRoleInfo_C), 1);
}

TEST_F(RankJourney, EveryTabAsksOnceAndARefusalClosesWhatWaitsForIt) {
  enterAs();
  // Refused while the panel waits for its first list: a toast, and nothing is left over the town.
  server().refuseNext(eMessageRole_GetRankList_C, msg::role::eErrorcodeRole_InvalidRoleID2);
  tap("btn_rank");
  ASSERT_TRUE(waitForText("could not be found", 3));
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Rank); }, 3)) << describe();
  EXPECT_EQ(rankings().getRankVO(RankType::BattlePoint), nullptr);
  wait(1.5f);
  settle();
  // Each tab asks once within its five minutes, and shows its own value.
  const int first = server().countRequests(eMessageRole_GetRankList_C) + 1;
  tap("btn_rank");
  ASSERT_TRUE(waitFor("self_label_power"));
  settle();
  const char* tabs[] = {"btn_1", "btn_2", "btn_3", "btn_4"};
  const char* values[] = {"top_power", "top_power", "top_floor", "top_damage"};
  for (size_t tab = 0; tab < std::size(tabs); ++tab) {
    tap(tabs[tab]);
    settle();
    EXPECT_EQ(server().countRequests(eMessageRole_GetRankList_C), first + static_cast<int>(tab) + 1) << tabs[tab];
    if (!rows().empty()) {
      EXPECT_TRUE(find(values[tab], rows().front())) << tabs[tab];
    }
  }
  for (const char* tab : {"btn_0", "btn_1", "btn_2", "btn_3", "btn_4"}) {
    tap(tab);
    settle();
  }
  EXPECT_EQ(server().countRequests(eMessageRole_GetRankList_C), first + 4) << "all five are kept";
  shot("rank/boss");

  // On the arena tab the player's place shows, listed or not.
  tap("btn_2");
  settle();
  EXPECT_FALSE(shows("self_no_in_rank"));
  shot("rank/arena");

  // A refused summary closes its popup, and the next tap opens it.
  ASSERT_FALSE(rows().empty());
  server().refuseNext(eMessageRole_GetRoleInfo_C, msg::role::eErrorcodeRole_InvalidRoleID2);
  tap(find("avatar_icon", rows().front()));
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::RankFormation); }, 3));
  settle();
  tap(find("avatar_icon", rows().front()));
  ASSERT_TRUE(waitFor("text_role_name"));
  settle();
  EXPECT_TRUE(shows("hbox_rank"));
}

TEST_F(RankJourney, ACutWhileTheFirstListIsAskedForLeavesNoMaskOverTheTown) {
  enterAs();
  server().delayNext(eMessageRole_GetRankList_C, 5);
  tap("btn_rank");
  ASSERT_TRUE(waitForPanel(PanelType::Rank));
  wait(0.5f);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  wait(6);
  settle();
  // Back on line, the list is asked for again and shows.
  ASSERT_TRUE(isOpen(PanelType::Rank));
  ASSERT_TRUE(waitUntil([] { return rankings().getRankVO(RankType::BattlePoint) != nullptr; }, 10)) << describe();
  settle();
  EXPECT_FALSE(rows().empty());
  EXPECT_EQ(text("self_label_power"), std::to_string(player().getBattlePoint()));
  shot("rank/after_cut");
}

TEST_F(RankJourney, ASummaryLostToACutComesOnceTheConnectionIsBack) {
  server().createRole("rival", "Corvin");
  enterAs();
  tap("btn_rank");
  ASSERT_TRUE(waitUntil([] { return rankings().getRankVO(RankType::BattlePoint) != nullptr; }));
  settle();
  ASSERT_FALSE(rows().empty());
  server().delayNext(eMessageRole_GetRoleInfo_C, 20);
  tap(find("avatar_icon", rows().back()));
  ASSERT_TRUE(waitUntil([this] { return isOpen(PanelType::RankFormation); }, 3));
  wait(0.5f);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  // The summary is asked for again and shows, and its close button closes it.
  ASSERT_TRUE(waitFor("text_role_name", 10)) << describe();
  settle();
  tap("btn_close");
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::RankFormation); }, 3)) << describe();
}

}  // namespace
}  // namespace velmora
