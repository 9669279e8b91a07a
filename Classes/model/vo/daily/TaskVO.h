#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"
#include "engine/base/Object.h"

namespace msg::quest {
class QuestInfoBase;
class QuestProgress;
}  // namespace msg::quest

namespace velmora {

/// One open quest.
class TaskVO : public engine::Object {
 public:
  /// Takes the server's record, then calls submitIfRewardless().
  void parse(const msg::quest::QuestInfoBase& info);
  void parseProgress(const msg::quest::QuestProgress& progress);

  /// The task table's row, or null.
  const TaskCfg* getCfg() const;
  /// Whether the counter has reached the goal; never for a quest without a row.
  bool isComplete() const;
  /// Hands in a complete quest that gives nothing to claim, so that it does not wait for the player.
  void submitIfRewardless() const;

  uint32_t getType() const { return type_; }
  void setType(uint32_t type) { type_ = type; }
  uint32_t getQuestID() const { return questId_; }
  void setQuestID(uint32_t questId) { questId_ = questId; }
  uint64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(uint64_t timestamp) { timestamp_ = timestamp; }
  uint32_t getCounter() const { return counter_; }
  void setCounter(uint32_t counter) { counter_ = counter; }

 private:
  uint32_t type_ = 0;
  uint32_t questId_ = 0;
  uint64_t timestamp_ = 0;
  uint32_t counter_ = 0;
};

}  // namespace velmora
