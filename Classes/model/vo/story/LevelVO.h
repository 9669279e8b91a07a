#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace msg::level {
class MessageChapterInfo_LevelInfo;
}  // namespace msg::level

namespace velmora {

/// An open story level.
class LevelVO : public engine::Object {
 public:
  void parse(const msg::level::MessageChapterInfo_LevelInfo& info);

  uint32_t getLevelID() const { return levelId_; }
  void setLevelID(uint32_t levelId) { levelId_ = levelId; }
  /// Stars; 0 for a level never passed.
  uint32_t getGrade() const { return grade_; }
  void setGrade(uint32_t grade) { grade_ = grade; }
  /// Entries used today.
  uint32_t getPassedTimes() const { return passedTimes_; }
  void setPassedTimes(uint32_t passedTimes) { passedTimes_ = passedTimes; }
  uint32_t getBuyTimes() const { return buyTimes_; }
  void setBuyTimes(uint32_t buyTimes) { buyTimes_ = buyTimes; }
  /// Opened by the client, and not yet reported by the server.
  bool getNewOpen() const { return newOpen_; }
  void setNewOpen(bool newOpen) { newOpen_ = newOpen; }
  /// Its unlock effect is still to be played.
  bool getNeedEffect() const { return needEffect_; }
  void setNeedEffect(bool needEffect) { needEffect_ = needEffect; }

 private:
  uint32_t levelId_ = 0;
  uint32_t grade_ = 0;
  uint32_t passedTimes_ = 0;
  uint32_t buyTimes_ = 0;
  bool newOpen_ = true;
  bool needEffect_ = true;
};

}  // namespace velmora
