/*
 * Overwrites a level with its record and clears both marks, which start out true in a new level.
 */
#include "Classes/model/vo/story/LevelVO.h"

#include "level.pb.h"

namespace velmora {

void LevelVO::parse(const msg::level::MessageChapterInfo_LevelInfo& info) {
  levelId_ = info.levelid();
  grade_ = info.grade();
  passedTimes_ = info.times();
  buyTimes_ = info.buytimes();
  newOpen_ = false;
  needEffect_ = false;
}

}  // namespace velmora
