#include <gtest/gtest.h>
#include "Classes/battle/BattlePresenter.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "battle.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr uint32_t kFirstLevel = 101;

/// Battles fought by the real client against the real server, with nothing shown: the entry, the fight, the spells
/// reported and the server's replay of them.
class ReplayJourney : public testing::Test, protected test::Journey {
 protected:
  /// Into the town, where battles are then fought with no display.
  void enter() {
    enterAs(kVeteran);
    shown_ = BattlePresenter::setFactory(nullptr);
  }

  ~ReplayJourney() override {
    BattleMgr::destroy();
    step();
    BattlePresenter::setFactory(shown_);
  }

  static bool isConfirmed() {
    const BattleMgr* battle = BattleMgr::getInstance();
    return battle && battle->isResultShown();
  }

 private:
  BattlePresenter::Factory shown_ = nullptr;
};

TEST_F(ReplayJourney, AStoryLevelIsFoughtReportedAndTakenByTheServer) {
  enter();
  const uint32_t strength = server().balance(kVeteran, PropertyTypeEnum::Strength);
  PveBattleMgr::getInstance()->startBattle(kFirstLevel);
  ASSERT_TRUE(waitUntil(isConfirmed, 120));

  const BattleMgr& battle = *BattleMgr::getInstance();
  const auto confirmed = lastBattle().getBattleResult();
  EXPECT_EQ(static_cast<EnumBattleResult>(confirmed.result), battle.getResult());
  EXPECT_EQ(confirmed.grade, battle.calcResultStar());
  ASSERT_EQ(battle.getResult(), EnumBattleResult::Win);
  EXPECT_EQ(server().player(kVeteran).story().grades().at(kFirstLevel), confirmed.grade);
  EXPECT_LT(server().balance(kVeteran, PropertyTypeEnum::Strength), strength);

  // The spells went out as the battle keyed them.
  const auto reports = server().requests<msg::battle::MessageBattleResultRequest>();
  ASSERT_EQ(reports.size(), 1u);
  SpellOrders sent;
  for (const auto& order : reports[0].orders())
    sent[order.index()].assign(order.orderlist().begin(), order.orderlist().end());
  EXPECT_EQ(sent, battle.getOrders());
}

}  // namespace
}  // namespace velmora
