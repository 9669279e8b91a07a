/*
 * Checks labels whose text changes by itself while game time runs: an attribute counting towards
 * its number and a time counting up or down. Each test sets a value, lets game_.wait move time on,
 * then reads the text or the texts the label's callbacks recorded. The last test changes the label
 * from inside its own end callback.
 */
#include <limits>
#include <tuple>

#include "Classes/view/common/widget/label/AttrLabel.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "lumo/util/TimeUtil.h"
#include "tests/view/widget/WidgetTest.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using RunningLabelTest = WidgetTest;

TEST_F(RunningLabelTest, AnAttributeCountsInItsFormUntilItIsSetOutright) {
  // 5 over deno 4 is the expected 1.25; the 0 given as denominator must not disturb it.
  AttrLabel* label = show(AttrLabel::create(), {{"attrtype", "float"}, {"deno", "4"}, {"denominator", "0"}});
  label->setNumber(5, true);
  game_.wait(1.1f);
  EXPECT_EQ(label->getString(), "1.25");

  label->setAttrType(AttrLabel::AttrType::Int);
  label->setNumber(1001, true);
  game_.wait(0.5f);
  EXPECT_NEAR(label->getNumber(), 500, 30);
  // Set halfway through the run to 1001; the wait that follows would expose a run that still
  // overwrites the 7.
  label->setNumber(7, false);
  game_.wait(1);
  EXPECT_EQ(label->getString(), "7");
}

TEST_F(RunningLabelTest, ATimeRunsEitherWayAndReportsItsEndOnce) {
  TimeLabel* label = show(TimeLabel::create(), {{"showtype", "s"}});
  std::vector<std::string> shown;
  label->setCallfuncTextChange([&](TimeLabel*, int, const std::string& text) { shown.push_back(text); });
  label->setCallfuncOver([&](TimeLabel*) { shown.emplace_back("over"); });
  const auto run = [&](int begin, int end) {
    shown.clear();
    const auto now = lumo::TimeUtil::getTimestamp();
    // When begin is the later stamp the label counts down to begin: now + 2 with end now gives 2,
    // 1, 0.
    label->setTimeRange(now + begin, now + end);
    game_.wait(5);
    return shown;
  };
  game_.wait(0.5f);  // refreshes fall well inside the clock's seconds
  EXPECT_THAT(run(2, 0), ElementsAre("2", "1", "0", "over"));
  EXPECT_THAT(run(1, 3), ElementsAre("0", "0", "1", "2", "over"));
  EXPECT_THAT(run(-5, -9), ElementsAre("0", "over"));

  label->setShowType(TimeLabel::ShowType::MS);
  EXPECT_EQ(run(75 * 60, 0).front(), "75:00");
  label->setShowType(TimeLabel::ShowType::S);

  // A count down to a deadline rests at 0 once the deadline has passed.
  const auto countDown = [&](int deadline) {
    shown.clear();
    label->countDownTo(lumo::TimeUtil::getTimestamp() + deadline);
    game_.wait(5);
    return shown;
  };
  EXPECT_THAT(countDown(2), ElementsAre("2", "1", "0", "over"));
  EXPECT_THAT(countDown(0), ElementsAre("0", "over"));
  EXPECT_THAT(countDown(-90), ElementsAre("0", "over"));

  // Stamps from a message may be anything: far ones stay far, and none is up before its time. A count up from 0
  // shows the time since then.
  label->setShowType(TimeLabel::ShowType::S);
  // 2^63 is one past the signed 64-bit maximum, so far - 1 and far would swap order if read as
  // signed.
  const uint64_t far = uint64_t{1} << 63;
  const std::string most = std::to_string(std::numeric_limits<int>::max());
  const std::string since = "since 0";
  for (const auto& [begin, end, text] :
       {std::tuple{UINT64_MAX, uint64_t{0}, most}, std::tuple{far, uint64_t{1}, most},
        std::tuple{uint64_t{0}, UINT64_MAX, since}, std::tuple{far - 1, far, std::string("0")}}) {
    shown.clear();
    // The count up from 0 shows the current timestamp, so its expected text has to be taken just
    // before the range is set.
    const std::string now = std::to_string(lumo::TimeUtil::getTimestamp());
    label->setTimeRange(begin, end);
    game_.wait(1);
    EXPECT_EQ(shown.front(), text == since ? now : text) << begin << " " << end;
    EXPECT_THAT(shown, testing::Not(testing::Contains("over")));
  }
}

TEST_F(RunningLabelTest, TheEndOfATimeMayStartAnotherOrRemoveTheLabel) {
  TimeLabel* label = show(TimeLabel::create());
  int ends = 0;
  label->setCallfuncOver([&](TimeLabel* sender) {
    if (++ends < 3) return sender->setTimeRange(lumo::TimeUtil::getTimestamp() + 1, 0);
    sender->removeFromParent();
  });
  // Long past, so it ends at once; the callback then starts two one-second counts, and the third
  // end removes the label.
  label->setTimeRange(1, 0);
  game_.wait(6);
  EXPECT_EQ(ends, 3);
}

}  // namespace
}  // namespace velmora
