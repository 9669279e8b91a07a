/*
 * Mirrors the server's record of a quest and judges completion against the task table's goal.
 */
#include "Classes/model/vo/daily/TaskVO.h"

#include "Classes/base/Events.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/ModelEvents.h"
#include "quest.pb.h"

namespace velmora {

void TaskVO::parse(const msg::quest::QuestInfoBase& info) {
  type_ = info.type();
  questId_ = info.questid();
  timestamp_ = info.timestamp();
  counter_ = info.counter();
  submitIfRewardless();
}

// Leaves type and timestamp alone and, unlike parse(), does not submit, so a caller that wants the
// hand-in must call submitIfRewardless() itself.
void TaskVO::parseProgress(const msg::quest::QuestProgress& progress) {
  questId_ = progress.questid();
  counter_ = progress.counter();
}

const TaskCfg* TaskVO::getCfg() const { return cfgRow<TaskCfg>(questId_); }

bool TaskVO::isComplete() const {
  const TaskCfg* row = getCfg();
  return row && counter_ >= static_cast<uint32_t>(row->getGoal_num());
}

void TaskVO::submitIfRewardless() const {
  // isComplete() is false without a row, so testing it first guards the dereference.
  if (isComplete() && getCfg()->getReward().empty()) events::raise(events::RewardlessTaskDone{questId_});
}

}  // namespace velmora
