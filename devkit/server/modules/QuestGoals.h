#pragma once

#include <cstdint>

#include "devkit/server/core/Player.h"

namespace server {

/// What a quest counts: the goal column of the Task table.
enum class QuestGoal : uint32_t {
  None = 0,
  LevelCleared = 1,
  NormalWins = 2,
  EliteWins = 3,
  RoleLevel = 4,
  HeroesOwned = 5,
  Recruits = 6,
  Enhancements = 7,
  SkillUpgrades = 8,
  ArenaFights = 9,
  ShopPurchases = 10,
  CoinExchanges = 11,
  Evolutions = 12,
  DiceThrows = 13,
  TowerFloor = 14,
  StaminaGifts = 15,
  Escorts = 16,
  StoryStars = 17,
  StarUpgrades = 18,
  NpcTalks = 19,
};

/// Counts a deed towards today's quests and those of all time.
void countForQuests(Player& player, QuestGoal goal, uint32_t times = 1);

}  // namespace server
