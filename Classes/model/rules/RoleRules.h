#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace velmora::rules {

/// Where an amount of experience puts a role.
struct RoleLevel {
  uint32_t level = 0;
  uint32_t exp = 0;      ///< gained inside the level
  uint32_t span = 0;     ///< that the level spans
  uint32_t start = 0;    ///< at which the level starts
  uint32_t percent = 0;  ///< 100 on a last level that has no span
};

/// The strength that each level a role gains brings.
constexpr uint32_t kLevelUpStrength = 30;

/// Nothing when the experience is below the table's first row.
std::optional<RoleLevel> roleLevelAt(uint32_t exp);
uint32_t strengthLimitAt(uint32_t level);
/// The skill points that regrow by themselves, and that a purchase fills up to.
uint32_t skillPointLimit();
uint32_t vipLevelAt(uint32_t vipExp);

/// A role's battle point from the power at each formation place, 0 for an empty one. Substitutes count three quarters.
uint32_t battlePointOf(std::span<const uint32_t> powerByPlace);

}  // namespace velmora::rules
