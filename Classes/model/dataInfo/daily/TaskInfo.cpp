/*
 * Turns quest replies and notices into two task lists, the ids of finished daily quests and a mask
 * of drawn rewards. Each handler that adds or changes a listed task sorts that list again, so
 * readers find it in order. The activity total is not stored but summed from the finished ids on
 * request.
 */
#include "Classes/model/dataInfo/daily/TaskInfo.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "Classes/base/NotifyMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/vo/VOLists.h"
#include "quest.pb.h"

namespace velmora {
namespace {

constexpr int kListsPerPull = 2;
/// Every later stage shares this one's bit.
constexpr uint32_t kLastRewardStage = 3;

}  // namespace

bool TaskInfo::init() {
  pullList_ = false;
  arrivals_ = 0;
  return true;
}

void TaskInfo::parseDaily(const msg::quest::MessageDailyQuestList& reply) {
  dayStatus_ = reply.status();
  doneList_.assign(reply.donelist().begin(), reply.donelist().end());
  sortDoneTask();
  dailyList_ = parseAll<TaskVO>(reply.doinglist());
  sortTask(Type::Daily);
  countArrival();
}

void TaskInfo::parseAchievement(const msg::quest::MessageAchievementList& reply) {
  achievementList_ = parseAll<TaskVO>(reply.doinglist());
  sortTask(Type::Achievement);
  countArrival();
}

// Runs at the end of both list handlers. The first call leaves arrivals_ at 1 and returns; the
// second raises pullList_ and starts the count again at 0.
void TaskInfo::countArrival() {
  if (++arrivals_ < kListsPerPull) return;
  pullList_ = true;
  arrivals_ = 0;
}

void TaskInfo::ParseAcceptQuest(const msg::quest::MessageAcceptQuest& notice) {
  // A type other than Daily lands in the achievement list.
  const bool daily = static_cast<Type>(notice.questinfo().type()) == Type::Daily;
  appendNew(daily ? dailyList_ : achievementList_).parse(notice.questinfo());
  sortTask(daily ? Type::Daily : Type::Achievement);
}

void TaskInfo::parseProgress(const msg::quest::MessageQuestProgress& notice) {
  const auto& progress = notice.progress();
  if (TaskVO* daily = findIn(dailyList_, progress.questid(), &TaskVO::getQuestID)) {
    daily->parseProgress(progress);
    sortTask(Type::Daily);
  } else if (TaskVO* achievement = findTask(progress.questid())) {
    // findTask() searches both lists, but the daily one has just missed, so this is an
    // achievement.
    achievement->parseProgress(progress);
    achievement->submitIfRewardless();
    sortTask(Type::Achievement);
  } else {
    // Until the lists have been fetched, the new mark stands in for them.
    TaskVO unlisted;
    // Filled only to ask whether this progress completes the quest; it joins neither list.
    unlisted.parseProgress(progress);
    if (!hasTasks() && unlisted.isComplete()) NotifyMgr::getInstance()->pushNew(ViewFunc::Task);
    NotifyMgr::getInstance()->pushNewEvent();
  }
}

void TaskInfo::parseSubmitQueat(const msg::quest::MessageSubmitQuestResponse& reply) {
  if (eraseFrom(dailyList_, reply.questid(), &TaskVO::getQuestID)) {
    doneList_.push_back(reply.questid());
    sortDoneTask();
  } else {
    // The id of an achievement does not enter doneList_, so it adds nothing to getActivity().
    eraseFrom(achievementList_, reply.questid(), &TaskVO::getQuestID);
  }
}

void TaskInfo::parseDailyRewards(const msg::quest::MessageDrawDailyQuestRewardsResponse& reply) {
  // Stage 2 sets the value 4, while stages 3 and 5 both set 8. Bits already set stay.
  dayStatus_ |= 1U << std::min<uint32_t>(reply.stage(), kLastRewardStage);
}

TaskVO* TaskInfo::findTask(uint32_t questId) const {
  TaskVO* daily = findIn(dailyList_, questId, &TaskVO::getQuestID);
  return daily ? daily : findIn(achievementList_, questId, &TaskVO::getQuestID);
}

int TaskInfo::getActivity() const {
  int points = 0;
  for (const uint32_t questId : doneList_) {
    // An id without a table row adds no points.
    if (const auto* row = cfgRow<TaskCfg>(questId)) points += row->getValue();
  }
  return points;
}

bool TaskInfo::isDoneDayTask() const { return std::ranges::any_of(dailyList_, &TaskVO::isComplete); }

bool TaskInfo::isDoneAchievementTask() const { return std::ranges::any_of(achievementList_, &TaskVO::isComplete); }

void TaskInfo::sortTask(Type type) {
  if (type != Type::Daily && type != Type::Achievement) return;
  // In descending order true precedes false and the larger timestamp the smaller; the larger quest
  // id settles ties.
  std::ranges::sort(type == Type::Daily ? dailyList_ : achievementList_, std::greater(), [](const TaskVO* task) {
    return std::tuple(task->isComplete(), task->getTimestamp(), task->getQuestID());
  });
}

void TaskInfo::sortDoneTask() { std::ranges::sort(doneList_); }

}  // namespace velmora
