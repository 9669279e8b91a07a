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

// An attack's death and new pursue state take effect only on its last blow, where the index is one
// less than the number of hits. With three hits, blows 0 and 1 play the plain reaction and blow 2
// kills. The state left behind is the new one if the attack brings one, unless autoDone ends it at
// once and leaves 0.
TEST(BattleDisplayRules, EachBlowPicksItsReactionAndLeavesThePursueState) {
  const TestAttack plain;
  const TestAttack kills{.die = true};
  const TestAttack floats{.newPursue = 1};
  const TestAttack floatsAWhile{.newPursue = 1, .autoDone = true};
  const TestAttack killsAfloat{.die = true, .newPursue = 1};
  // Death and a new state are set on purpose, to show that a miss overrides both.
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
  // A role already in state 3 that is given state 1 plays 3 and is left in 1: the old state is the
  // one played, the new one only follows.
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

/// What the right role was asked to play, in the words of the display object's reactions.
struct PlayedOn {
  // Only the latest reaction is kept, since each call overwrites the one before.
  std::string played;
  // Joins the name and the values with spaces, so that beenAtk with display 7 and skill 90 becomes
  // "beenAtk 7 90". Flags turn into 0 or 1.
  void say(const std::string& reaction, std::initializer_list<int> values) {
    played = reaction;
    for (const int value : values) played += " " + std::to_string(value);
  }
  void dodge() { say("dodge", {}); }
  // The casts are needed because a braced list of int does not accept an unsigned value without
  // one.
  void beenAtk(uint32_t display, uint32_t skill) { say("beenAtk", {int(display), int(skill)}); }
  void beenPursueAtk(uint32_t display, PursueStatus status, bool last) {
    say("beenPursueAtk", {int(display), int(status), last});
  }
  void beenPursueAtkToDeath(uint32_t display, PursueStatus status, bool gold) {
    say("beenPursueAtkToDeath", {int(display), int(status), gold});
  }
  void die(bool gold) { say("die", {gold}); }
  void beenPursueAtkToNewPursue(uint32_t display, PursueStatus status, PursueStatus next, bool ends) {
    say("beenPursueAtkToNewPursue", {int(display), int(status), int(next), ends});
  }
  void beenAtkToNewPursue(uint32_t display, PursueStatus next, bool ends) {
    say("beenAtkToNewPursue", {int(display), int(next), ends});
  }
};

// Checks the second half of the path: playBlow turns the outcome of reactToBlow into one call on
// the role. In "beenPursueAtkToNewPursue 7 3 1 1" the numbers are the display, the state played,
// the new state and autoDone.
TEST(BattleDisplayRules, EachBlowPlaysItsReactionWithTheStatesThatTheSettingsName) {
  constexpr uint32_t kDisplay = 7;
  constexpr uint32_t kSkill = 90;
  struct Case {
    int index, hits;
    TestAttack attack;
    int pursue;
    const char* played;
  };
  const Case cases[] = {
      {0, 2, {}, 1, "beenPursueAtk 7 1 0"},
      {0, 2, {}, 0, "beenAtk 7 90"},
      {1, 2, {.die = true, .newPursue = 1}, 2, "beenPursueAtkToDeath 7 1 0"},  // the attack's new state
      {1, 2, {.die = true}, 0, "die 0"},
      {0, 1, {.newPursue = 1}, 3, "beenPursueAtkToNewPursue 7 3 1 0"},
      {0, 1, {.newPursue = 1, .autoDone = true}, 3, "beenPursueAtkToNewPursue 7 3 1 1"},
      {0, 1, {}, 2, "beenPursueAtk 7 2 1"},
      {0, 1, {.newPursue = 4, .autoDone = true}, 0, "beenAtkToNewPursue 7 4 1"},
      {0, 1, {}, 0, "beenAtk 7 90"},
      {0, 1, {.hit = false}, 2, "dodge"},
  };
  for (const Case& c : cases) {
    PlayedOn right;
    // The recorder takes the place of the display object, so its method names and parameters have
    // to match the calls that playBlow makes.
    playBlow(right, reactToBlow(c.index, c.hits, c.attack, c.pursue), c.attack, kDisplay, kSkill);
    EXPECT_EQ(right.played, c.played) << c.index << " of " << c.hits << " on " << c.pursue;
  }
}

// Characters are counted in UTF-8, where the first byte gives the length: C3 starts two bytes, E6
// three and F0 four. Each comes back as one string with its bytes unchanged.
TEST(GlyphRules, ATextSplitsIntoItsCharacters) {
  struct Case {
    std::string text;
    Strings characters;
  };
  // In the row with stray bytes the literal is split before the b, because b is a hex digit and
  // would otherwise be read as part of the escape.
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
  // A tag needs at least one digit and its closing bracket. The first piece here lacks the number
  // and the second the bracket, so neither is found.
  EXPECT_EQ(emojiTags("[emoji:]x[emoji:12"), Strings{});
}

}  // namespace
}  // namespace velmora
