/*
 * Merges a chapter message into the chapter held: known levels are updated in place, new ones
 * appended, and the stars summed afresh. The event goes out last, when every field already has its
 * new value.
 */
#include "Classes/model/vo/story/ChapterVO.h"

#include <algorithm>

#include "Classes/base/Events.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/rules/StoryRules.h"
#include "level.pb.h"

namespace velmora {
namespace {

// A level without a zone row counts too; only the Extra icon leaves one out.
bool countsForStars(uint32_t levelId) {
  const auto* zone = cfgRow<AreaZoneCfg>(levelId);
  return !zone || static_cast<rules::LevelIcon>(zone->getIcon_type()) != rules::LevelIcon::Extra;
}

}  // namespace

void ChapterVO::parse(const msg::level::MessageChapterInfo& info) {
  // Must be taken before the loop changes grades and list: with four levels held, all passed, five
  // records give 5 > 4. An empty list, the first fill, never counts.
  const bool hasAdvanced = !levelList_.empty() && info.levellist_size() > getCompleteNum();

  chapterId_ = info.chapter();
  gotReward_ = info.gotreward();
  stars_ = 0;
  for (const auto& record : info.levellist()) {
    LevelVO* level = findLevel(record.levelid());
    (level ? *level : appendNew(levelList_)).parse(record);
    if (countsForStars(record.levelid())) stars_ += record.grade();
  }
  addonLevels1_.assign(info.addonlevels1().begin(), info.addonlevels1().end());
  addonLevels2_.assign(info.addonlevels2().begin(), info.addonlevels2().end());
  needPullData_ = false;

  if (hasAdvanced) events::raise(events::ChapterAdvanced{});
}

int ChapterVO::getCompleteNum() const {
  return static_cast<int>(
      std::ranges::count_if(levelList_, [](const LevelVO* level) { return level->getGrade() != 0; }));
}

}  // namespace velmora
