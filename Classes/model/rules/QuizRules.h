#pragma once

#include <cstdint>

namespace velmora::rules {

/// Points that each right answer is worth on the result page.
inline constexpr uint32_t kQuizPointsPerRight = 5;

/// The pack won when the right answers reach exactly `rightCount`, by the first of the quiz's steps
/// (`OptionRow::QuizSteps`, [right answers, pack] lists) that names that count; 0 when none does.
uint32_t quizMilestonePack(uint32_t rightCount);

/// Whether the got flag records the milestone of that many right answers; a count beyond the flag's bits never is.
inline bool quizMilestoneDrawn(uint32_t gotFlag, uint32_t rightCount) {
  return rightCount < 32 && (gotFlag >> rightCount & 1U) != 0;
}

}  // namespace velmora::rules
