#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/rules/DailyWindow.h"
#include "Classes/model/vo/PrizeRes.h"

namespace velmora::rules {

/// The "icon_type" column of the level table.
enum class LevelIcon { Plain = 1, Boss = 2, Extra = 3 };
/// The "zone_type" column.
enum class ZoneType { Normal = 1, Elite = 2, Extra = 3, Activity = 4, Flight = 6, Guard = 8 };

inline constexpr uint32_t kFullGrade = 3;

/// Whether a role of that level, with those chapters complete, may enter the chapter.
bool isChapterReachable(const AreaCfg& chapter, std::span<const uint32_t> completed, uint32_t roleLevel);

/// Whether the level belongs to a chapter, as opposed to an activity or another mode.
bool isStoryLevel(const AreaZoneCfg& level);

/// One of the rewards for the stars gathered in a chapter.
struct StarBox {
  uint32_t stars = 0;
  std::vector<PrizeRes> rewards;
};
inline constexpr int kStarStages = 3;
/// The stage counts from 0.
StarBox starBox(const AreaCfg& chapter, int stage);
constexpr bool isStarBoxDrawn(uint32_t drawnBits, int stage) { return (drawnBits >> stage & 1) != 0; }

/// Entries left today; every purchase adds a day's worth.
int levelEntriesLeft(const AreaZoneCfg& level, uint32_t passed, uint32_t bought);
int levelPurchaseLimit(const AreaZoneCfg& level, uint32_t vipLevel);
int levelEntryPrice(const AreaZoneCfg& level, uint32_t bought);

/// What a chapter's bonus levels get during their window.
struct ChapterBuff {
  static constexpr int kStrength = 1;  ///< the kind that scales the strength cost

  int kind = 0;
  float factor = 1.0F;
};

ChapterBuff chapterBuff(uint32_t chapterId);
/// The chapter's first (0) or second (1) bonus window; empty when the table lacks it.
DailyWindow bonusWindow(uint32_t chapterId, size_t index);
int levelStrength(const AreaZoneCfg& level, bool inBonusWindow);

}  // namespace velmora::rules
