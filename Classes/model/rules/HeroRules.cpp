/*
 * Turns a hero's growth (level, stars, quality, skills) and the config tables into attribute
 * blocks and a single power number. heroAttributes() builds a base block from the tables, adds the
 * passive skills measured against that base, then the bonuses its caller passes in, which for a
 * formation come from formationBonus(). heroPower() works on the finished total, so it comes last.
 * The functions share no state, and a missing row adds nothing instead of failing.
 */
#include "Classes/model/rules/HeroRules.h"

#include <algorithm>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/StatColumns.h"

namespace velmora::rules {
namespace {

constexpr int kPassiveSkill = 4;
constexpr float kPowerOffset = 300.0F;

// Stars scale the table values first and the level growth is added afterwards, so stars never
// multiply the growth. Swapping the two steps would change the result.
AttributeVO baseAttributes(const HeroGrowth& hero) {
  AttributeVO base = configuredAttributes(hero.heroId);
  const float perStar = optionFloat("starparameter1");
  const float starOffset = optionFloat("starparameter2");
  const auto scaled = [&](int value) { return scaledByStars(value, perStar, starOffset, hero.stars); };
  base.setMaxHP(scaled(static_cast<int>(base.getMaxHP())));
  base.setAttack(scaled(base.getAttack()));
  base.setDefence(scaled(base.getDefence()));

  if (const auto* role = cfgRow<RoleCfg>(hero.heroId)) {
    const float perQuality = optionFloat("stepparameter1");
    const float stepOffset = optionFloat("stepparameter2");
    const auto grown = [&](int step) { return grownByLevel(step, perQuality, stepOffset, hero.level, hero.quality); };
    base.addData(AttributeEnum::MaxHP, grown(role->getHpadd()));
    base.addData(AttributeEnum::Attack, grown(role->getAtkadd()));
    base.addData(AttributeEnum::Defence, grown(role->getDefadd()));
  }
  return base;
}

// Passive skills have their own pair of options. With an offset of 1 and a weight of 20, level 4
// is worth (4 + 1) * 20 = 100.
float skillPower(const SkillCfg& skill, uint32_t level) {
  const bool passive = skill.getType() == kPassiveSkill;
  const float offset = optionFloat(passive ? "passiveskillparameter1" : "activeskillparameter1");
  const float weight = optionFloat(passive ? "passiveskillparameter2" : "activeskillparameter2");
  return (static_cast<float>(level) + offset) * weight;
}

}  // namespace

HeroLevel heroLevelAt(uint64_t exp) {
  HeroLevel reached;
  for (const ExpLvCfg* row : cfgRows<ExpLvCfg>()) {
    // The rows must rise in total experience, since the scan stops at the first one out of reach.
    // With totals of 0, 100 and 300, an experience of 250 lands in the second row with 150 gained.
    // Past the last row the level stays there, and the gained part can exceed the span.
    if (std::cmp_greater(row->getExp_total_partner(), exp)) break;
    reached = {static_cast<uint32_t>(row->getLv()), exp - row->getExp_total_partner(),
               static_cast<uint64_t>(row->getExp_partner())};
  }
  return reached;
}

HeroAttributes heroAttributes(const HeroGrowth& hero, const AttributeVO& bonuses) {
  const AttributeVO base = baseAttributes(hero);
  AttributeVO total = base;
  for (const SkillLevel& skill : hero.skills) {
    // Each passive is measured against the unchanged base, not the running total, so skills do not
    // compound.
    if (skill.level != 0) total += passiveBonus(skill, base);
  }
  total += bonuses;
  // Settling and clamping follow the last sum; anything added later would miss both.
  total.settle(base);
  total.ensure();
  return {base, total};
}

uint32_t heroPower(const AttributeVO& total, std::span<const SkillLevel> skills) {
  auto power = static_cast<float>(total.calPower());
  for (const SkillLevel& skill : skills) {
    const auto* row = cfgRow<SkillCfg>(skill.id);
    if (row && skill.level != 0) power += skillPower(*row, skill.level);
  }
  // A sum of 1300 gives 1000; a sum of exactly 300 gives 0, which is raised to 1.
  return std::max(truncate<uint32_t>(power - kPowerOffset), 1U);
}

AttributeVO leaderBonus(uint32_t leaderId, uint32_t leaderStars) {
  AttributeVO bonus;
  const auto* leader = cfgRow<RoleCfg>(leaderId);
  if (!leader) return bonus;

  for (const int id : leader->getLeaderskill()) {
    const auto* skill = cfgRow<RoleLeaderskillCfg>(id);
    // A skill that asks for 3 stars also counts for a leader with more.
    if (skill && std::cmp_less_equal(skill->getStars(), leaderStars))
      bonus.addData(skill->getType(), skill->getValue());
  }
  return bonus;
}

AttributeVO soulBonus(uint32_t soulId) {
  AttributeVO bonus;
  for (const SoulCfg* soul : cfgRows<SoulCfg>()) {
    // Souls add up by id, so the ids must follow the order of the chain: soul 3 brings the
    // attributes of 1, 2 and 3.
    if (std::cmp_less_equal(soul->getId(), soulId)) bonus.addEntry(soul->getAttribute());
  }
  return bonus;
}

AttributeVO formationBonus(uint32_t leaderId, uint32_t leaderStars, uint32_t soulId) {
  AttributeVO bonus = leaderBonus(leaderId, leaderStars);
  return bonus += soulBonus(soulId);
}

AttributeVO configuredAttributes(uint32_t heroId) {
  AttributeVO block;
  const auto* role = cfgRow<RoleCfg>(heroId);
  const auto* row = role ? cfgRow<AttributeCfg>(role->getAttribute()) : nullptr;
  if (!row) return block;

  uint32_t id = 0;
  // The attribute id is the column's position, counted from 1, so reordering statColumns() would
  // file values under other attributes.
  for (const StatColumn& column : statColumns(*row)) block.addData(++id, column.value);
  return block;
}

AttributeVO passiveBonus(SkillLevel skill, const AttributeVO& base) {
  AttributeVO bonus;
  std::vector<const SkillCfg*> visited;
  const auto* row = cfgRow<SkillCfg>(skill.id);
  // The chain ends at the first row that is missing, not passive or already visited. The last
  // check keeps sub-skills that point back at each other from looping forever. The whole chain
  // uses the level of the first skill.
  while (row && row->getType() == kPassiveSkill && !rules::contains(visited, row)) {
    visited.push_back(row);
    const uint32_t attribute = row->getClassify();
    const auto baseValue = static_cast<uint32_t>(base.getValue(attribute));
    bonus.addData(attribute, static_cast<int>(passiveValue(*row, baseValue, skill.level)));
    row = row->getSubskill_id() != 0 ? cfgRow<SkillCfg>(row->getSubskill_id()) : nullptr;
  }
  return bonus;
}

// With constants 10 and 5, coefficients 0.25 and 0.25, level 3 and a base of 200, this is 10 + 15
// + 200 * 1.0 = 225.
uint32_t passiveValue(const SkillCfg& skill, uint32_t baseValue, uint32_t level) {
  const auto steps = static_cast<float>(level);
  const float share = skill.getCoefficient1() + steps * skill.getCoefficient2();
  return truncate<uint32_t>(skill.getConstant1() + steps * skill.getConstant2() +
                            static_cast<float>(baseValue) * share);
}

// A value of 100 with 0.25 per star, an offset of 1 and 2 stars becomes 100 * 1.5 = 150.
int scaledByStars(int value, float perStar, float offset, uint32_t stars) {
  return truncate<int>(static_cast<float>(value) * (static_cast<float>(stars) * perStar + offset));
}

// A value of 2 at level 10 and quality 3, with 0.5 per quality and an offset of 1, becomes 2 * 10
// * 2.5 = 50.
int grownByLevel(int value, float perQuality, float offset, uint32_t level, uint32_t quality) {
  const float steps = static_cast<float>(level) * (static_cast<float>(quality) * perQuality + offset);
  return truncate<int>(static_cast<float>(value) * steps);
}

int statusEffectPercent(uint32_t statusId, uint8_t level) {
  const auto* status = cfgRow<SkillStatusCfg>(statusId);
  if (!status) return 0;

  const auto steps = static_cast<float>(level);
  const float constant = status->getEffect1_constant1() + steps * status->getEffect1_constant2();
  const float coefficient = status->getEffect1_coefficient1() + steps * status->getEffect1_coefficient2();
  return truncate<int>((constant + coefficient) * 100.0F);
}

}  // namespace velmora::rules
