// The battle managers of the modes: which one is installed, what a start sets up, and a battle run frame by frame
// without a display.

#include <gtest/gtest.h>

#include "Classes/battle/BattlePresenter.h"
#include "Classes/battle/modes/GoldBallBattleMgr.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/battle/modes/TowerBattleMgr.h"
#include "Classes/battle/modes/WarriorBattleMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "tests/battle/Groups.h"
#include "tests/support/Game.h"

namespace {

using namespace velmora;
namespace battle = msg::battle;

/// With no display, whatever the game registers to show battles.
class Managers : public testing::Test {
 protected:
  // The factory is cleared after the launch, so that what the launch registers is cleared too, and
  // the former one is kept for the destructor.
  Managers() {
    game.launchBare();
    shown_ = BattlePresenter::setFactory(nullptr);
  }
  // The manager goes first and the game takes one more step while there is still no display; only
  // then is the factory put back. `game` itself is destroyed after this body, so it is still
  // usable here.
  ~Managers() override {
    BattleMgr::destroy();
    game.step();
    BattlePresenter::setFactory(shown_);
  }

  // Hands a reply straight to the manager, with no socket between. A null reply with an error code
  // stands for a refusal by the server, in which case the data carries no message.
  static void deliver(BattleMgr& manager, MsgID id, std::shared_ptr<google::protobuf::Message> reply, int error = 0) {
    CommData* data = CommData::create(id, error);
    if (reply) data->setUserData(CommData::MessagePtr(std::move(reply)));
    manager.onSocketData(data);
  }

  test::Game game;
  BattlePresenter::Factory shown_ = nullptr;
};

// A mode's `getInstance` replaces a manager of another class, so `gold` must not be used once the
// warrior manager has been asked for. `typeid` compares the exact class, where a `dynamic_cast`
// would accept a subclass as well.
TEST_F(Managers, EachModeKeepsOnlyAManagerOfItsVeryClass) {
  GoldBallBattleMgr* gold = GoldBallBattleMgr::getInstance();
  EXPECT_EQ(GoldBallBattleMgr::getInstance(), gold);
  WarriorBattleMgr* warrior = WarriorBattleMgr::getInstance();
  EXPECT_EQ(typeid(*warrior), typeid(WarriorBattleMgr));
  EXPECT_EQ(BattleMgr::getInstance(), warrior);
  EXPECT_EQ(WarriorBattleMgr::getInstance(), warrior);
}

// The time scale belongs to the director and outlives the manager, so without the reset the rest
// of the game would go on at a quarter of its pace. `BattleMgr::getInstance` then returns null,
// whereas that of a mode creates a manager.
TEST_F(Managers, DestroyPutsTimeBackToItsPace) {
  PveBattleMgr::getInstance()->setEffectSpeed(0.25F);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 0.25F);
  BattleMgr::destroy();
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1.0F);
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
}

TEST_F(Managers, AZoneWithoutARowIsRefusedWithAToast) {
  PveBattleMgr* story = PveBattleMgr::getInstance();
  story->startBattle(4242);
  EXPECT_EQ(story->getZoneCfg(), nullptr);
  EXPECT_TRUE(game.waitForText("This battle cannot be started"));
}

// A refused rob on the reused manager leaves none of its flags to the next floor, which fights the floor's monsters.
TEST_F(Managers, AFloorAfterARefusedRobFightsTheFloorsMonstersToTheEnd) {
  TowerBattleMgr* tower = TowerBattleMgr::getInstance();
  tower->startTowerRobBattle(1, 1, "Eve");
  EXPECT_TRUE(tower->isAutoLocked());
  deliver(*tower, eMessageBattle_StartTowerRob_C, nullptr, battle::eErrorcodeBattle_TowerRobInCD);

  // This is still the manager that was just refused a rob, so the checks that follow see whatever
  // that attempt left behind.
  tower->startTowerBattle(1, 50001);
  EXPECT_FALSE(tower->isAutoLocked());
  EXPECT_FALSE(tower->isAutoFight());
  EXPECT_EQ(tower->getWaveCount(), cfgRow<AreaZoneCfg>(50001)->getWave());

  // The start only prepares the battle; the seeds and the player's group arrive with this reply.
  // It names no enemy group, so the enemies counted below must come from the floor.
  auto reply = std::make_shared<battle::MessageEnterTowerLevelResponse>();
  reply->set_floor(1);
  reply->set_level(50001);
  reply->set_seed1(11);
  reply->set_seed2(12);
  reply->set_seed3(13);
  reply->set_seed4(14);
  reply->set_seed5(15);
  reply->set_seed6(16);
  reply->mutable_group()->set_firstshot(1000);
  test::addSoldier(*reply->mutable_group(), 10001, 2, {.maxhp = 50'000, .attack = 5000, .defence = 500, .hit = 9000});
  deliver(*tower, eMessageBattle_EnterTowerLevel_S, reply);

  EXPECT_TRUE(game.waitUntil([tower] { return tower->isDecided(); }, 60));
  EXPECT_EQ(tower->getResult(), EnumBattleResult::Win);
  EXPECT_GT(tower->getDS()->getEnemyCount(), 0u);
  // The wave index starts at 0, so the last wave of the floor is one less than the count.
  EXPECT_EQ(tower->getWave() + 1, tower->getWaveCount());
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1.0F);
}

}  // namespace
