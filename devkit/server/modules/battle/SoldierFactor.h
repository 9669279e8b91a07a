/*
 * Copies a fighter's attribute totals, one by one, into the unsigned fields of the battle message.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "Classes/model/vo/AttributeVO.h"
#include "battletype.pb.h"

namespace server {

/// Every attribute that a soldier carries into a battle; a negative total counts as 0.
inline void fillFactor(const velmora::AttributeVO& from, msg::battle::CombatGroup::Soldier::Factor& factor) {
  // The clamp must come before the cast: a total of -5 cast directly to 32 unsigned bits would
  // become 4294967291, a huge bonus instead of none.
  const auto value = [&from](velmora::AttributeEnum id) {
    return static_cast<uint32_t>(std::max<int64_t>(0, from.getValue(id)));
  };
  using enum velmora::AttributeEnum;
  // Attribute and field are paired by hand, and some names differ, such as AmplifyDamage_Percent
  // and ampdmg_percent. A field without a line here keeps its protobuf default of 0, so a new
  // attribute needs its own line.
  factor.set_maxhp(value(MaxHP));
  factor.set_attack(value(Attack));
  factor.set_defence(value(Defence));
  factor.set_hitchance(value(HitChance));
  factor.set_dodgechance(value(DodgeChance));
  factor.set_critchance(value(CritChance));
  factor.set_toughchance(value(ToughChance));
  factor.set_counterchance(value(CounterChance));
  factor.set_amplifydamage(value(AmplifyDamage));
  factor.set_reducesdamage(value(ReducesDamage));
  factor.set_ampdmg_percent(value(AmplifyDamage_Percent));
  factor.set_reddmg_percent(value(ReducesDamage_Percent));
  factor.set_ignoredefence(value(IgnoreDefence));
  factor.set_critmultiple(value(CritMultiple));
  factor.set_counterdamage(value(CounterDamage));
  factor.set_rawsp(value(RawSP));
  factor.set_floatresistance(value(FloatResistance));
  factor.set_fallingresistance(value(FallingResistance));
  factor.set_repulseresistance(value(RepulseResistance));
  factor.set_disablingresistance(value(DisablingResistance));
  factor.set_brandresistance(value(BrandResistance));
  factor.set_controlresistance(value(ControlResistance));
  factor.set_dotresistance(value(DotResistance));
  factor.set_otherresistance(value(OtherResistance));
}

}  // namespace server
