#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/modes/PveBattleMgr.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "tests/support/Game.h"

namespace velmora {

/// A story battle on the real scene, fed with the server's replies by hand: the game is not connected.
class BattleFixture : public testing::Test {
 protected:
  /// Three waves, a treasure box and no dialogue.
  static constexpr uint32_t kThreeWaves = 205;
  static constexpr std::array<uint32_t, 6> kSeeds{11, 222, 3333, 44444, 555555, 6666666};

  /// The game launched in a window of that size.
  explicit BattleFixture(engine::Size pixels = test::Stage::defaultSize()) : game_(pixels) {
    game_.launchBare();
    BattleMgr::clearCache();
    player().setLv(30);
    player().setVipLv(0);
  }
  /// Strong enough to win, weak enough to take a few rounds.
  static msg::battle::MessageIntoLevelsResponse entryReply(uint32_t zoneId, const std::array<uint32_t, 6>& seeds) {
    msg::battle::MessageIntoLevelsResponse reply;
    reply.set_level(zoneId);
    reply.set_seed1(seeds[0]);
    reply.set_seed2(seeds[1]);
    reply.set_seed3(seeds[2]);
    reply.set_seed4(seeds[3]);
    reply.set_seed5(seeds[4]);
    reply.set_seed6(seeds[5]);
    msg::battle::CombatGroup& group = *reply.mutable_group();
    group.set_roleid(1);
    group.set_rolename("Aren");
    group.set_leaderid(10001);
    group.set_level(30);
    group.set_firstshot(900);
    uint32_t position = 0;
    for (const uint32_t cid : {10001U, 20002U, 30001U, 10002U, 30005U}) {
      auto& soldier = *group.add_soldiers();
      soldier.set_id(cid);
      soldier.set_position(++position);
      soldier.set_level(30);
      soldier.set_star(2);
      soldier.set_quality(2);
      auto& factor = *soldier.mutable_factor();
      factor.set_maxhp(9000);
      factor.set_attack(900);
      factor.set_defence(120);
      factor.set_hitchance(9000);
      factor.set_critchance(1500);
      factor.set_critmultiple(15000);
      factor.set_counterchance(800);
      factor.set_counterdamage(5000);
      factor.set_rawsp(40);
      if (const RoleCfg* hero = cfgRow<RoleCfg>(static_cast<int>(cid))) {
        for (const int skill : hero->getSpelllist()) {
          auto& spell = *soldier.add_spells();
          spell.set_id(static_cast<uint32_t>(skill));
          spell.set_level(5);
        }
      }
    }
    return reply;
  }

  /// Asks for the battle as the level panel does, and answers in place of the server.
  PveBattleMgr* startStory(uint32_t zoneId = kThreeWaves, const std::array<uint32_t, 6>& seeds = kSeeds) {
    PveBattleMgr* battle = PveBattleMgr::getInstance();
    battle->startBattle(zoneId);
    CommData* data = CommData::create(eMessageBattle_IntoLevels_S);
    data->setUserData(std::make_shared<msg::battle::MessageIntoLevelsResponse>(entryReply(zoneId, seeds)));
    battle->onSocketData(data);
    return battle;
  }

  /// Steps until the battle scene has built its field.
  BattleScene* waitForField() {
    BattleScene* scene = nullptr;
    EXPECT_TRUE(game_.waitUntil([&] {
      scene = dynamic_cast<BattleScene*>(game_.views().getRunningScene());
      return scene && scene->getUI();
    }));
    return scene;
  }

  /// The server's confirmation of a won battle.
  void confirmWin(uint32_t grade) {
    msg::battle::MessageBattleResultResponse reply;
    reply.set_result(msg::battle::eBattleResult_Win);
    reply.set_grade(grade);
    lastBattle().proProtocolBattleResult(reply);
    if (BattleMgr* battle = BattleMgr::getInstance()) battle->onSocketData(CommData::create(eMessageBattle_Result_S));
  }

  test::Game game_;
};

}  // namespace velmora
