#pragma once

#include <cstdint>

namespace velmora {

/// A feature of the game. The ids are shared with the server and the feature table, and serve feature jumps,
/// open-feature checks and red dots alike.
enum class ViewFunc : int32_t {
  None = 0,
  Hero = 1,
  HeroEvolve = 2,
  HeroStar = 3,
  HeroGrowth = 4,
  HeroSkill = 5,
  Bag = 6,
  Formation = 7,
  EquipEnhance = 8,
  EquipUpgrade = 9,
  EquipExtra = 10,
  EquipInset = 11,
  Shop = 12,
  Arena = 13,
  Gacha = 14,
  Chat = 15,
  Story = 16,
  StoryHard = 17,
  Task = 18,
  ActivityStory = 19,
  Tower = 20,
  Rank = 21,
  Rich = 22,  ///< the dice board
  Guard = 23,
  Mail = 24,
  Soul = 25,
  Escort = 26,
  Friends = 27,
  TreasureUpgrade = 28,
  TreasureAwaken = 29,
  SignIn = 30,
  Reserved = 31,  ///< has no screen
  SevenLogin = 32,
  Teamwar = 33,
  OPActivity = 34,
  Exchange = 35,
  Garden = 36,
  BuyStrength = 37,

  /// The level-up panel, which no button opens: it comes with a new level. A guide may start on it.
  LevelUp = 60,

  // Rows of the feature table that only bind a dialogue or a guide to a scene.
  CreateRole = 80,
  Home = 100,
};

}  // namespace velmora
