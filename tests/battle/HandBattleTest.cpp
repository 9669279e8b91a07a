// Two small duels, followed blow by blow from the rules, with every amount and the streams' states at the end.
//
// The draws are those of the streams from their seeds (state × 16807 mod 2^31 − 1, then mod 10000):
//   seed 1:  6807 5249   73 3658      seed 3:  421 5747 2925
//   seed 6:   842 1494 5850 4654      seed 7: 7649 6743 2276 4665 1569
//   seed 10: 8070 8843 5201 1992

#include <gmock/gmock.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"

#include "Classes/battle/BattleLog.h"
#include "engine/platform/Settings.h"
#include "tests/battle/Groups.h"
#include "tests/model/Tables.h"
#include "tests/support/Folders.h"

namespace {

using namespace velmora;
using testing::ElementsAre;
using testing::Pair;

constexpr uint32_t kOwn1 = 0x10001;
constexpr uint32_t kOwn2 = 0x10002;
constexpr uint32_t kOwn3 = 0x10003;
constexpr uint32_t kEnemy1 = 0x20001;

/// The states that the streams have reached after n draws from a seed.
uint32_t stateAfter(uint32_t seed, int draws) {
  uint64_t state = seed;
  while (draws-- > 0) state = state * 16807 % 0x7fffffff;
  return static_cast<uint32_t>(state);
}

class HandBattle : public test::TablesTest {
 protected:
  HandBattle() {
    options("maxsp=100 attackparameter=1 counterparameter=0.5");
    table("AreaZone", {"zone_id=999999 wave=1 name=Arena"});
    table("Role", {"id=10 attack_skill=1 sex=1", "id=20 attack_skill=1 sex=2", "id=11 attack_skill=1",
                   "id=12 attack_skill=1", "id=13 attack_skill=1"});
    // The normal blow: attack against defence, at one target.
    table("Skill", {"id=1 classify=101 target=1 target_type=1 type_param1=1 coefficient1=1"});
    // A spell that leaves its target floating and burning.
    table("Skill", {"id=11 type=1 anger=50 classify=101 target=1 target_type=1 type_param1=1 constant1=10 "
                    "coefficient1=1.5 follow_type=1 follow_param2=10000 buff_id=100 buff_param2=10000"});
    // Pursuits: the first follows a float and leaves a fall, the second follows the fall.
    table("Skill", {"id=12 type=2 follow_condition=1 follow_type=2 follow_param2=10000 classify=101 target=1 "
                    "target_type=1 type_param1=1 coefficient1=1"});
    table("Skill",
          {"id=13 type=2 follow_condition=2 classify=101 target=1 target_type=1 type_param1=1 coefficient1=1"});
    // A passive that shields its bearer before the first round, with a tenth of its hit points.
    table("Skill", {"id=30 type=3 trigger_type=29 subskill_id=31 trigger_param2=10000",
                    "id=31 classify=202 target=4 target_type=1 type_param1=1 coefficient1=0.1"});
    table("SkillStatus", {"status_id=100 type=2 round=2 effect1=101 effect1_coefficient1=0.5"});
  }

  BattleEntry duel(std::array<uint32_t, 6> seeds) {
    own.set_firstshot(10);
    other.set_firstshot(5);
    return {.type = EnumBattleType::Arena, .zoneId = 999999, .seeds = seeds, .own = &own, .other = &other};
  }

  BattleRole& role(uint32_t id) const { return *battle.getDS()->getRole(id); }
  const BattleAtk& attack(size_t index) const { return *battle.getDS()->getAttacks().at(index); }

  msg::battle::CombatGroup own;
  msg::battle::CombatGroup other;
  BattleSimulation battle;
};

// A (own, faster) and B trade normal blows. Hit chances 5000 against no dodge; A's critical chance 3000 with a
// multiple of 10000; B's counter chance 3000; A's counter chance 0, which counts as 1000.
// Each blow is 80: (120 − 1 × 40) for A and (100 − 1 × 20) for B. A critical adds 80 × (1 + 0.5) = 120.
// Round 1: A misses (hit 7649), B misses (6743). Each blow gives both sides 25 sp, hit or missed.
// Round 2: A hits (2276) critically (crit 842) for 200, B at 80; B counters (counter 421) for 80 × 0.5 = 40, A at 460.
//          B hits (4665), not critically (1494 > 1000), A at 380; A does not counter (5747 > 1000).
// Round 3: A hits (1569), not critically (5850), for 80: B's result is 0, so the blow is final and draws no counter.
TEST_F(HandBattle, NormalBlowsMissHitCriticallyAndDrawACounter) {
  test::addSoldier(own, 10, 1,
                   {.maxhp = 500, .attack = 120, .defence = 20, .hit = 5000, .crit = 3000, .critMultiple = 10000});
  test::addSoldier(other, 20, 1, {.maxhp = 280, .attack = 100, .defence = 40, .hit = 5000, .counter = 3000});
  ASSERT_TRUE(battle.load(duel({7, 6, 3, 1, 1, 1})));
  ASSERT_TRUE(battle.runToEnd());

  ASSERT_EQ(battle.getDS()->getAttacks().size(), 6u);
  struct Blow {
    uint32_t attacker;
    ActionType type;
    bool hit;
    bool crit;
    int origin;
    int damage;
    bool counter;
  };
  const Blow blows[] = {
      {kOwn1, ActionType::Normal, false, false, 0, 0, false},
      {kEnemy1, ActionType::Normal, false, false, 0, 0, false},
      {kOwn1, ActionType::Normal, true, true, 80, 200, true},
      {kEnemy1, ActionType::Counter, true, false, 40, 40, false},
      {kEnemy1, ActionType::Normal, true, false, 80, 80, false},
      {kOwn1, ActionType::Normal, true, false, 80, 80, false},
  };
  for (size_t index = 0; index < std::size(blows); ++index) {
    SCOPED_TRACE(index);
    const Blow& blow = blows[index];
    const BattleAtk& made = attack(index);
    const BattleRole* target = made.getMainBeenAtker();
    EXPECT_EQ(made.getAtker()->getID(), blow.attacker);
    EXPECT_EQ(made.getType(), blow.type);
    EXPECT_EQ(made.getHit(target), blow.hit);
    EXPECT_EQ(made.getCrit(target), blow.crit);
    EXPECT_EQ(made.getOriginDamage(target), blow.origin);
    EXPECT_EQ(made.getDamage(target), blow.damage);
    EXPECT_EQ(made.getCounter(), blow.counter);
    EXPECT_EQ(made.getFinal(), index == 5);
  }

  EXPECT_EQ(role(kOwn1).getHp(), 380);
  EXPECT_EQ(role(kEnemy1).getHp(), 0);
  EXPECT_EQ(role(kOwn1).getSp(), 100);
  EXPECT_EQ(role(kEnemy1).getSp(), 100);
  EXPECT_EQ(battle.getResult(), EnumBattleResult::Win);
  EXPECT_EQ(battle.calcResultStar(), 3u);
  EXPECT_EQ(battle.getTotalRound(), 3u);
  EXPECT_EQ(battle.getActionIndex(), 5u);
  EXPECT_TRUE(battle.getOrders().empty());

  const auto& streams = battle.getStreams();
  EXPECT_EQ(streams[0].getState(), stateAfter(7, 5));  // five hit draws: every normal blow
  EXPECT_EQ(streams[1].getState(), stateAfter(6, 3));  // the three blows that hit; the counter draws none
  EXPECT_EQ(streams[2].getState(), stateAfter(3, 2));  // not on the final blow
  EXPECT_EQ(streams[3].getState(), 1u);
  EXPECT_EQ(streams[4].getState(), 1u);
  EXPECT_EQ(streams[5].getState(), 1u);
  EXPECT_EQ(streams[0].getState(), 1566311569u);
}

// Three heroes against one enemy E (700 hp, defence 100) who shields itself before the first round.
// Pre-battle: E's passive (kind 29) draws its sub-skill (sub-skill stream, certain): a shield of 700 × 0.1 = 70.
// Round 1, before any regular action, P1's spell (queued when the wave opened, with 50 sp for a cost of 50):
//   origin 300 − 100 = 200, value 10 + 200 × 1.5 = 310, not critical (8070); the shield takes 70 and goes: 240, E 460.
//   The buff draw (skill stream) lands status 100 with 200 × 0.5 = 100, valued on P1's normal blow of 200.
//   The pursue draw leaves E floating; P2 follows a float, P3 the fall that P2 leaves: the chain is P2, P3.
// P2 pursues: 200 − 100 = 100 (crit 8843 no), E 360; its pursue draw sets a fall, as P3 is still queued.
// P3 pursues: 250 − 100 = 150 (crit 5201 no), E 210; its skill leaves nothing, so no draw.
// P1's normal blow: hit (certain), 200 (crit 1992 no), E 10; E's counter draw fails (6807 > 1000).
// E's turn: the burn takes 100, E at 0, and it falls at its own action without striking.
TEST_F(HandBattle, ASpellBreaksAShieldLandsABurnAndOpensAPursuitChain) {
  test::addSoldier(own, 11, 1, {.maxhp = 600, .attack = 300, .defence = 50, .hit = 10000, .sp = 50}, {{11, 1}});
  test::addSoldier(own, 12, 2, {.maxhp = 600, .attack = 200, .defence = 50, .hit = 10000}, {{12, 1}});
  test::addSoldier(own, 13, 3, {.maxhp = 600, .attack = 250, .defence = 50, .hit = 10000}, {{13, 1}});
  test::addSoldier(other, 20, 1, {.maxhp = 700, .attack = 150, .defence = 100, .hit = 10000}, {{30, 1}});
  ASSERT_TRUE(battle.load(duel({1, 10, 1, 1, 1, 1})));
  ASSERT_TRUE(battle.runToEnd());

  ASSERT_EQ(battle.getDS()->getAttacks().size(), 5u);
  const BattleRole& enemy = role(kEnemy1);

  const BattleAtk& shield = attack(0);
  EXPECT_EQ(shield.getType(), ActionType::SubSkill);
  EXPECT_EQ(shield.getEffectKind(), EffectKind::Shield);
  EXPECT_EQ(shield.getDamage(kEnemy1), 70);

  const BattleAtk& spell = attack(1);
  EXPECT_EQ(spell.getType(), ActionType::Spell);
  EXPECT_EQ(spell.getOriginDamage(kEnemy1), 310);
  EXPECT_EQ(spell.getDamage(kEnemy1), 240);
  EXPECT_EQ(spell.getDamageFix(kEnemy1), 70);
  EXPECT_EQ(spell.getAbsorbSklCId(), 31);
  EXPECT_EQ(spell.getPurStatus(), PursueStatus::Float);
  EXPECT_THAT(spell.getPursueChain(), ElementsAre(&role(kOwn2), &role(kOwn3)));
  ASSERT_NE(spell.getBuff(kEnemy1), nullptr);
  const BattleBuff& burn = *spell.getBuff(kEnemy1)->front();
  EXPECT_EQ(burn.getBuffCfgId(), 100u);
  EXPECT_EQ(burn.getEffectValue(1), -100);

  EXPECT_EQ(attack(2).getAtker(), &role(kOwn2));
  EXPECT_EQ(attack(2).getType(), ActionType::Pursue);
  EXPECT_EQ(attack(2).getDamage(kEnemy1), 100);
  EXPECT_EQ(attack(2).getPurStatus(), PursueStatus::Falling);
  EXPECT_TRUE(attack(2).getPursueChain().empty());
  EXPECT_EQ(attack(3).getAtker(), &role(kOwn3));
  EXPECT_EQ(attack(3).getDamage(kEnemy1), 150);
  EXPECT_EQ(attack(3).getPurStatus(), PursueStatus::None);
  EXPECT_EQ(attack(4).getType(), ActionType::Normal);
  EXPECT_EQ(attack(4).getDamage(kEnemy1), 200);
  EXPECT_FALSE(attack(4).getCounter());

  EXPECT_EQ(enemy.getHp(), 0);
  EXPECT_EQ(enemy.getAbsorbDamage(), 0);
  EXPECT_EQ(enemy.getSp(), 25);
  EXPECT_EQ(role(kOwn1).getSp(), 25);
  EXPECT_EQ(role(kOwn1).getHp(), 600);
  EXPECT_EQ(battle.getResult(), EnumBattleResult::Win);
  EXPECT_EQ(battle.getActionIndex(), 2u);
  EXPECT_THAT(battle.getOrders(), ElementsAre(Pair(0u, ElementsAre(kOwn1))));

  const auto& streams = battle.getStreams();
  EXPECT_EQ(streams[0].getState(), stateAfter(1, 1));   // P1's normal blow
  EXPECT_EQ(streams[1].getState(), stateAfter(10, 4));  // spell, two pursuits, normal blow
  EXPECT_EQ(streams[2].getState(), stateAfter(1, 1));   // the normal blow's counter
  EXPECT_EQ(streams[3].getState(), stateAfter(1, 3));   // burn, float, fall
  EXPECT_EQ(streams[4].getState(), stateAfter(1, 1));   // the shield
  EXPECT_EQ(streams[5].getState(), 1u);
  EXPECT_EQ(streams[1].getState(), 1259501992u);
  EXPECT_EQ(streams[3].getState(), 1622650073u);
}

// Blows of exactly 1 (no attack against no defence; a critical adds 1 × 0.5, which is nothing), and display rows whose
// distances differ, so that nobody counters. A, faster, strikes B once a round; the 21st round still has its first
// action, and the battle is lost at the step after it unless that blow was the last one needed.
TEST_F(HandBattle, TheFirstActionOfTheRoundBeyondTheLimitStillCounts) {
  table("Roledisplay", {"id=1 atk_distance=1", "id=2 atk_distance=2"});
  table("Skill", {"id=1 classify=101 target=1 target_type=1 type_param1=1 coefficient1=1 roledisplay=1"});
  table("Role", {"id=10 attack_skill=1 roledisplay=1", "id=20 attack_skill=1 roledisplay=2"});
  for (const auto& [enemyHp, result] : {std::pair{21U, EnumBattleResult::Win}, {22U, EnumBattleResult::Lose}}) {
    SCOPED_TRACE(enemyHp);
    own.Clear();
    other.Clear();
    test::addSoldier(own, 10, 1, {.maxhp = 1000, .hit = 10000});
    test::addSoldier(other, 20, 1, {.maxhp = enemyHp, .hit = 10000});
    BattleSimulation fought;
    ASSERT_TRUE(fought.load(duel({1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(fought.runToEnd());
    EXPECT_EQ(fought.getResult(), result);
    EXPECT_EQ(fought.getTotalRound(), 21u);
    EXPECT_EQ(fought.getActionIndex(), 41u);
    EXPECT_EQ(fought.getDS()->getRole(kEnemy1)->getHp(), enemyHp - 21);
    EXPECT_EQ(fought.getDS()->getRole(kOwn1)->getHp(), 980);
    EXPECT_EQ(fought.calcResultStar(), 3u);
  }
}

// Blows shown in four pieces: the pieces come from a stream of their own, so that the same seeds split them the same
// way, and the six streams draw as they would for blows of one piece.
TEST_F(HandBattle, SplitBlowsArePiecedTheSameWayFromTheSameSeedsAndLeaveTheStreamsAlone) {
  table("Skill", {"id=1 classify=101 target=1 target_type=1 type_param1=1 coefficient1=1 roledisplay=1"});
  table("Role", {"id=10 attack_skill=1 roledisplay=1", "id=20 attack_skill=1 roledisplay=1"});
  const auto fight = [this](int pieces, BattleSimulation& fought) {
    table("Roledisplay", {"id=1 atk_distance=1 atk_cnt=" + std::to_string(pieces)});
    own.Clear();
    other.Clear();
    test::addSoldier(own, 10, 1, {.maxhp = 5000, .attack = 900, .hit = 10000});
    test::addSoldier(other, 20, 1, {.maxhp = 5000, .attack = 700, .hit = 10000});
    fought.setWatched(true);  // the pieces are made for a battle that is shown
    ASSERT_TRUE(fought.load(duel({1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(fought.runToEnd());
  };
  BattleSimulation first;
  BattleSimulation again;
  BattleSimulation whole;
  fight(4, first);
  fight(4, again);
  fight(1, whole);

  const auto& attacks = first.getDS()->getAttacks();
  ASSERT_EQ(attacks.size(), again.getDS()->getAttacks().size());
  size_t split = 0;
  for (size_t i = 0; i < attacks.size(); ++i) {
    const BattleAtk& made = *attacks[i];
    for (const BattleRole* target : made.getBeenAtkers()) {
      const std::vector<int>* pieces = made.getDamageList(target);
      const std::vector<int>* replayed = again.getDS()->getAttacks()[i]->getDamageList(target);
      ASSERT_EQ(pieces == nullptr, replayed == nullptr) << i;
      if (!pieces) continue;
      EXPECT_EQ(*pieces, *replayed) << i;
      if (pieces->size() < 2 || made.getDamage(target) < 8) continue;
      ++split;
      EXPECT_EQ(std::accumulate(pieces->begin(), pieces->end(), 0), made.getDamage(target)) << i;
    }
  }
  EXPECT_GT(split, 0u);
  for (size_t stream = 0; stream < 6; ++stream) {
    EXPECT_EQ(first.getStreams()[stream].getState(), whole.getStreams()[stream].getState()) << stream;
  }
  EXPECT_EQ(first.getResult(), whole.getResult());
}

// The side that opens the rounds has nobody who may act (beyond the sixth place), and a spell that finds no target
// is cast automatically: the battle goes on all the same, with the other side acting and the spell unrecorded.
TEST_F(HandBattle, NeitherAnIdleOpeningSideNorASpellWithoutTargetsStallsTheBattle) {
  table("Skill", {"id=40 type=1 anger=10 classify=101 target=1 target_type=1 type_param1=9 coefficient1=1"});
  test::addSoldier(own, 10, 7, {.maxhp = 300, .attack = 50, .hit = 10000, .sp = 100}, {{40, 1}});
  test::addSoldier(other, 20, 1, {.maxhp = 300, .attack = 100, .hit = 10000, .sp = 100}, {{40, 1}});
  ASSERT_TRUE(battle.load(duel({1, 2, 3, 4, 5, 6})));
  ASSERT_TRUE(battle.runToEnd());
  EXPECT_EQ(battle.getResult(), EnumBattleResult::Lose);
  EXPECT_TRUE(battle.getOrders().empty());
  // Beyond the sixth place A only strikes back.
  for (const auto& made : battle.getDS()->getAttacks()) {
    if (made->getAtker()->getID() == kOwn1) {
      EXPECT_EQ(made->getType(), ActionType::Counter);
    }
  }
  EXPECT_EQ(role(kOwn1).getSp(), 100);
}

TEST_F(HandBattle, AFirstWaveOpensWithItsRecordsInOrder) {
  using enum EnumDisplayType;
  test::addSoldier(own, 10, 1, {.maxhp = 500, .attack = 120});
  test::addSoldier(other, 20, 1, {.maxhp = 280, .attack = 100});
  for (const int zoneBuffer : {0, 100}) {
    SCOPED_TRACE(zoneBuffer);
    table("AreaZone", {"zone_id=999999 wave=1 name=Arena zone_buffer=" + std::to_string(zoneBuffer)});
    BattleSimulation watched;
    watched.setWatched(true);
    ASSERT_TRUE(watched.load(duel({1, 2, 3, 4, 5, 6})));
    watched.start();

    std::vector<EnumDisplayType> types;
    for (const DisplayData& record : watched.getDS()->getDisplayQueue()) types.push_back(record.type);
    std::vector expected{Round, FramesReset, Wave, BothSidesEnter, AllBuffIcons, OwnFrames, Round};
    if (zoneBuffer != 0) expected.insert(expected.begin() + 5, ZoneBuff);
    EXPECT_EQ(types, expected);
    const DisplayData& wave = watched.getDS()->getDisplayQueue().at(2);
    EXPECT_EQ(wave.params, (std::vector{0, 0}));
    EXPECT_EQ(wave.text, "Arena");
  }
}

std::string contentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The first duel again, with the debug log on: every round, every blow with its rolls, and a line for each hit.
TEST_F(HandBattle, TheDebugLogIsWrittenWhenSwitchedOnAndGrowsNotWhenOff) {
  const test::TempFolder folder;
  engine::Settings& settings = engine::Settings::getInstance();
  settings.setString("battleLogDir", folder.path().string());
  BattleLog& log = *BattleLog::getInstance();
  const auto fight = [this, &log] {
    test::addSoldier(own, 10, 1,
                     {.maxhp = 500, .attack = 120, .defence = 20, .hit = 5000, .crit = 3000, .critMultiple = 10000});
    test::addSoldier(other, 20, 1, {.maxhp = 280, .attack = 100, .defence = 40, .hit = 5000, .counter = 3000});
    BattleSimulation duelled;
    duelled.setLog(&log);
    ASSERT_TRUE(duelled.load(duel({7, 6, 3, 1, 1, 1})));
    ASSERT_TRUE(duelled.runToEnd());
    log.saveLog(duelled.getWave());
    log.savePureLog();
    own.Clear();
    other.Clear();
  };

  settings.setBool("battleLog", false);
  fight();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

  settings.setBool("battleLog", true);
  log.saveLog(0);
  log.savePureLog();
  EXPECT_EQ(contentOf(folder / "battle_0.txt"), "");
  EXPECT_EQ(contentOf(folder / "battle_pure_.txt"), "");

  fight();
  settings.remove("battleLog");
  settings.remove("battleLogDir");

  const std::string full = contentOf(folder / "battle_0.txt");
  for (const char* line :
       {"**第1回合**\n", "**第3回合**\n", "   | 攻击类型: 普通攻击\n", "   | 攻击类型: 反击\n",
        "   | 攻击者: {65537, , 我}\n", "   | 伤害值: 最终伤害:200 原始伤害:80 吸收伤害:0\n", "   | 是否命中: 0\n",
        "   | 是否暴击: 1\n", "   | 是否反击: 1\n", "   | 是否追击: 无\n", "     | 命中随机数: 1566311569\n",
        "     | 暴击随机数: 1145965850\n", "     | 反击随机数: 847425747\n",
        "   | 血量: 380/500, 怒气: 100/0, 普攻: 120/120, 普防: 20/20\n"}) {
    EXPECT_NE(full.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(contentOf(folder / "battle_pure_.txt"),
            "[Effect#1|1] : 65537@10 -> 131073@20 : 200, 80, 75 .\n"
            "[Effect#1|1] : 131073@20 -> 65537@10 : 40, 460, 75 .\n"
            "[Effect#1|1] : 131073@20 -> 65537@10 : 80, 380, 100 .\n"
            "[Effect#1|1] : 65537@10 -> 131073@20 : 80, 0, 100 .\n");
}

}  // namespace
