/*
 * Looks up what a hero's growth needs: skill levels, fragments for compounding and stars,
 * materials for evolving, and the sequence of souls. Costs come back as optionals, where nothing
 * means the step is impossible, unlike a cost of zero. The star cost builds on the compound cost,
 * and the evolve cost on the material text. For souls, soulPlaceAfter gives the next position and
 * soulAt the row there.
 */
#include "Classes/model/rules/GrowthRules.h"

#include <algorithm>
#include <array>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Rewards.h"

namespace velmora::rules {

uint32_t skillOrder(uint32_t heroId, uint32_t skillId) {
  const auto* role = cfgRow<RoleCfg>(heroId);
  if (!role) return 0;
  const auto& skills = role->getSpelllist();
  const auto found = std::ranges::find(skills, static_cast<int>(skillId));
  // Orders count from 1, which leaves 0 free for a skill that the hero does not have.
  return found == skills.end() ? 0 : static_cast<uint32_t>(found - skills.begin()) + 1;
}

// Counts the rows of that order, so the result is the top level only while they run from 1 without
// gaps or duplicates.
uint32_t maxSkillLevel(uint32_t order) {
  return static_cast<uint32_t>(
      std::ranges::count(cfgRows<SkillUpgradeCfg>(), static_cast<int>(order), &SkillUpgradeCfg::getOrder));
}

const SkillUpgradeCfg* skillUpgradeRow(uint32_t order, uint32_t level) {
  return cfgRowIf<SkillUpgradeCfg>([=](const SkillUpgradeCfg& row) {
    return std::cmp_equal(row.getOrder(), order) && std::cmp_equal(row.getLevel(), level);
  });
}

std::optional<PrizeRes> compoundCost(uint32_t heroId) {
  const auto* role = cfgRow<RoleCfg>(heroId);
  if (!role) return std::nullopt;
  return PrizeRes{CommonResourceType::Item, static_cast<uint32_t>(role->getDebris_id()),
                  static_cast<uint32_t>(role->getDebris_num())};
}

std::optional<PrizeRes> starCost(uint32_t heroId, uint32_t stars) {
  auto fragments = compoundCost(heroId);
  const auto* step = cfgRow<RoleStarCfg>(stars);
  if (stars >= kMaxHeroStars || !fragments || !step) return std::nullopt;
  // The star table gives only the amount; which fragment it is comes from the hero's compound
  // cost.
  fragments->count = step->getRoledebris();
  return fragments;
}

std::optional<EvolveCost> evolveCost(uint32_t heroId, uint32_t quality) {
  const auto* role = cfgRow<RoleCfg>(heroId);
  const auto* step = cfgRow<RoleQualityCfg>(quality);
  // The material row is checked here because evolveMaterialText answers a missing one with empty
  // text, which would pass for an evolution without materials.
  if (quality >= kMaxHeroQuality || !role || !step || !cfgRow<RoleStuffCfg>(role->getStuffid())) return std::nullopt;
  return EvolveCost{itemsOf(CfgUtil::readIntList2(evolveMaterialText(role->getStuffid(), quality))),
                    static_cast<uint32_t>(step->getRolelevel())};
}

std::string evolveMaterialText(uint32_t stuffId, uint32_t quality) {
  using Row = RoleStuffCfg;
  static constexpr std::array kColumns = {
      &Row::getQualitylv1,  &Row::getQualitylv2,  &Row::getQualitylv3,  &Row::getQualitylv4, &Row::getQualitylv5,
      &Row::getQualitylv6,  &Row::getQualitylv7,  &Row::getQualitylv8,  &Row::getQualitylv9, &Row::getQualitylv10,
      &Row::getQualitylv11, &Row::getQualitylv12, &Row::getQualitylv13, &Row::getQualitylv14};
  const auto* row = cfgRow<Row>(stuffId);
  // Quality 1 reads the first column and 14 the last. The null check below guards the call through
  // the member pointer.
  const auto column = elementOr(kColumns, quality - 1);
  return row && column ? (row->*column)() : std::string();
}

// The two maxima are taken separately, so the place is the highest of any section. soulPlaceAfter
// therefore expects sections of equal length.
SoulPlace lastSoulPlace() {
  SoulPlace last;
  for (const SoulCfg* soul : cfgRows<SoulCfg>()) {
    last.section = std::max(last.section, soul->getSection());
    last.place = std::max(last.place, soul->getPlace());
  }
  return last;
}

std::optional<SoulPlace> soulPlaceAfter(uint32_t soulId) {
  if (soulId == 0) return SoulPlace{};
  const auto* soul = cfgRow<SoulCfg>(soulId);
  if (!soul) return std::nullopt;
  if (soul->getPlace() < lastSoulPlace().place) return SoulPlace{soul->getSection(), soul->getPlace() + 1};
  // With 10 places to a section, the soul after section 2, place 10 is section 3, place 1. After
  // the last section this position has no row, and soulAt finds null.
  return SoulPlace{soul->getSection() + 1, 1};
}

const SoulCfg* soulAt(SoulPlace place) {
  return cfgRowIf<SoulCfg>(
      [=](const SoulCfg& row) { return row.getSection() == place.section && row.getPlace() == place.place; });
}

}  // namespace velmora::rules
