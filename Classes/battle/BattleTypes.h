#pragma once

// The vocabulary of battles. The numbers are shared with the tables and the server.

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Classes/battle/InlineList.h"

namespace velmora {

class BattleRole;

enum class BattleSide : int32_t { None = 0, Own = 1, Enemy = 2 };

enum class EnumRoleType : int32_t { Hero = 0, Monster = 1 };

enum class EnumRoleSex : int32_t { None = 0, Male = 1, Female = 2 };

enum class EnumBattleType : int32_t {
  None = 0,
  Story = 1,
  Arena = 2,
  Warrior = 3,
  GoldBall = 4,
  Tower = 5,
  TowerRob = 6,
  Rich = 7,  ///< the dice board
  Guard = 8,
  WorldBoss = 9,
  EscortRob = 10,
  EscortRevenge = 11,
  Team = 12,
  Tutorial = 13,
};

enum class EnumBattleResult : int32_t { Undecided = -1, Win = 1, Lose = 2, Quit = 3 };

enum class ActionType : int32_t { None = 0, Normal = 1, Pursue = 2, Counter = 3, Spell = 4, SubSkill = 5 };

/// The state that a blow leaves its target in, for an ally to follow up.
enum class PursueStatus : int32_t { None = 0, Float = 1, Falling = 2, Repulse = 3, Disabling = 4, Brand = 5 };

/// What a skill does to its targets.
enum class EffectKind : int32_t { None = 0, Heal = 1, Damage = 2, Sp = 3, Attribute = 4, Shield = 5 };

/// Places 1 to 3 are the front row, 4 to 6 the back row. A role beyond them never takes a turn.
inline constexpr int kLastSlot = 6;
inline constexpr int kSlotsPerRow = 3;

/// Targets, chains and waiting lines: six fit without an allocation.
using RoleList = InlineList<BattleRole*, kLastSlot>;

/// The roles of one side by position, walked in the order of their positions. A position holds one role.
class BattleFormation {
 public:
  using value_type = std::pair<uint8_t, BattleRole*>;
  using const_iterator = const value_type*;
  using iterator = const_iterator;

  const_iterator begin() const { return places_.begin(); }
  const_iterator end() const { return places_.end(); }
  size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }

  /// The place of that position, or the end.
  const_iterator find(uint8_t position) const { return std::ranges::find(places_, position, &value_type::first); }
  /// False, and nothing changed, when the position is taken.
  bool try_emplace(uint8_t position, BattleRole* role) {
    const auto later =
        std::ranges::find_if(places_, [position](const value_type& place) { return place.first >= position; });
    if (later != places_.end() && later->first == position) return false;
    places_.insert(later, {position, role});
    return true;
  }
  const_iterator erase(const_iterator place) { return places_.erase(place); }
  template <class Predicate>
  friend size_t erase_if(BattleFormation& formation, Predicate predicate) {
    return erase_if(formation.places_, predicate);
  }
  void clear() { places_.clear(); }

 private:
  InlineList<value_type, kLastSlot> places_;
};
/// The casters' ids in casting order, by the number of regular actions taken before, walked by that number. A battle
/// keeps them in one block.
class SpellOrders {
 public:
  using Casters = InlineList<uint32_t, 4>;
  using value_type = std::pair<uint32_t, Casters>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  iterator begin() { return entries_.data(); }
  iterator end() { return entries_.data() + entries_.size(); }
  const_iterator begin() const { return entries_.data(); }
  const_iterator end() const { return entries_.data() + entries_.size(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  /// The casters after that many actions, or the end.
  const_iterator find(uint32_t index) const {
    const auto found = std::ranges::lower_bound(entries_, index, {}, &value_type::first);
    return found == entries_.end() || found->first != index ? end() : &*found;
  }
  /// The casters after that many actions, added empty if there are none yet.
  Casters& operator[](uint32_t index) {
    // A battle adds its orders in the order of its actions: at the end, or to the last.
    if (!entries_.empty() && entries_.back().first == index) return entries_.back().second;
    if (entries_.capacity() == 0) entries_.reserve(kFirstRoom);
    if (entries_.empty() || entries_.back().first < index) return entries_.emplace_back(index, Casters{}).second;
    const auto found = std::ranges::lower_bound(entries_, index, {}, &value_type::first);
    if (found != entries_.end() && found->first == index) return found->second;
    return entries_.insert(found, {index, {}})->second;
  }
  iterator erase(const_iterator entry) {
    const auto at = entry - begin();
    entries_.erase(entries_.begin() + at);
    return begin() + at;
  }

  bool operator==(const SpellOrders&) const = default;

 private:
  static constexpr size_t kFirstRoom = 32;
  std::vector<value_type> entries_;
};

/// An action that waits for its turn.
struct AttackInfo {
  ActionType type = ActionType::None;
  BattleRole* role = nullptr;
  BattleRole* target = nullptr;  ///< of a pursuit only
};

}  // namespace velmora
