#include "Classes/model/rules/QuizRules.h"

#include "Classes/model/rules/Options.h"

namespace velmora::rules {

uint32_t quizMilestonePack(uint32_t rightCount) {
  for (const std::vector<int>& milestone : optionRows(OptionRow::QuizSteps)) {
    if (milestone.size() < 2 || milestone[0] < 0 || static_cast<uint32_t>(milestone[0]) != rightCount) continue;
    return milestone[1] > 0 ? static_cast<uint32_t>(milestone[1]) : 0;
  }
  return 0;
}

}  // namespace velmora::rules
