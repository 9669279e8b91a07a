/*
 * Makes up the contenders who fill the arena ladder at the start, and works out who holds a place.
 * The ladder stores only places that were written down, so holderAt and standings both fill the
 * rest with first contenders who have not moved. A contender is built from his number on first
 * request and kept for the life of the program.
 */
#include "devkit/server/modules/arena/Contenders.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "devkit/server/core/Records.h"

namespace server {
namespace {

using namespace velmora;

constexpr uint64_t kFirstContender = 8'000'000'000;
// The syllables must start with a plain lower-case letter, because nameOf turns the first one into
// a capital by arithmetic. Changing the list or its order renames the contenders.
constexpr std::array kSyllables{"ka",  "lo", "mir", "ten", "sa",  "vi", "ro",
                                "dun", "el", "ba",  "nor", "fen", "tu", "quel"};
constexpr std::array kHeroes{10002u, 10003u, 10004u, 20001u, 20003u, 20005u, 30002u, 30004u, 30005u};

std::string nameOf(std::mt19937& random) {
  std::string name;
  const int parts = 2 + static_cast<int>(random() % 2);
  for (int part = 0; part < parts; ++part) name += kSyllables[random() % kSyllables.size()];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

Player inventContender(uint32_t number) {
  // Seeded with the number alone, so a contender can be rebuilt without being saved. The name is
  // drawn before the shuffle, and another order of draws would change both.
  std::mt19937 random(number);
  Player contender;
  contender.data.set_id(kFirstContender + number);
  contender.data.set_name(nameOf(random));
  // From level 60 at the top down to 12 at the foot of the ladder.
  const uint32_t level = 60 - (number - 1) * 48 / kContenders;
  uint32_t exp = 0;
  // The total of the row before is the experience at which the level begins, so level 60 reads row
  // 59. Without a row it stays 0.
  if (const ExpLvCfg* row = cfgRow<ExpLvCfg>(static_cast<int>(level) - 1))
    exp = static_cast<uint32_t>(row->getExp_total());
  contender.set(Property::Exp, exp);

  std::array heroes = kHeroes;
  std::shuffle(heroes.begin(), heroes.end(), random);
  const size_t count = number <= 30 ? 5 : number <= 80 ? 4 : 3;
  // Runs on past heroes without a table row until the formation is full, so it comes out short
  // only when too few rows exist.
  for (size_t index = 0; index < heroes.size() && contender.data.formation_size() < static_cast<int>(count); ++index) {
    const RoleCfg* row = cfgRow<RoleCfg>(static_cast<int>(heroes[index]));
    if (!row) continue;
    Hero hero = newHero(*row);
    // The limit follows the contender's level, so his experience must be set before this.
    hero.set_exp(heroExpLimit(contender.level()));
    *contender.data.add_heroes() = hero;
    contender.data.add_formation(hero.heroid());
  }
  if (contender.data.formation_size() > 0) contender.data.set_leader(contender.data.formation(0));
  return contender;
}

}  // namespace

// The base number itself is no contender: ids run from 8000000001 to 8000000150.
bool isContender(uint64_t roleId) { return roleId > kFirstContender && roleId <= kFirstContender + kContenders; }

uint64_t contenderAt(uint32_t place) { return kFirstContender + place; }

uint64_t holderAt(Database& ladder, uint32_t place) {
  if (const uint64_t holder = ladder.holderOf(place)) return holder;
  if (place < 1 || place > kContenders) return 0;
  // Nobody stands at two places, even when a row that moved him is all that is left.
  return ladder.placeOf(contenderAt(place)) == 0 ? contenderAt(place) : 0;
}

std::vector<std::pair<uint32_t, uint64_t>> standings(Database& ladder) {
  const std::vector<std::pair<uint32_t, uint64_t>> written = ladder.ladder();
  std::map<uint32_t, uint64_t> all(written.begin(), written.end());
  std::set<uint64_t> moved;
  for (const auto& [place, holder] : written) moved.insert(holder);
  for (uint32_t place = 1; place <= kContenders; ++place) {
    // Applies holderAt's rule to the whole ladder at once. try_emplace leaves a written holder in
    // his place, and the map puts the result in order of place.
    if (!moved.contains(contenderAt(place))) all.try_emplace(place, contenderAt(place));
  }
  return {all.begin(), all.end()};
}

const Player* findContender(uint64_t roleId) {
  if (!isContender(roleId)) return nullptr;
  // Made on first asking: the tables are loaded by then.
  static std::map<uint64_t, Player> made;
  auto found = made.find(roleId);
  if (found == made.end())
    found = made.emplace(roleId, inventContender(static_cast<uint32_t>(roleId - kFirstContender))).first;
  // Map entries stay where they are when others are added, so pointers handed out earlier remain
  // valid.
  return &found->second;
}

}  // namespace server
