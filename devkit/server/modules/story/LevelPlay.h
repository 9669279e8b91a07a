#pragma once

#include <vector>

#include "Classes/config/TableList.h"
#include "devkit/server/core/Deal.h"

/// What a level of the story or of an activity costs and gives, whether it is fought or swept.
namespace server {

/// 0 for a level never won.
uint32_t gradeOf(const Player& player, uint32_t levelId);
/// Whether its chapter can be reached and the level before it has been won; for a hidden cache, with three stars.
bool isLevelOpen(const Player& player, const velmora::AreaZoneCfg& level);
int levelEntriesLeft(const Player& player, const velmora::AreaZoneCfg& level);

/// The levels that have the chapter's bonus in today's first (0) or second (1) window. Only levels that have been won
/// are picked.
std::vector<uint32_t> bonusLevels(const Player& player, uint32_t chapterId, size_t window);
/// At this moment.
uint32_t strengthCost(const Player& player, const velmora::AreaZoneCfg& level);

/// Takes the strength (or refuses with `shortage`), counts the entry, records the stars and the chapter's completion,
/// and grants the loot, which it returns. A first win drops everything that the level shows.
Goods winStoryLevel(Call& call, const velmora::AreaZoneCfg& level, uint32_t grade, uint32_t shortage);

/// Whether it runs on today's weekday.
bool runsToday(const velmora::ActivityCfg& activity);
uint32_t activityEntriesLeft(const Player& player, const velmora::ActivityCfg& activity);
/// Takes the strength, counts the entry and grants the loot of an activity's dungeon.
Goods winActivityLevel(Call& call, const velmora::ActivityCfg& activity, const velmora::AreaZoneCfg& level,
                       uint32_t shortage);

}  // namespace server
