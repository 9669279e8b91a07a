// A play of the hot pot on the game's own tables, without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/HotPotGame.h"
#include "Classes/model/rules/HotPotRules.h"
#include "tests/support/Folders.h"

namespace velmora {
namespace {

constexpr uint32_t kCabbage = 1001;  ///< 5 points
constexpr uint32_t kCrab = 1007;     ///< 30 points
constexpr uint32_t kChilli = 1008;   ///< locks taps for 2 s
/// The first wave brings three foods, announced before the drops.
constexpr float kFirstPause = 3 * HotPotGame::kAnnounceStep + HotPotGame::kDialogueSeconds;
constexpr float kFrame = 1.f / 60;

// Works on the game's real tables, so figures such as 18 foods in the first pool or 120 points for
// the second wave come from there and change with them.
class HotPotGameTest : public testing::Test {
 protected:
  HotPotGameTest() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }

  /// Runs the clock for that long in frames, and gathers what dropped.
  static std::vector<HotPotGame::Drop> run(HotPotGame& game, float seconds) {
    std::vector<HotPotGame::Drop> dropped;
    // The frames may add up to slightly more than the given time. Only drops are kept, so tests
    // that look for sunk foods, an unlock or the end call advance themselves.
    for (float done = 0; done < seconds; done += kFrame) {
      const HotPotGame::Step step = game.advance(kFrame);
      dropped.insert(dropped.end(), step.dropped.begin(), step.dropped.end());
    }
    return dropped;
  }

  /// A begun game whose first drops have come.
  static HotPotGame begun(uint32_t seed) {
    HotPotGame game(seed);
    game.begin();
    // One frame beyond the pause, since nothing drops before the clock runs.
    run(game, kFirstPause + kFrame);
    return game;
  }
};

// Length, order and uid count too, so two plays match only if their foods were also numbered
// alike.
bool sameDrops(const std::vector<HotPotGame::Drop>& a, const std::vector<HotPotGame::Drop>& b) {
  return std::ranges::equal(a, b, [](const HotPotGame::Drop& x, const HotPotGame::Drop& y) {
    return x.uid == y.uid && x.food == y.food && x.place == y.place;
  });
}

TEST_F(HotPotGameTest, TheSeedAloneDecidesThePlay) {
  HotPotGame first(7);
  HotPotGame second(7);
  HotPotGame other(8);
  EXPECT_EQ(first.layPlaces(7), second.layPlaces(7));
  // Laid here as well, so that this game differs from the others by its seed alone.
  other.layPlaces(7);
  std::vector<HotPotGame::Drop> drops[3];
  for (HotPotGame* game : {&first, &second, &other}) {
    game->begin();
    const size_t which = game == &first ? 0 : game == &second ? 1 : 2;
    drops[which] = run(*game, 12);
  }
  // Two empty lists would compare equal, so there must be drops to compare.
  ASSERT_GT(drops[0].size(), 5u);
  EXPECT_TRUE(sameDrops(drops[0], drops[1]));
  EXPECT_EQ(first.getPool(), second.getPool());
  EXPECT_FALSE(sameDrops(drops[0], drops[2]) && first.getPool() == other.getPool()) << "another seed, another play";
}

TEST_F(HotPotGameTest, PlacesAreDistinctAndFoodsSinkOnTime) {
  HotPotGame game(3);
  // More places are asked for than there are; the answer is cut to kPlaces, and the set shows that
  // none comes twice.
  const std::vector<size_t> laid = game.layPlaces(20);
  EXPECT_EQ(laid.size(), HotPotGame::kPlaces) << "never more than the pot has";
  EXPECT_EQ(std::set(laid.begin(), laid.end()).size(), HotPotGame::kPlaces);

  const HotPotGame::Wave wave = game.begin();
  ASSERT_TRUE(wave.row);
  EXPECT_TRUE(wave.changed);
  EXPECT_EQ(wave.newFoods, (std::vector<uint32_t>{1001, 1002, 1003}));
  EXPECT_FLOAT_EQ(wave.pause, kFirstPause);
  EXPECT_EQ(game.getPool().size(), 18u);

  // The clock stands while the wave is announced.
  EXPECT_TRUE(run(game, kFirstPause - 0.1f).empty());
  EXPECT_FALSE(game.isClockRunning());
  EXPECT_FLOAT_EQ(game.getTimeLeft(), rules::hotPotPlaySeconds());
  // Runs from 0.1 s before the end of the pause to 0.1 s after it, long enough for the first drop
  // of one or two foods.
  const std::vector<HotPotGame::Drop> first = run(game, 0.2f);
  ASSERT_TRUE(game.isClockRunning());
  ASSERT_GE(first.size(), 1u);
  ASSERT_LE(first.size(), 2u);
  EXPECT_EQ(game.getPlaces().size(), first.size());
  // A dropped food leaves the pool, so pool and drops still add up to the 18 at the start.
  EXPECT_EQ(game.getPool().size() + first.size(), 18u);

  // They stay 2.4 s, and leave their places free.
  bool sunk = false;
  // Steps the clock directly, as run throws away what sinks. The limit is just over the 2.4 s a
  // food stays.
  for (float done = 0; done < 2.5f && !sunk; done += kFrame) {
    for (const uint32_t uid : game.advance(kFrame).sunk) sunk = sunk || uid == first.front().uid;
  }
  EXPECT_TRUE(sunk);
  // Newer foods may lie in the pot by now, so this looks for the uid and not for an empty pot.
  for (const auto& [place, uid] : game.getPlaces()) EXPECT_NE(uid, first.front().uid) << place;
}

TEST_F(HotPotGameTest, MealsScoreLockAndMoveTheWaveAndTheClockRunsOut) {
  HotPotGame game = begun(11);
  EXPECT_FALSE(game.eat(0, 4242)) << "a food of no table";

  const auto chilli = game.eat(0, kChilli);
  ASSERT_TRUE(chilli);
  EXPECT_EQ(chilli->effect, HotPotGame::Effect::LockTaps);
  EXPECT_FALSE(game.eat(0, kCrab)) << "locked";
  bool unlocked = false;
  // advance has to stand first: with the operands swapped, it would be skipped once unlocked is
  // true, and the game would stand still for the remaining frames.
  for (float done = 0; done < 2.1f; done += kFrame) unlocked = game.advance(kFrame).unlocked || unlocked;
  EXPECT_TRUE(unlocked);

  // 3 × 30 stays in the first wave; 120 reaches the second, which stops the clock for its two new foods.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.eat(0, kCrab));
  EXPECT_FALSE(game.takeWave());
  // The fourth crab makes 4 × 30 = 120. The chilli eaten earlier shows in neither the score nor
  // the count of 4.
  const auto fourth = game.eat(0, kCrab);
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->eaten, 4);
  EXPECT_EQ(game.getScore(), 120);
  const auto wave = game.takeWave();
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->row->getId(), 2);
  EXPECT_EQ(wave->newFoods, (std::vector<uint32_t>{1004, 1005}));
  EXPECT_FALSE(game.isClockRunning());
  EXPECT_FALSE(game.eat(0, kCabbage)) << "nothing is eaten while the clock stands";

  // The rest of the play: refills of the same wave keep the clock going, and the end stops everything.
  bool refilled = false;
  bool over = false;
  // Bounded at 100 s of play, so that a game that never ends fails the test instead of hanging it.
  for (int frame = 0; frame < 100 * 60 && !over; ++frame) {
    const HotPotGame::Step step = game.advance(kFrame);
    // A wave that comes without a change of row is a refill.
    refilled = refilled || (step.wave && !step.wave->changed);
    over = step.over;
  }
  ASSERT_TRUE(over);
  EXPECT_TRUE(refilled);
  // An exact comparison: the last frame must not carry the time below zero.
  EXPECT_EQ(game.getTimeLeft(), 0.f);
  EXPECT_FALSE(game.isClockRunning());
  EXPECT_TRUE(run(game, 5).empty());
  EXPECT_FALSE(game.eat(0, kCabbage));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(HotPotGameTest, AScoreBeyondTheWavesLetsTheTimeRunOutAndNoScoreGoesBelowNothing) {
  // Tables of their own, whose one wave ends at 99.
  CfgMgr::destroy();
  XmlMgr& tables = *CfgMgr::getInstance()->getXmlMgr();
  ASSERT_TRUE(
      tables.parseTable("Gameoption.xml", R"(<table><row id="722" name="hotpotTimeLast" value="30"/></table>)"));
  ASSERT_TRUE(tables.parseTable("Hotpot.xml", R"(<table>
    <row id="1" score_part="[0,99]" limit_time="2400" space_time="1200" num="[1,2]" pack="[[1001,8]]"/></table>)"));
  // Ash and Feast are in no pack. They can be eaten all the same, because eat needs a row in this
  // table and not a food lying in the pot.
  ASSERT_TRUE(tables.parseTable("HotpotFood.xml", R"(<table>
    <row id="1001" name="Cabbage" score="5"/><row id="1011" name="Ash" score="-40"/>
    <row id="1012" name="Feast" score="150"/></table>)"));
  HotPotGame game(3);
  const HotPotGame::Wave first = game.begin();
  ASSERT_NE(first.row, nullptr);
  // Waits for the wave's own pause: kFirstPause, which begun uses, reckons with three new foods,
  // and this wave has one.
  for (float done = 0; done < first.pause + 0.1f; done += kFrame) game.advance(kFrame);
  ASSERT_TRUE(game.isClockRunning());

  ASSERT_TRUE(game.eat(0, kCabbage));
  // 5 - 40 would be -35, so the score stops at 0.
  ASSERT_TRUE(game.eat(0, 1011));
  EXPECT_EQ(game.getScore(), 0) << "not round to the top of the counter";

  // 150 lies beyond the 99 where the only wave ends, so the wave taken next has no row, and with
  // nothing to announce the clock isn't stopped.
  ASSERT_TRUE(game.eat(0, 1012));
  const auto beyond = game.takeWave();
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->row, nullptr);
  EXPECT_TRUE(game.isClockRunning()) << "nothing more drops, but the play goes on to its end";
  bool over = false;
  // A second more than the play lasts, so that the end falls inside the loop.
  for (float done = 0; done < rules::hotPotPlaySeconds() + 1 && !over; done += kFrame) {
    const HotPotGame::Step step = game.advance(kFrame);
    EXPECT_TRUE(step.dropped.empty());
    over = step.over;
  }
  EXPECT_TRUE(over);
}

}  // namespace
}  // namespace velmora
