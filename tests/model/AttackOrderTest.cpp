#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/battle/rules/AtkChainUtil.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "hero.pb.h"
#include "tests/model/ModelTest.h"

namespace velmora::attack_order_tests {

using msg::hero::MessageHeroListResponse;
using test::message;
using testing::ElementsAre;
using testing::IsEmpty;

/// Hero 1's special leaves state 1, which hero 2 pursues, leaving 2, which hero 1 pursues to the end. Hero 2's special
/// leaves 3, which nobody pursues; hero 3's leaves nothing. Pursuits are learnt apart from the specials, as a hero's
/// first evolution teaches them.
class AttackOrderTest : public test::ModelTest {
 protected:
  AttackOrderTest() {
    table("Skill", {"id=11 type=1 follow_type=1", "id=12 type=2 follow_condition=2 follow_type=0",
                    "id=21 type=1 follow_type=3", "id=22 type=2 follow_condition=1 follow_type=2",
                    "id=31 type=1 follow_type=0", "id=32 type=2 follow_condition=3 follow_type=0"});
    table("Role", {"id=1 open=1 spelllist=[11,12]", "id=2 open=1 spelllist=[21,22]", "id=3 open=1 spelllist=[31,32]"});
  }

  /// The three heroes with their specials, and their pursuits when `pursuits` says so.
  static void own(bool pursuits) {
    std::string list;
    for (const int hero : {1, 2, 3}) {
      list += "group { heroid: " + std::to_string(hero) +
              " star: 1 quality: 1 skills { id: " + std::to_string(hero * 10 + 1) +
              " level: 1 } skills { id: " + std::to_string(hero * 10 + 2) + " level: " + (pursuits ? "1" : "0") +
              " } } ";
    }
    heroes().processHeroList(message<MessageHeroListResponse>(list));
  }

  static std::vector<uint32_t> longest(const std::vector<uint32_t>& placed) {
    std::vector<uint32_t> chain;
    AtkChainUtil::getMaxPursueAtkChain(placed, chain);
    return chain;
  }
};

TEST_F(AttackOrderTest, WithoutPursuitsTheOrderIsItsFirstStarterAlone) {
  // A newcomer's heroes know only their specials: two placed heroes make an order of one.
  own(false);
  EXPECT_THAT(longest({1, 2}), ElementsAre(1u));
  EXPECT_THAT(longest({2, 1}), ElementsAre(2u)) << "of equal chains the one placed first";
  EXPECT_THAT(longest({3}), IsEmpty()) << "a special that leaves nothing starts nothing";
}

TEST_F(AttackOrderTest, LearntPursuitsLengthenTheOrderAndTheStarterMayFollowItsOwnChain) {
  own(true);
  EXPECT_THAT(longest({2, 1}), ElementsAre(1u, 2u, 1u));
  EXPECT_THAT(longest({2, 3}), ElementsAre(2u, 3u));
  EXPECT_THAT(longest({1, 2, 3}), ElementsAre(1u, 2u, 1u));
  std::vector<uint32_t> kept{7};
  AtkChainUtil::getMaxPursueAtkChain({3}, kept);
  EXPECT_THAT(kept, ElementsAre(7u)) << "with no chain the old one stays";
}

}  // namespace velmora::attack_order_tests
