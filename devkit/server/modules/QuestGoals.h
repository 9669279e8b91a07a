#pragma once

// Kept free of the server's types: the asset builder reads which goals are followed, to refuse a quest row that could
// never be done.

#include <cstdint>

namespace server {

class Player;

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

/// How a goal is followed. A deed is counted by the request that does it, for the day and for all time, so that a
/// daily quest and an achievement can both ask for it. What the player has (a level, heroes, a floor reached) is read
/// from him as he stands, and a day has no share of it: only an achievement can ask for that.
enum class GoalFollowing { Nothing, Deeds, Standing };

constexpr GoalFollowing followingOf(uint32_t goal) {
  switch (static_cast<QuestGoal>(goal)) {
    case QuestGoal::NormalWins:
    case QuestGoal::EliteWins:
    case QuestGoal::Recruits:
    case QuestGoal::Enhancements:
    case QuestGoal::SkillUpgrades:
    case QuestGoal::ArenaFights:
    case QuestGoal::ShopPurchases:
    case QuestGoal::CoinExchanges:
    case QuestGoal::Evolutions:
    case QuestGoal::DiceThrows:
    case QuestGoal::StaminaGifts:
    case QuestGoal::Escorts:
    case QuestGoal::StarUpgrades: return GoalFollowing::Deeds;
    case QuestGoal::LevelCleared:
    case QuestGoal::RoleLevel:
    case QuestGoal::HeroesOwned:
    case QuestGoal::TowerFloor:
    case QuestGoal::StoryStars:
    case QuestGoal::NpcTalks: return GoalFollowing::Standing;
    case QuestGoal::None: break;
  }
  return GoalFollowing::Nothing;
}

/// Counts a deed towards today's quests and those of all time. Called by the request that does the deed, once it is
/// sure to be done, so that a refusal undoes the count with the deed.
void countForQuests(Player& player, QuestGoal goal, uint32_t times = 1);

}  // namespace server
