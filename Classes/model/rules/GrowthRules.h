#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/vo/PrizeRes.h"

namespace velmora::rules {

inline constexpr uint32_t kMaxHeroStars = 5;
inline constexpr uint32_t kMaxHeroQuality = 15;
inline constexpr uint32_t kMaxHeroLevel = 100;

/// The skill's position in the hero's skill list, from 1; 0 when absent.
uint32_t skillOrder(uint32_t heroId, uint32_t skillId);
/// The highest level of the skills at that position.
uint32_t maxSkillLevel(uint32_t order);
/// The hero level and game coin that raising a skill from `level` needs, beside one skill point; null without a row.
const SkillUpgradeCfg* skillUpgradeRow(uint32_t order, uint32_t level);

/// The fragments that make the hero; nothing for an unknown hero.
std::optional<PrizeRes> compoundCost(uint32_t heroId);
/// The fragments for the next star; nothing at the top.
std::optional<PrizeRes> starCost(uint32_t heroId, uint32_t stars);

struct EvolveCost {
  std::vector<PrizeRes> materials;
  uint32_t heroLevel = 0;
};

/// What evolving from `quality` needs; nothing at the top.
std::optional<EvolveCost> evolveCost(uint32_t heroId, uint32_t quality);
/// The materials as the table writes them; empty when it has none.
std::string evolveMaterialText(uint32_t stuffId, uint32_t quality);

/// A place in the chain of souls.
struct SoulPlace {
  int section = 1;
  int place = 1;
};

/// The highest section and the highest place of the table.
SoulPlace lastSoulPlace();
/// The place after a soul's, or the first for id 0; nothing for an unknown soul. It may lie beyond the last section.
std::optional<SoulPlace> soulPlaceAfter(uint32_t soulId);
const SoulCfg* soulAt(SoulPlace place);

}  // namespace velmora::rules
