/*
 * Builds the soldiers of a test battle directly in the protobuf message that the simulation loads,
 * so that a test names only the attributes it cares about.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "Classes/model/vo/AttributeVO.h"
#include "battletype.pb.h"
#include "devkit/server/modules/battle/SoldierFactor.h"

namespace test {

/// The attributes of a soldier that the battles here vary; the rest stay 0.
struct Stats {
  // Tests fill this with designated initializers, which must follow the order of declaration, so
  // moving a field breaks their compilation.
  uint32_t maxhp = 0;
  uint32_t attack = 0;
  uint32_t defence = 0;
  uint32_t hit = 0;
  uint32_t dodge = 0;
  uint32_t crit = 0;
  uint32_t tough = 0;
  uint32_t counter = 0;
  uint32_t critMultiple = 0;
  uint32_t counterDamage = 0;
  uint32_t sp = 0;
};

using Spells = std::initializer_list<std::pair<uint32_t, uint32_t>>;

// Each call appends, so a group used for another battle has to be cleared first. The cid is the
// soldier's id in the Role table, not the id by which the battle finds its roles.
inline void addSoldier(msg::battle::CombatGroup& group, uint32_t cid, uint32_t position, const Stats& stats,
                       Spells spells = {}) {
  auto& soldier = *group.add_soldiers();
  soldier.set_id(cid);
  soldier.set_position(position);
  // Level, star and quality are the same for everyone, which leaves the stats and spells as the
  // only differences a test sets.
  soldier.set_level(1);
  soldier.set_star(1);
  soldier.set_quality(1);
  auto& factor = *soldier.mutable_factor();
  factor.set_maxhp(stats.maxhp);
  factor.set_attack(stats.attack);
  factor.set_defence(stats.defence);
  factor.set_hitchance(stats.hit);
  factor.set_dodgechance(stats.dodge);
  factor.set_critchance(stats.crit);
  factor.set_toughchance(stats.tough);
  factor.set_counterchance(stats.counter);
  factor.set_critmultiple(stats.critMultiple);
  factor.set_counterdamage(stats.counterDamage);
  factor.set_rawsp(stats.sp);
  // Each pair is a spell's id and its level. The list is only a view of the caller's values, so
  // they are copied into the message here.
  for (const auto& [id, level] : spells) {
    auto& spell = *soldier.add_spells();
    spell.set_id(id);
    spell.set_level(level);
  }
}

}  // namespace test
