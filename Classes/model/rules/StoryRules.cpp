#include "Classes/model/rules/StoryRules.h"

#include <algorithm>
#include <limits>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/rules/VipRules.h"

namespace velmora::rules {

bool isChapterReachable(const AreaCfg& chapter, std::span<const uint32_t> completed, uint32_t roleLevel) {
  const auto isMet = [&](uint32_t id) { return id == 0 || rules::contains(completed, id); };
  return std::cmp_greater_equal(roleLevel, chapter.getLevel()) && std::ranges::all_of(chapter.getBefore_area(), isMet);
}

bool isStoryLevel(const AreaZoneCfg& level) {
  const auto type = static_cast<ZoneType>(level.getZone_type());
  return type == ZoneType::Normal || type == ZoneType::Elite || type == ZoneType::Extra;
}

StarBox starBox(const AreaCfg& chapter, int stage) {
  const auto box = [](int stars, const std::string& rewards) {
    return StarBox{static_cast<uint32_t>(stars), readRewards(rewards)};
  };
  switch (stage) {
    case 0: return box(chapter.getStar1(), chapter.getReward1());
    case 1: return box(chapter.getStar2(), chapter.getReward2());
    case 2: return box(chapter.getStar3(), chapter.getReward3());
    default: return {};
  }
}

int levelEntriesLeft(const AreaZoneCfg& level, uint32_t passed, uint32_t bought) {
  // Reckoned wide, so that a count of entries beyond the allowance leaves none rather than wrapping round to more.
  const int64_t allowance = int64_t{level.getNum_into()} * (int64_t{bought} + 1);
  return static_cast<int>(std::clamp<int64_t>(allowance - passed, 0, std::numeric_limits<int>::max()));
}

int levelPurchaseLimit(const AreaZoneCfg& level, uint32_t vipLevel) {
  switch (static_cast<ZoneType>(level.getZone_type())) {
    case ZoneType::Normal: return vipValue(vipLevel, &VipCfg::getNormalmissionbuytimes);
    case ZoneType::Elite: return vipValue(vipLevel, &VipCfg::getElitemissionbuytimes);
    default: return 0;
  }
}

int levelEntryPrice(const AreaZoneCfg& level, uint32_t bought) {
  int price = 0;
  for (const auto& step : CfgUtil::readIntList2(level.getPrice_into())) {
    if (step.size() < 2) continue;
    price = step[1];
    if (std::cmp_greater(step[0], bought)) break;
  }
  return price;
}

ChapterBuff chapterBuff(uint32_t chapterId) {
  const auto* chapter = cfgRow<AreaCfg>(chapterId);
  if (!chapter) return {};
  const auto numbers = CfgUtil::readFloatList(chapter->getSpecil_buffer());
  return numbers.size() < 2 ? ChapterBuff{} : ChapterBuff{truncate<int>(numbers[0]), numbers[1]};
}

DailyWindow bonusWindow(uint32_t chapterId, size_t index) {
  const auto* chapter = cfgRow<AreaCfg>(chapterId);
  if (!chapter) return {};
  const auto clocks = elementOr(CfgUtil::readStringList2(chapter->getBuffer_time()), index);
  if (clocks.size() < 2) return {};
  return {TimeUtilGetHMSTimeStamp(clocks[0]), TimeUtilGetHMSTimeStamp(clocks[1])};
}

int levelStrength(const AreaZoneCfg& level, bool inBonusWindow) {
  const ChapterBuff buff = chapterBuff(level.getChapter_id());
  if (!inBonusWindow || buff.kind != ChapterBuff::kStrength) return level.getEnergy_need();
  return truncate<int>(static_cast<float>(level.getEnergy_need()) * buff.factor);
}

}  // namespace velmora::rules
