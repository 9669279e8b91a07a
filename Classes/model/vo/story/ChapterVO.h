#pragma once

#include <cstdint>
#include <vector>

#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/story/LevelVO.h"
#include "engine/base/Containers.h"

namespace msg::level {
class MessageChapterInfo;
}  // namespace msg::level

namespace velmora {

/// An open story chapter with its open levels.
class ChapterVO : public engine::Object {
 public:
  void parse(const msg::level::MessageChapterInfo& info);
  /// The number of levels passed.
  int getCompleteNum() const;
  LevelVO* findLevel(uint32_t levelId) const { return findIn(levelList_, levelId, &LevelVO::getLevelID); }

  const engine::Vector<LevelVO>& getLevelList() const { return levelList_; }
  engine::Vector<LevelVO>& getLevelList() { return levelList_; }
  /// The bonus levels of the day's first and second window.
  const std::vector<uint32_t>& getAddonLevels1() const { return addonLevels1_; }
  const std::vector<uint32_t>& getAddonLevels2() const { return addonLevels2_; }
  /// Completed between the last two chapter lists.
  bool getNewComplete() const { return newComplete_; }
  void setNewComplete(bool newComplete) { newComplete_ = newComplete; }
  bool getComplete() const { return complete_; }
  void setComplete(bool complete) { complete_ = complete; }
  bool getNeedPullData() const { return needPullData_; }
  void setNeedPullData(bool needPullData) { needPullData_ = needPullData; }
  uint32_t getChapterID() const { return chapterId_; }
  void setChapterID(uint32_t chapterId) { chapterId_ = chapterId; }
  /// Bit n: the star reward of stage n has been taken.
  uint32_t getGotReward() const { return gotReward_; }
  void setGotReward(uint32_t gotReward) { gotReward_ = gotReward; }
  uint32_t getStars() const { return stars_; }
  void setStars(uint32_t stars) { stars_ = stars; }

 private:
  engine::Vector<LevelVO> levelList_;
  std::vector<uint32_t> addonLevels1_;
  std::vector<uint32_t> addonLevels2_;
  bool newComplete_ = false;
  bool complete_ = false;
  bool needPullData_ = true;
  uint32_t chapterId_ = 0;
  uint32_t gotReward_ = 0;
  uint32_t stars_ = 0;
};

}  // namespace velmora
