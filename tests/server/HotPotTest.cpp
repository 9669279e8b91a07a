/*
 * Checks the hot pot activity in two ways. Through a test server, a play is started and then
 * reported, which pays stamina by score and uses one of the day's two entries. The plain rules for
 * the clock and the waves are called directly, without a server.
 */
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "activity.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace hotpot_server {

using namespace velmora;
namespace activity = msg::activity;
using Property = PropertyTypeEnum;

constexpr uint32_t kHotPot = 501;
constexpr uint32_t kPiglets = 301;  ///< an activity of another sort
constexpr uint32_t kSkipped = 1;
constexpr uint32_t kPlayed = 2;

class HotPotServer : public testing::Test {
 protected:
  HotPotServer() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    bot.enterAs("veteran");
    // A known start of 10 lets the tests read what was earned straight from the balance.
    setStrength(10);
  }

  void setStrength(uint32_t strength) {
    server.edit("veteran", [strength](test::SavedPlayer& saved) {
      (*saved.mutable_properties())[static_cast<uint32_t>(Property::Strength)] = strength;
    });
  }
  uint32_t start(uint32_t activityId = kHotPot) {
    activity::MessageHotPotReportStartRequest request;
    request.set_activityid(activityId);
    return bot.send(request);
  }
  // The type tells a skipped play from a played one. A play must have been started first, or the
  // report is refused.
  uint32_t report(uint32_t type, uint32_t score, uint32_t activityId = kHotPot) {
    activity::MessageHotPotReportRequest request;
    request.set_type(type);
    request.set_score(score);
    request.set_activity(activityId);
    return bot.send(request);
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(HotPotServer, APlayEarnsStaminaForEachStepItsScoreReachesAndUsesAnEntry) {
  ASSERT_EQ(start(), 0u);
  ASSERT_EQ(report(kPlayed, 320), 0u);
  const auto reply = bot.got<activity::MessageHotPotReportResponse>();
  EXPECT_EQ(reply.strength(), rules::hotPotStrength(320));
  // A score of 320 earns 20, so the balance ends at 10 + 20 = 30.
  EXPECT_EQ(reply.strength(), 20u) << "two of the three steps";
  EXPECT_EQ(reply.times(), 1u) << "plays used";
  EXPECT_EQ(server.balance("veteran", Property::Strength), 10 + reply.strength());
}

TEST_F(HotPotServer, ASkippedPlayScoresTheFirstStepWhateverTheClientWrites) {
  ASSERT_EQ(start(), 0u);
  // The score of 5000 is ignored because the play was skipped. The first step pays 10, which makes
  // 20 with the 10 at the start.
  ASSERT_EQ(report(kSkipped, 5000), 0u);
  EXPECT_EQ(bot.got<activity::MessageHotPotReportResponse>().strength(),
            rules::hotPotStrength(rules::hotPotSkipScore()));
  EXPECT_EQ(server.balance("veteran", Property::Strength), 20u);
}

TEST_F(HotPotServer, ReportsAndStartsThatTheRulesForbidAreRefused) {
  EXPECT_EQ(report(kPlayed, 100), uint32_t{activity::eErrorcodeActivity_HotPotNotGoing}) << "never started";
  EXPECT_EQ(start(kPiglets), uint32_t{activity::eErrorcodeActivity_HotPotStartSortInvalid});
  EXPECT_EQ(start(9999), uint32_t{activity::eErrorcodeActivity_HotPotStartNotOpen});

  // A start is reported once.
  ASSERT_EQ(start(), 0u);
  // Even a score of 0 closes the play and uses an entry.
  ASSERT_EQ(report(kPlayed, 0), 0u);
  EXPECT_EQ(report(kPlayed, 0), uint32_t{activity::eErrorcodeActivity_HotPotNotGoing});
  ASSERT_EQ(start(), 0u);
  ASSERT_EQ(report(kPlayed, 0), 0u);
  // With both entries used, the same unstarted report gets a different code than after the first
  // play.
  EXPECT_EQ(report(kPlayed, 0), uint32_t{activity::eErrorcodeActivity_HotPotHasNoTimes});
  EXPECT_EQ(start(), uint32_t{activity::eErrorcodeActivity_HotPotStartNotTimes}) << "two plays a day";
  EXPECT_EQ(server.balance("veteran", Property::Strength), 10u) << "a score of 0 earns nothing";
}

TEST_F(HotPotServer, APlayLeftUnreportedIsReplacedByTheNextStart) {
  ASSERT_EQ(start(), 0u);
  // Starting again uses no entry and leaves a single open play: the first report counts as 1 used,
  // and the second finds nothing going.
  ASSERT_EQ(start(), 0u);
  ASSERT_EQ(report(kPlayed, 100), 0u);
  EXPECT_EQ(bot.got<activity::MessageHotPotReportResponse>().times(), 1u);
  EXPECT_EQ(report(kPlayed, 100), uint32_t{activity::eErrorcodeActivity_HotPotNotGoing});
}

TEST(HotPotRules, TheClockShowsWholeMinutesAndSeconds) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{65.5f, "01:05"}, {9.2f, "00:09"}, {0, "00:00"}, {-3, "00:00"}, {600, "10:00"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(rules::hotPotClock(seconds), shown) << seconds;
}

TEST(HotPotRules, TheScoreChoosesTheFirstWaveThatHoldsItAndEveryScoreHasOne) {
  // The waves come from the tables, and this test has no fixture to load them.
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  const struct {
    uint16_t score;
    // A wave ends just below its bound: 99 is still in wave 1 and 100 is in wave 2. The last wave
    // takes everything from there up to 65535, the largest score the type can hold.
    int wave;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {600, 4}, {65535, 4}};
  for (const auto& [score, wave] : cases) {
    const HotpotCfg* found = rules::hotPotWave(score);
    // Stops before a null row would be read in the next check.
    ASSERT_TRUE(found) << score;
    EXPECT_EQ(found->getId(), wave) << score;
  }
}

}  // namespace hotpot_server
