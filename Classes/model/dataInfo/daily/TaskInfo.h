/*
 * Holds the quest state that the message handlers fill and the screens read through const getters.
 * The two task lists are kept apart by type, and the queries for finished tasks look at one or
 * both of them. Other code reaches the shared instance through quests().
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/daily/TaskVO.h"
#include "Classes/model/vo/role/UpdateVO.h"
#include "engine/base/Containers.h"

namespace msg::quest {
// Declaring the messages is enough here because they are only taken by reference; the source file
// includes their full definitions.
class MessageAcceptQuest;
class MessageAchievementList;
class MessageDailyQuestList;
class MessageDrawDailyQuestRewardsResponse;
class MessageQuestProgress;
class MessageSubmitQuestResponse;
}  // namespace msg::quest

namespace velmora {

/// Daily quests and achievements, complete ones first, then the newest.
class TaskInfo : public FeatureModel<TaskInfo> {
 public:
  // The values are those of the type field in a quest message, which is cast straight to this
  // enum.
  enum class Type : uint32_t { Daily = 1, Achievement = 2 };

  // Resets the arrival count and its flag, but leaves the lists and the day status as they are.
  bool init();

  void parseDaily(const msg::quest::MessageDailyQuestList& reply);
  void parseAchievement(const msg::quest::MessageAchievementList& reply);
  void ParseAcceptQuest(const msg::quest::MessageAcceptQuest& notice);
  void parseProgress(const msg::quest::MessageQuestProgress& notice);
  void parseSubmitQueat(const msg::quest::MessageSubmitQuestResponse& reply);
  void parseDailyRewards(const msg::quest::MessageDrawDailyQuestRewardsResponse& reply);

  // Null when neither list has the quest; a daily quest is found before an achievement with the
  // same id.
  TaskVO* findTask(uint32_t questId) const;
  /// Today's activity points.
  int getActivity() const;
  bool hasTasks() const { return !dailyList_.empty() || !achievementList_.empty(); }
  bool isDoneDayTask() const;
  bool isDoneAchievementTask() const;
  bool isDoneTask() const { return isDoneDayTask() || isDoneAchievementTask(); }
  void sortTask(Type type);
  void sortDoneTask();

  /// Bit n: today's activity reward of stage n has been drawn.
  uint32_t getDayStatus() const { return dayStatus_; }
  // Replaces the whole mask, whereas parseDailyRewards() adds a single bit.
  void setDayStatus(uint32_t dayStatus) { dayStatus_ = dayStatus; }
  /// Both lists have arrived.
  bool getPullList() const { return pullList_; }
  void setPullList(bool pullList) { pullList_ = pullList; }
  const engine::Vector<TaskVO>& getDailyList() const { return dailyList_; }
  /// The daily quests submitted today, ascending.
  const std::vector<uint32_t>& getDoneList() const { return doneList_; }
  const engine::Vector<TaskVO>& getAchievementList() const { return achievementList_; }

 private:
  void countArrival();

  // List replies counted since pullList_ was last raised by countArrival(), so 0 or 1 between
  // calls.
  int arrivals_ = 0;
  uint32_t dayStatus_ = 0;
  bool pullList_ = false;
  engine::Vector<TaskVO> dailyList_;
  std::vector<uint32_t> doneList_;
  engine::Vector<TaskVO> achievementList_;
};

inline TaskInfo& quests() { return *DataMgr::getInstance()->getTaskInfo(); }

}  // namespace velmora
