#pragma once

#include <cstdint>
#include <span>

namespace server {

/// A hero in a townsman's formation.
struct TownHero {
  uint32_t heroId;
  uint32_t level;
  uint32_t star;
  uint32_t quality;
  uint32_t power;
};

/// The simulated players that walk the town and stand in the rankings. Their ids lie above any role's.
struct Townsman {
  uint64_t roleId;
  const char* name;
  uint32_t leader;  ///< also the figure that walks
  uint32_t level;
  uint32_t vipLevel;
  uint32_t towerFloor;
  uint32_t bossDamage;
  std::span<const TownHero> heroes;  ///< the formation, in place order
};

std::span<const Townsman> townsfolk();
/// Null for an id that is no townsman's.
const Townsman* findTownsman(uint64_t roleId);

}  // namespace server
