/*
 * Keeps the simulated players in constant tables and hands them out, as a whole span or singly by
 * role id. A townsman's heroes are a view of an array declared above the list, so those arrays
 * need static storage.
 */
#include "devkit/server/modules/Townsfolk.h"

#include <algorithm>
#include <array>

namespace server {
namespace {

constexpr std::array kTamsin{TownHero{20003, 38, 4, 5, 5210}, TownHero{10002, 36, 3, 4, 4480},
                             TownHero{30004, 35, 3, 4, 4390}, TownHero{20005, 34, 3, 3, 3920}};
constexpr std::array kOrrin{TownHero{10003, 27, 3, 4, 3310}, TownHero{20001, 25, 2, 3, 2640},
                            TownHero{30002, 24, 2, 3, 2580}};
constexpr std::array kBex{TownHero{30005, 18, 2, 3, 1960}, TownHero{10004, 16, 1, 2, 1470}};

// Leader and level repeat the first hero of the formation, as 20003 at level 38 does for Tamsin,
// so change them together.
constexpr std::array kTownsfolk{
    Townsman{9'000'000'001, "Tamsin", 20003, 38, 5, 42, 1'250'000, kTamsin},
    Townsman{9'000'000'002, "Orrin", 10003, 27, 2, 19, 410'000, kOrrin},
    Townsman{9'000'000'003, "Bex", 30005, 18, 0, 7, 96'000, kBex},
};

}  // namespace

std::span<const Townsman> townsfolk() { return kTownsfolk; }

const Townsman* findTownsman(uint64_t roleId) {
  const auto* found = std::ranges::find(kTownsfolk, roleId, &Townsman::roleId);
  return found == kTownsfolk.end() ? nullptr : found;
}

}  // namespace server
