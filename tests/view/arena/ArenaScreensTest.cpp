// The arena's screens on a bare stage, from a standing put into the model: the fight button's choices, the records'
// order and marks, and the popups that wait in the model for the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaPKRecordPanel.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"
#include "arena.pb.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/Label.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

constexpr uint64_t kNow = 1'800'000'000;
constexpr uint64_t kRival = 8'000'000'042;

class ArenaScreens : public testing::Test {
 protected:
  ArenaScreens() {
    game_.launchBare();
    lumo::TimeUtil::setTimeStamp(kNow);
    player().setMoney(1000);
    account().setLeader(10003);
  }
  ~ArenaScreens() override { BattleMgr::destroy(); }

  /// A standing of rank 150 with one opponent, 42nd, and the day's counts.
  static void stand(uint32_t used, uint32_t bought, uint64_t coolDown) {
    msg::arena::MessageGetArenaInfoResponse reply;
    reply.set_rank(150);
    reply.set_toprank(150);
    reply.set_wincount(0);
    reply.set_pktimes(used);
    reply.set_buytimes(bought);
    reply.set_cdtime(coolDown);
    auto& rival = *reply.add_opponents();
    rival.set_roleid(kRival);
    rival.set_rolename("Tamsin");
    rival.set_leader(10002);
    rival.set_level(30);
    rival.set_battlepoint(4000);
    rival.set_rank(42);
    rival.set_toprank(40);
    rival.set_wincount(3);
    auto& hero = *rival.add_formation();
    hero.set_heroid(10002);
    hero.set_star(2);
    hero.set_level(30);
    hero.set_quality(2);
    hero.set_position(1);
    arena().parse(reply);
  }

  static void receive(MsgID id) {
    engine::eventDispatcher().dispatchCustomEvent(kSocketCommEvent, CommData::create(id));
  }

  void openRival() {
    game_.views().showPanel(PanelType::PlayerInfo, Value(std::to_string(kRival)));
    game_.wait(0.5f);
  }

  static bool challenged() {
    const BattleMgr* battle = BattleMgr::getInstance();
    return battle && battle->getBattleType() == EnumBattleType::Arena;
  }

  test::Game game_;
};

TEST_F(ArenaScreens, TheFightButtonChoosesBetweenNoneLeftBuyingFightingAndSkippingTheWait) {
  const struct {
    const char* name;
    int vip;  // VIP 2 buys three fights a day and may skip the wait; VIP 0 buys one and may not
    uint32_t used, bought;
    uint64_t coolDown;
    const char* shows;  // a text that comes up; empty when the challenge starts
  } cases[] = {
      {"all that may be bought are used", 2, 8, 1, 0, "no challenges left"},
      {"none left, one more may be bought", 2, 6, 1, 0, "Spend 40 diamonds on one more challenge"},
      {"beyond free and bought is no purchase", 2, 7, 1, 0, ""},
      {"a wait that ends now is over", 2, 2, 0, kNow, ""},
      {"the wait runs, and VIP 2 may skip it", 2, 2, 0, kNow + 30, "Spend 20 diamonds to fight again at once"},
      {"the wait runs for one who may not skip it", 0, 2, 0, kNow + 30, "Reach VIP 2"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    BattleMgr::destroy();
    player().setVipLv(static_cast<uint32_t>(test.vip));
    stand(test.used, test.bought, test.coolDown);
    openRival();
    EXPECT_EQ(game_.text("text_rank"), "12") << "the 42nd is the Gold group's 12th";
    game_.tap("btn_fight");
    game_.wait(0.3f);
    if (*test.shows) {
      EXPECT_TRUE(game_.showsText(test.shows)) << game_.describe();
      EXPECT_FALSE(challenged());
    } else {
      EXPECT_TRUE(challenged());
    }
    if (game_.find("btn_negative")) game_.tap("btn_negative");
    game_.views().showScene(ViewScene::create());
    game_.wait(1.2f);
  }
}

TEST_F(ArenaScreens, TheHudCountsTheFightsLeftAndTheWaitRunsOutWithoutAReply) {
  ASSERT_NE(game_.views().showScene(SceneType::Arena), nullptr);
  const struct {
    const char* name;
    uint32_t used, bought;
    uint64_t coolDown;
    const char* count;
    bool canFight, waiting;
  } cases[] = {
      {"all used", 5, 0, kNow + 60, "0/5", false, false},
      {"bought ones count", 4, 2, 0, "3/5", true, false},
      {"more used than allowed shows none", 7, 1, 0, "0/5", false, false},
      {"the wait runs", 1, 0, kNow + 2, "4/5", false, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    stand(test.used, test.bought, test.coolDown);
    receive(eMessageArena_ArenaInfo_S);
    game_.step();
    EXPECT_EQ(game_.text("text_fight_count"), test.count);
    EXPECT_EQ(game_.shows("text_can_fight"), test.canFight);
    EXPECT_EQ(game_.shows("hbox_fight_time"), test.waiting);
  }
  // The last wait ends on the clock alone.
  lumo::TimeUtil::setTimeStamp(kNow + 3);
  game_.wait(1.5f);
  EXPECT_TRUE(game_.shows("text_can_fight"));
  EXPECT_FALSE(game_.shows("hbox_fight_time"));
}

TEST_F(ArenaScreens, OpponentsWanderInTheirOwnStripsAndALaterStandingReplacesThem) {
  auto* scene = dynamic_cast<ArenaScene*>(game_.views().showScene(SceneType::Arena));
  ASSERT_NE(scene, nullptr);
  msg::arena::MessageGetArenaInfoResponse reply;
  reply.set_rank(150);
  reply.set_toprank(150);
  reply.set_wincount(0);
  reply.set_pktimes(0);
  reply.set_buytimes(0);
  reply.set_cdtime(0);
  for (uint64_t slot = 0; slot < 5; ++slot) {
    auto& opponent = *reply.add_opponents();
    opponent.set_roleid(kRival + slot);
    opponent.set_rolename("Rival");
    opponent.set_leader(slot == 2 ? 0 : 10002);  // one without a leader shows nobody, and the last strip stays empty
    opponent.set_level(30);
    opponent.set_battlepoint(4000);
    opponent.set_rank(140 - static_cast<uint32_t>(slot));
    opponent.set_toprank(140);
    opponent.set_wincount(0);
  }
  arena().parse(reply);
  receive(eMessageArena_ArenaInfo_S);
  const ArenaMapLayer& map = *scene->getMapLayer();
  const Rect walk = map.getWalkRect();
  const float strip = walk.size.width / 5;
  for (int round = 0; round < 3; ++round) {
    game_.wait(6);
    const auto figures = game_.findEvery<ArenaAvatar>();
    ASSERT_EQ(figures.size(), 5u) << "four opponents and the player";
    for (const ArenaAvatar* figure : figures) {
      if (figure == map.getOwnAvatar()) continue;
      const uint64_t slot = figure->getRoleId() - kRival;
      EXPECT_NE(slot, 2u);
      const uint64_t shown = slot > 2 ? slot - 1 : slot;  // the strips go to the figures made, in order
      EXPECT_GE(figure->getPositionX(), walk.origin.x + strip * (static_cast<float>(shown) + 0.1f) - 1) << slot;
      EXPECT_LE(figure->getPositionX(), walk.origin.x + strip * (static_cast<float>(shown) + 0.9f) + 1) << slot;
    }
  }
  // The rank and its arrow stand on the figure's left, level with the name and above it, once the figure has loaded.
  for (const ArenaAvatar* figure : game_.findEvery<ArenaAvatar>()) {
    ASSERT_TRUE(figure->isLoaded());
    const float head = figure->getContentSize().height + figure->getHeaderLift();
    const auto* rank = game_.find("text_rank", figure);
    const auto* arrow = game_.find("img_rank_arrow", figure);
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(rank->getPosition(), Vec2(-40, head + 40));
    EXPECT_EQ(arrow->getPosition(), Vec2(-23, head + 10));
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.7f);
  }
  // A standing without opponents takes the figures away; the field stays, and nothing wanders into nowhere.
  reply.clear_opponents();
  arena().parse(reply);
  receive(eMessageArena_ArenaInfo_S);
  game_.wait(12);
  const auto left = game_.findEvery<ArenaAvatar>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.front(), map.getOwnAvatar());
}

// The strips that the opponents wander in span the window less a margin: a window of another width has other strips,
// and each opponent keeps his place in his own, standing or halfway along a walk, as it changes.
TEST_F(ArenaScreens, AnotherWindowGivesOtherStripsAndEachOpponentKeepsHisPlaceInHis) {
  lumo::MathUtil::seed(3);
  auto* scene = dynamic_cast<ArenaScene*>(game_.views().showScene(SceneType::Arena));
  ASSERT_NE(scene, nullptr);
  constexpr int kStrips = 4;
  msg::arena::MessageGetArenaInfoResponse reply;
  reply.set_rank(150);
  reply.set_toprank(150);
  for (uint64_t slot = 0; slot < kStrips; ++slot) {
    auto& opponent = *reply.add_opponents();
    opponent.set_roleid(kRival + slot);
    opponent.set_rolename("Rival");
    opponent.set_leader(10002);
    opponent.set_rank(140 - static_cast<uint32_t>(slot));
  }
  arena().parse(reply);
  receive(eMessageArena_ArenaInfo_S);
  const ArenaMapLayer& map = *scene->getMapLayer();
  const ArenaAvatar& own = *map.getOwnAvatar();
  // Where each opponent is, as shares of the room that he may wander in within his strip of a field that opens at the
  // window's width: from a tenth to nine tenths of the strip across, and from a quarter to three quarters up.
  const auto placesInStrips = [&] {
    const float field = own.getParent()->getParent()->getContentSize().width;
    const float width = engine::director().getWinSize().width - 200;
    const float strip = width / kStrips;
    std::map<uint64_t, Vec2> places;
    for (const ArenaAvatar* figure : game_.findEvery<ArenaAvatar>()) {
      if (figure == &own) continue;
      const auto slot = static_cast<float>(figure->getRoleId() - kRival);
      const float left = (field - width) / 2 + strip * (slot + 0.1f);
      places[figure->getRoleId()] = {(figure->getPositionX() - left) / (0.8f * strip),
                                     (figure->getPositionY() - 345 * 0.25f) / (345 * 0.5f)};
    }
    return places;
  };
  const Size launched = test::Stage::defaultSize();
  const Size sizes[] = {{960, 640}, {800, 600}, {1136, 640}, {900, 700}, {1024, 768}, launched};
  engine::Director& director = engine::director();
  int walking = 0;
  for (int round = 0; round < 3; ++round) {
    for (const Size size : sizes) {
      game_.wait(1.3f);
      director.pause();
      const std::map<uint64_t, Vec2> before = placesInStrips();
      ASSERT_EQ(before.size(), size_t{kStrips});
      for (const ArenaAvatar* figure : game_.findEvery<ArenaAvatar>()) {
        if (figure != &own && figure->getCurrentAction() == HomeRole::kMove) ++walking;
      }
      game_.resize(size);
      game_.step();
      const std::map<uint64_t, Vec2> after = placesInStrips();
      for (const auto& [roleId, place] : before) {
        SCOPED_TRACE(roleId - kRival);
        EXPECT_NEAR(after.at(roleId).x, place.x, 0.01f) << size.width;
        EXPECT_NEAR(after.at(roleId).y, place.y, 0.01f) << size.width;
        EXPECT_TRUE(place.x >= -0.01f && place.x <= 1.01f && place.y >= -0.01f && place.y <= 1.01f)
            << "in his strip: " << place.x << ", " << place.y;
      }
      director.resume();
    }
  }
  EXPECT_GT(walking, 0) << "some were on their way as the window changed";
}

TEST_F(ArenaScreens, AHeaderStaysOverItsFigureAndOffTheFacesOfOthers) {
  auto* scene = dynamic_cast<ArenaScene*>(game_.views().showScene(SceneType::Arena));
  ASSERT_NE(scene, nullptr);
  msg::arena::MessageGetArenaInfoResponse reply;
  reply.set_rank(150);
  reply.set_toprank(150);
  for (uint64_t slot = 0; slot < 6; ++slot) {
    auto& opponent = *reply.add_opponents();
    opponent.set_roleid(kRival + slot);
    opponent.set_rolename("Tenquel");
    opponent.set_leader(10002);
    opponent.set_rank(40 + static_cast<uint32_t>(slot));
  }
  arena().parse(reply);
  receive(eMessageArena_ArenaInfo_S);
  ASSERT_TRUE(game_.waitUntil([this] {
    const auto figures = game_.findEvery<ArenaAvatar>();
    return figures.size() == 7 && std::ranges::all_of(figures, [](const ArenaAvatar* f) { return f->isLoaded(); });
  }));
  const ArenaAvatar* own = scene->getMapLayer()->getOwnAvatar();
  std::vector<ArenaAvatar*> rivals;
  for (ArenaAvatar* figure : game_.findEvery<ArenaAvatar>()) {
    if (figure != own) rivals.push_back(figure);
  }
  const auto faceOf = [](const ArenaAvatar& figure) {
    const Rect body = figure.getBoundingBox();
    return Rect(body.getMinX(), body.getMidY(), body.size.width, body.size.height / 2);
  };
  const auto standStill = [&](const std::vector<Vec2>& places) {
    for (size_t i = 0; i < rivals.size(); ++i) {
      rivals[i]->stopAllActions();
      rivals[i]->setPosition(places.at(i));
    }
    game_.wait(0.1f);
  };
  const auto liftedHeader = [](const ArenaAvatar& figure) {
    Rect header = figure.getHeaderBox();
    header.origin.y += figure.getHeaderLift();
    return header;
  };

  // One stands just behind another: the nearer one's header would lie on his face, and rises one row clear of it.
  const float x = own->getPositionX() + 400;
  standStill({{x, 100}, {x - 30, 130}, {x - 900, 100}, {x - 900, 300}, {x - 1200, 100}, {x - 1200, 300}});
  const float row = rivals[0]->getHeaderBox().size.height;
  EXPECT_FALSE(liftedHeader(*rivals[0]).intersectsRect(faceOf(*rivals[1]))) << "off the face behind";
  EXPECT_GT(rivals[0]->getHeaderLift(), 0);
  EXPECT_EQ(rivals[2]->getHeaderLift(), 0) << "one who stands alone keeps his header where it is";

  // One who stands hidden behind another keeps his header over his head, where it shows above the nearer one's.
  standStill({{x, 100}, {x + 5, 125}, {x - 900, 100}, {x - 900, 300}, {x - 1200, 100}, {x - 1200, 300}});
  EXPECT_EQ(rivals[1]->getHeaderLift(), 0) << "no name by nobody";
  EXPECT_EQ(rivals[0]->getHeaderLift(), 0) << "nor does the nearer one's give way to a face that nobody sees";

  // A crowd in one place: no header climbs further than a row, whatever it meets there.
  standStill({{x, 100}, {x + 10, 110}, {x - 10, 120}, {x + 5, 130}, {x, 140}, {x - 5, 150}});
  for (const ArenaAvatar* rival : rivals) EXPECT_LE(rival->getHeaderLift(), row + 2.5f) << rival->getPositionY();
}

TEST_F(ArenaScreens, AClearedWaitGoesStraightOnToTheFight) {
  player().setVipLv(2);
  stand(2, 0, kNow + 30);
  openRival();
  game_.tap("btn_fight");
  game_.wait(0.3f);
  ASSERT_TRUE(game_.showsText("fight again at once"));
  EXPECT_FALSE(challenged());
  arena().setCdTime(0);  // what the reply's handler stores
  receive(eMessageArena_ClearPKCD_S);
  EXPECT_TRUE(challenged());
}

TEST_F(ArenaScreens, TheRecordsShowTheNewestFirstAndEveryCellIsFilledAfresh) {
  msg::arena::MessageGetPKRecordsResponse reply;
  const struct {
    const char* name;
    uint32_t method, result, places;
  } fights[] = {{"Aldo", 1, 1, 12}, {"Bex", 2, 2, 5}, {"Cora", 1, 2, 0}, {"Dunn", 2, 1, 0}};
  for (const auto& fight : fights) {
    auto& record = *reply.add_records();
    record.set_roleid(1);
    record.set_rolename(fight.name);
    record.set_level(20);
    record.set_leader(10002);
    record.set_method(fight.method);
    record.set_result(fight.result);
    record.set_timestamp(kNow - 30);
    record.set_rankchg(fight.places);
    record.set_reportid(0);
  }
  arena().setPKRecords(reply);
  game_.views().showPanel(PanelType::ArenaPKRecord);
  game_.wait(0.5f);
  receive(eMessageArena_PKRecords_S);
  game_.wait(0.5f);
  const auto cells = game_.findEvery<ArenaPKRecordCell>();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(game_.text("text_name", cells[0]), "Dunn");
  EXPECT_EQ(game_.text("text_name", cells[3]), "Aldo");
  EXPECT_EQ(game_.text("text_time", cells[0]), "1min ago") << "at least a minute";
  EXPECT_FALSE(game_.find("arrow_up", cells[0])) << "a defence held moves nothing";
  EXPECT_FALSE(game_.find("arrow_up", cells[1])) << "an attack lost moves nothing";
  EXPECT_EQ(game_.text("text_change_value", cells[2]), "5") << "a defence lost";
  EXPECT_EQ(game_.text("text_change_value", cells[3]), "12") << "an attack won";

  // Filled again in another order, a cell that showed places lost in red shows places won in the layout's colour.
  const Color won = game_.find<lumo::Label>("text_change_value", cells[3])->getTextColor();
  msg::arena::MessageGetPKRecordsResponse shuffled;
  for (const int index : {1, 0, 2, 3}) *shuffled.add_records() = reply.records(index);
  arena().setPKRecords(shuffled);
  receive(eMessageArena_PKRecords_S);
  game_.wait(0.5f);
  const auto again = game_.findEvery<ArenaPKRecordCell>();
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(game_.text("text_name", again[2]), "Aldo");
  EXPECT_EQ(game_.text("text_change_value", again[2]), "12");
  EXPECT_TRUE(game_.find<lumo::Label>("text_change_value", again[2])->getTextColor() == won);
  EXPECT_FALSE(game_.find<lumo::Label>("text_change_value", again[3])->getTextColor() == won) << "Bex's loss";
}

TEST_F(ArenaScreens, TheScenesQueueShowsOnePopupAtATimeAndStopsWhenEmpty) {
  stand(1, 0, 0);
  arena().setRetLeftData({42, 150, "Aren", 10002, 50});
  arena().setRetRightData({150, 42, "Tamsin", 10003, 30});
  arena().pushPanel(ArenaInfo::PanelType::FightResult);
  arena().pushPanel(ArenaInfo::PanelType::DanReward);
  auto* scene = dynamic_cast<ArenaScene*>(game_.views().showScene(SceneType::Arena));
  ASSERT_NE(scene, nullptr);
  game_.wait(0.3f);
  ASSERT_EQ(game_.findEvery<ArenaBattleResult>().size(), 1u);
  EXPECT_TRUE(game_.findEvery<ArenaUpgradePrizePanel>().empty()) << "never side by side";
  game_.wait(0.2f);
  game_.tap("box_win");
  game_.wait(0.2f);
  EXPECT_EQ(game_.findEvery<ArenaBattleResult>().size(), 1u) << "the cards are still on their way";
  game_.wait(0.6f);
  EXPECT_EQ(game_.text("role_rank_1"), "12") << "within the Gold group";
  game_.tap("box_win");
  game_.wait(0.5f);
  EXPECT_TRUE(game_.findEvery<ArenaBattleResult>().empty());
  EXPECT_EQ(game_.findEvery<ArenaUpgradePrizePanel>().size(), 1u);
  EXPECT_FALSE(arena().isShowPanel());

  // With the queue empty the scene looks no more: what is queued later waits for the next arena.
  game_.wait(1);
  ASSERT_TRUE(game_.waitFor("btn_ok"));
  game_.tap("btn_ok");
  game_.wait(0.5f);
  arena().pushPanel(ArenaInfo::PanelType::DanReward);
  game_.wait(1);
  EXPECT_TRUE(game_.findEvery<ArenaUpgradePrizePanel>().empty());
  EXPECT_TRUE(arena().isShowPanel());
  arena().popPanel();
}

}  // namespace
}  // namespace velmora
