// The rules of the development scenes, apart from what they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/view/devscenes/BattleDisplayRules.h"
#include "Classes/view/devscenes/GlyphRules.h"
#include "Classes/view/devscenes/MechanismTests.h"

namespace velmora {
namespace {

using Strings = std::vector<std::string>;

TEST(BattleDisplayRules, EachBlowPicksItsReactionAndLeavesThePursueState) {
  const TestAttack plain;
  const TestAttack kills{.die = true};
  const TestAttack floats{.newPursue = 1};
  const TestAttack floatsAWhile{.newPursue = 1, .autoDone = true};
  const TestAttack killsAfloat{.die = true, .newPursue = 1};
  const TestAttack misses{.hit = false, .die = true, .newPursue = 1};
  struct Case {
    int index, hits;
    TestAttack attack;
    int pursue;
    TestReaction reaction;
    int after;
    bool bubble;
    int played = 0;  // the pursue state the reaction plays
  };
  const Case cases[] = {
      {0, 3, kills, 0, TestReaction::BeenAtk, 0, true},  // the first two of three play the plain reaction
      {1, 3, kills, 0, TestReaction::BeenAtk, 0, true},
      {2, 3, kills, 0, TestReaction::Die, 0, true},  // and the third kills
      {0, 1, plain, 0, TestReaction::BeenAtk, 0, true},
      {0, 2, plain, 1, TestReaction::BeenPursueAtk, 1, true, 1},
      {1, 2, plain, 1, TestReaction::BeenPursueAtkLast, 0, true, 1},
      {0, 1, kills, 2, TestReaction::BeenPursueAtkToDeath, 0, true, 0},  // a death plays the attack's new state
      {0, 1, killsAfloat, 2, TestReaction::BeenPursueAtkToDeath, 0, true, 1},
      {0, 1, floats, 0, TestReaction::BeenAtkToNewPursue, 1, true, 1},
      {0, 1, floatsAWhile, 0, TestReaction::BeenAtkToNewPursue, 0, true, 1},
      {0, 1, floats, 3, TestReaction::BeenPursueAtkToNewPursue, 1, true, 3},
      {0, 1, floatsAWhile, 3, TestReaction::BeenPursueAtkToNewPursue, 0, true, 3},
      {0, 1, misses, 1, TestReaction::Dodge, 1, false},  // a miss changes nothing and shows no damage
      {0, 0, plain, 0, TestReaction::BeenAtk, 0, true},  // a skill without blows never reaches its last
  };
  for (const Case& c : cases) {
    const TestBlow blow = reactToBlow(c.index, c.hits, c.attack, c.pursue);
    EXPECT_EQ(blow.reaction, c.reaction) << c.index << " of " << c.hits << " on " << c.pursue;
    EXPECT_EQ(blow.pursueAfter, c.after) << c.index << " of " << c.hits << " on " << c.pursue;
    EXPECT_EQ(blow.bubble, c.bubble);
    EXPECT_EQ(blow.pursuePlayed, c.played) << c.index << " of " << c.hits << " on " << c.pursue;
  }
}

TEST(GlyphRules, ATextSplitsIntoItsCharacters) {
  struct Case {
    std::string text;
    Strings characters;
  };
  const Case cases[] = {
      {"Ash", {"A", "s", "h"}},
      {"L\xC3\xA9o", {"L", "\xC3\xA9", "o"}},
      {"\xE6\x98\x8E\xF0\x9F\x8C\x99", {"\xE6\x98\x8E", "\xF0\x9F\x8C\x99"}},
      {"a\x80\xBF"
       "b",
       {"a", "b"}},  // stray continuation bytes are skipped
      {"\xBF", {}},
      {"ab\xE6\x98", {"a", "b"}},  // a character cut short by the end is dropped
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCharacters(c.text), c.characters) << c.text;
}

TEST(RegexRules, TheSampleHoldsTwoEmojiTags) {
  EXPECT_EQ(emojiTags(RegexTest::kSample), (Strings{"[emoji:454]", "[emoji:4]"}));
  EXPECT_EQ(emojiTags("[emoji:]x[emoji:12"), Strings{});
}

}  // namespace
}  // namespace velmora
