#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/vo/AttributeVO.h"

namespace velmora::rules {

/// Where an amount of experience puts a hero; all 0 below the table's first row.
struct HeroLevel {
  uint32_t level = 0;
  uint64_t exp = 0;   ///< gained inside the level
  uint64_t span = 0;  ///< that the level spans
};

HeroLevel heroLevelAt(uint64_t exp);

struct SkillLevel {
  uint32_t id = 0;
  uint32_t level = 0;  ///< 0 adds nothing
};

/// What a hero's own attributes follow from.
struct HeroGrowth {
  uint32_t heroId = 0;
  uint32_t level = 0;
  uint32_t stars = 0;
  uint32_t quality = 0;
  std::vector<SkillLevel> skills;
};

struct HeroAttributes {
  AttributeVO base;   ///< from the table, stars, level and quality
  AttributeVO total;  ///< with skills and bonuses, settled and clamped
};

/// A hero's attributes. `bonuses` is the sum of the worn items and, for a hero in the formation, of formationBonus().
/// The client and the server must agree to the last digit, so all of this is single precision, in a fixed order.
HeroAttributes heroAttributes(const HeroGrowth& hero, const AttributeVO& bonuses);
/// The battle power of a hero with those total attributes; at least 1.
uint32_t heroPower(const AttributeVO& total, std::span<const SkillLevel> skills);

/// What the leader's skills give every hero in the formation.
AttributeVO leaderBonus(uint32_t leaderId, uint32_t leaderStars);
/// The sum of the souls up to `soulId`.
AttributeVO soulBonus(uint32_t soulId);
/// Both together.
AttributeVO formationBonus(uint32_t leaderId, uint32_t leaderStars, uint32_t soulId);

/// The hero's row of the attribute table, unscaled.
AttributeVO configuredAttributes(uint32_t heroId);
/// What a passive skill and its sub-skills give a hero with those base attributes.
AttributeVO passiveBonus(SkillLevel skill, const AttributeVO& base);
uint32_t passiveValue(const SkillCfg& skill, uint32_t baseValue, uint32_t level);
int scaledByStars(int value, float perStar, float offset, uint32_t stars);
int grownByLevel(int value, float perQuality, float offset, uint32_t level, uint32_t quality);

/// The percentage that a status's first effect shows at a level; 0 without a row.
int statusEffectPercent(uint32_t statusId, uint8_t level);

}  // namespace velmora::rules
