// Whom a skill strikes, by its shape or by a ranking, and in which order.

#include <gmock/gmock.h>

#include "Classes/battle/rules/GenerateEnemyUtil.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "tests/battle/Groups.h"
#include "tests/model/Tables.h"

namespace {

using namespace velmora;
using testing::ElementsAreArray;

// The skills, by the `type_param1` of their shape.
enum Skill { kSingle = 1, kFrontRow, kBackRow, kColumn, kAll, kThreeAtRandom, kLowestHpShare, kUnranked, kNoShape };

// The tables are written here as text rows, so the tests need no built assets. Each skill's id
// equals its `Skill` enumerator, which lets `aim` look up the row by the enumerator itself.
class Targets : public test::TablesTest {
 protected:
  Targets() {
    options("maxsp=100 attackparameter=1 counterparameter=0.5");
    table("AreaZone", {"zone_id=999999 wave=1"});
    table("Role", {"id=10 attack_skill=1"});
    std::vector<std::string> skills;
    for (int shape = kSingle; shape <= kAll; ++shape) {
      skills.push_back("id=" + std::to_string(shape) +
                       " classify=101 target=1 target_type=1 type_param1=" + std::to_string(shape));
    }
    // Here `type_param2` is the number of picks, three. Skills 7 and 8 have `target_type` 2, which
    // selects by a ranking instead of a shape; the ranking of 8 and the shape of 9 are ones that
    // the rules do not know.
    skills.push_back("id=6 classify=101 target=1 target_type=1 type_param1=6 type_param2=3");
    skills.push_back("id=7 classify=101 target=1 target_type=2 type_param1=1 type_param2=0");
    skills.push_back("id=8 classify=101 target=1 target_type=2 type_param1=5 type_param2=1");
    skills.push_back("id=9 classify=101 target=1 target_type=1 type_param1=9");
    table("Skill", skills);
  }

  /// The slots that the skill strikes, in order, from an attacker on `slot`.
  std::vector<int> aim(int slot, const std::vector<int>& enemies, Skill skill) {
    // A test may call this repeatedly, so both groups are emptied before they are filled. The
    // battle stays in the fixture afterwards, for tests that look at its streams or change its
    // roles.
    own = {};
    other = {};
    test::addSoldier(own, 10, slot, {.maxhp = 100});
    for (const int enemy : enemies) test::addSoldier(other, 10, enemy, {.maxhp = 100});
    battle = std::make_unique<BattleSimulation>();
    EXPECT_TRUE(battle->load(
        {.type = EnumBattleType::Arena, .zoneId = 999999, .seeds = {1, 1, 1, 1, 1, 5}, .own = &own, .other = &other}));
    // Role numbers follow the order in which soldiers were added, not their slots, so the only
    // attacker is number 1 wherever it stands.
    BattleRole* attacker = battle->getDS()->getRole(BattleDS::createRoleId(BattleSide::Own, 1));
    RoleList targets;
    GenerateEnemyUtil::getBeenAtkers(attacker, cfgRow<SkillCfg>(skill), targets, {});
    std::vector<int> slots;
    for (const BattleRole* target : targets) slots.push_back(target->getPosition());
    return slots;
  }

  msg::battle::CombatGroup own;
  msg::battle::CombatGroup other;
  std::unique_ptr<BattleSimulation> battle;
};

// Slots 1 to 3 are the front row and 4 to 6 the back row, with 1 and 4 in one column. Within a row
// the attacker's own column comes first: from slot 2 the order is 2, 1, 3, then 5, 4, 6. A single
// target is sought in the front row first, so slot 3 strikes 2 although 6 stands in its own
// column.
TEST_F(Targets, ShapesPickTheirSlotsInTheAttackersOrder) {
  // An empty column passes the strike to another one: from slot 3 with enemies on 2 and 5, column
  // 3 is empty and both in column 2 are struck.
  const struct {
    int attacker;
    std::vector<int> enemies;
    Skill skill;
    std::vector<int> struck;
  } cases[] = {
      {5, {1, 4, 6}, kSingle, {1}},
      {3, {5, 2, 6}, kSingle, {2}},
      {6, {4, 5}, kFrontRow, {4, 5}},  // the front row has fallen
      {2, {1, 3, 6}, kFrontRow, {1, 3}},
      {1, {2, 3}, kBackRow, {2, 3}},  // the back row has fallen
      {3, {2, 5, 6}, kColumn, {6}},
      {3, {2, 5}, kColumn, {2, 5}},
      {1, {3, 6, 5}, kColumn, {5}},
      {2, {1, 2, 3, 4, 5, 6}, kAll, {2, 1, 3, 5, 4, 6}},
      {1, {1}, kNoShape, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.attacker << " with " << c.skill);
    EXPECT_THAT(aim(c.attacker, c.enemies, c.skill), ElementsAreArray(c.struck));
  }
}

TEST_F(Targets, RandomPicksMayRepeatAndDrawOncePerPick) {
  // A lone enemy is picked three times, and each pick still takes a number though there is no
  // choice. Skipping those draws would shift later picks and break replays. Each state is the
  // former times 16807, modulo 2^31 − 1: 5 × 16807 = 84035.
  EXPECT_THAT(aim(1, {4}, kThreeAtRandom), ElementsAreArray({4, 4, 4}));
  // Seed 5: 84035, then 1412376245, then 1670799424 (mod 1 they are all 0).
  EXPECT_EQ(battle->getStreams()[5].getState(), 1670799424u);

  // Three draws mod 2 on seed 5: 84035 → 1, 1412376245 → 1, 1670799424 → 0, then in the attacker's order.
  EXPECT_THAT(aim(1, {2, 3}, kThreeAtRandom), ElementsAreArray({2, 3, 3}));
}

TEST_F(Targets, ARankingTakesTheFirstOfEqualsByRoleId) {
  // Called only to set up the battle; the slots it returns are ignored. Enemy 1 stands on slot 3,
  // enemy 2 on slot 1 and enemy 3 on slot 2.
  aim(1, {3, 1, 2}, kLowestHpShare);
  BattleDS& store = *battle->getDS();
  const auto enemy = [&store](uint32_t n) { return store.getRole(BattleDS::createRoleId(BattleSide::Enemy, n)); };
  // Enemies 2 and 3 tie at 30 of 100, and the lower id wins. The unknown ranking further down
  // treats them all as equal and takes enemy 1, on slot 3, which shows that ids decide and not
  // slots.
  enemy(1)->setHp(60);
  enemy(2)->setHp(30);
  enemy(3)->setHp(30);
  RoleList struck;
  BattleRole* attacker = store.getRole(BattleDS::createRoleId(BattleSide::Own, 1));
  GenerateEnemyUtil::getBeenAtkers(attacker, cfgRow<SkillCfg>(kLowestHpShare), struck, {});
  EXPECT_THAT(struck, ElementsAreArray({enemy(2)}));

  struck.clear();
  GenerateEnemyUtil::getBeenAtkers(attacker, cfgRow<SkillCfg>(kUnranked), struck, {});
  EXPECT_THAT(struck, ElementsAreArray({enemy(1)}));
}

}  // namespace
