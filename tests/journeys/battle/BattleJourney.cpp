// Story battles by real touches, against the stand-in server; the entry is answered as the server would.
#include <gmock/gmock.h>

#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleSetPanel.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

class BattleJourney : public testing::Test, protected test::Journey {
 protected:
  static constexpr uint32_t kThreeWaves = 205;

  /// The player's own formation, as the server describes it.
  static msg::battle::MessageIntoLevelsResponse entryReply(uint32_t zoneId) {
    msg::battle::MessageIntoLevelsResponse reply;
    reply.set_level(zoneId);
    reply.set_seed1(101);
    reply.set_seed2(2002);
    reply.set_seed3(30003);
    reply.set_seed4(400004);
    reply.set_seed5(5000005);
    reply.set_seed6(60000006);
    msg::battle::CombatGroup& group = *reply.mutable_group();
    group.set_level(player().getLv());
    group.set_firstshot(900);
    const HeroInfo& owned = heroes();
    uint32_t position = 0;
    for (const uint32_t heroId : owned.getFormation()) {
      ++position;
      const HeroVO* hero = owned.findHeroByID(heroId);
      if (!hero) continue;
      auto& soldier = *group.add_soldiers();
      soldier.set_id(hero->getHeroId());
      soldier.set_position(position);
      soldier.set_level(hero->getLevel());
      soldier.set_star(hero->getStars());
      soldier.set_quality(static_cast<uint32_t>(hero->getQuality()));
      const auto value = [hero](AttributeEnum id) { return static_cast<uint32_t>(hero->totalAttribute.getValue(id)); };
      auto& factor = *soldier.mutable_factor();
      using enum AttributeEnum;
      factor.set_maxhp(value(MaxHP));
      factor.set_attack(value(Attack));
      factor.set_defence(value(Defence));
      factor.set_hitchance(value(HitChance));
      factor.set_dodgechance(value(DodgeChance));
      factor.set_critchance(value(CritChance));
      factor.set_toughchance(value(ToughChance));
      factor.set_counterchance(value(CounterChance));
      factor.set_critmultiple(value(CritMultiple));
      factor.set_counterdamage(value(CounterDamage));
      factor.set_rawsp(value(RawSP));
      if (const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(hero->getHeroId()))) {
        for (const int skill : row->getSpelllist()) {
          const uint32_t level = HeroInfo::getSkillLevel(static_cast<uint32_t>(skill), heroId);
          if (level == 0) continue;
          auto& spell = *soldier.add_spells();
          spell.set_id(static_cast<uint32_t>(skill));
          spell.set_level(level);
        }
      }
    }
    return reply;
  }

  /// From the level panel's fight button to the field.
  BattleScene* fight(uint32_t zoneId = kThreeWaves) {
    open(PanelType::Level, engine::Value(static_cast<int>(zoneId)));
    waitFor("btn_fight");
    wait(0.3F);
    tap("btn_fight");
    waitUntil([this] { return server().countRequests(eMessageBattle_IntoLevels_C) == 1; });
    server().push(entryReply(zoneId));
    BattleScene* scene = nullptr;
    EXPECT_TRUE(waitUntil([&] {
      scene = dynamic_cast<BattleScene*>(views().getRunningScene());
      return scene && scene->getUI();
    }));
    return scene;
  }

  std::vector<msg::battle::MessageBattleResultRequest> results() {
    return server().requests<msg::battle::MessageBattleResultRequest>();
  }
};

TEST_F(BattleJourney, QuittingFromThePausePanelReportsAnEscapeAndLeavesTheMenusAtNormalSpeed) {
  enterAs();
  BattleScene* scene = fight();
  ASSERT_NE(scene, nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  ASSERT_TRUE(waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }));
  tap("btnSpeed1");
  EXPECT_TRUE(shows("btnSpeed2"));
  EXPECT_GT(engine::director().getTimeScale(), 1);
  wait(1);

  tap("btnPause");
  ASSERT_TRUE(waitFor("btnResume"));
  const uint32_t actions = battle->getActionIndex();
  wait(2);
  EXPECT_EQ(battle->getActionIndex(), actions) << "nothing moves while paused";
  shot("battle/pause_panel");

  tap("btnQuit");
  ASSERT_TRUE(waitFor("btn_agree"));
  shot("battle/retreat");
  tap("btn_disagree");
  wait(0.5F);
  EXPECT_TRUE(shows("btnResume")) << "staying goes back to the pause panel";
  EXPECT_EQ(battle->getActionIndex(), actions);

  tap("btnQuit");
  waitFor("btn_agree");
  tap("btn_agree");
  ASSERT_TRUE(waitUntil([this] { return !results().empty(); }));
  EXPECT_EQ(results().front().result(), msg::battle::eBattleResult_Escape);
  EXPECT_EQ(results().front().levelid(), kThreeWaves);
  EXPECT_EQ(results().front().orders_size(), 0);

  // The server's answer, or its refusal, leads out of the battle.
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr; }));
  wait(1);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  shot("battle/after_quit");
}

TEST_F(BattleJourney, ACutConnectionInMidBattlePausesAndThenLeavesWithoutAResult) {
  enterAs();
  ASSERT_NE(fight(), nullptr);
  BattleMgr* battle = BattleMgr::getInstance();
  ASSERT_TRUE(waitUntil([&] { return battle->getPhase() == BattleSimulation::Phase::Rounds; }));
  wait(1);
  server().forgetRequests();

  server().drop();
  ASSERT_TRUE(waitUntil([] { return BattleSetPanel::current() != nullptr; }));
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) == nullptr; }, 30));
  wait(1);
  EXPECT_TRUE(results().empty());
  EXPECT_EQ(BattleMgr::getInstance(), nullptr);
  EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  shot("battle/after_cut");
}

}  // namespace
}  // namespace velmora
