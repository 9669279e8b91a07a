/*
 * Gathers what equipment, leader, souls and skills give a hero, and hands it to the rules that
 * work out attributes and power. Attributes must come first, because power is computed from the
 * total block stored in the hero. The player's battle point is refreshed after held heroes change,
 * but not for a preview.
 */
#include <cstdint>
#include <vector>

#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/hero/SoulInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/model/vo/hero/SkillVO.h"
#include "Classes/model/vo/item/DressItemVO.h"

namespace velmora {

// The part of HeroInfo that feeds the attribute and power formulas from the player's models.

namespace {

std::vector<rules::SkillLevel> skillsOf(const HeroVO& hero) {
  std::vector<rules::SkillLevel> skills;
  for (const SkillVO* skill : hero.skillList) skills.push_back({skill->getID(), skill->getLevel()});
  return skills;
}

}  // namespace

// Equipment counts for every hero, the leader's bonus and the soul total only for one in the
// formation. If the leader is not among the held heroes, that bonus is left out and the soul total
// still applies.
void HeroInfo::updateAttrs(HeroVO& hero) const {
  AttributeVO bonuses;
  for (const DressItemVO* item : bag().getHeroEquipments(hero.getHeroId())) bonuses += item->getTotalAttribute();
  if (isInTeam(hero.getHeroId())) {
    if (const HeroVO* leader = findHeroByID(account().getLeader()))
      bonuses += rules::leaderBonus(leader->getHeroId(), leader->getStars());
    bonuses += souls().getAttributeTotal();
  }

  const rules::HeroGrowth growth = {hero.getHeroId(), hero.getLevel(), hero.getStars(),
                                    static_cast<uint32_t>(hero.getQuality()), skillsOf(hero)};
  const rules::HeroAttributes attributes = rules::heroAttributes(growth, bonuses);
  hero.baseAttribute = attributes.base;
  hero.totalAttribute = attributes.total;
}

// Reads hero.totalAttribute as it stands, so updateAttrs() must have run since the last change.
uint32_t HeroInfo::calPower(const HeroVO& hero) { return rules::heroPower(hero.totalAttribute, skillsOf(hero)); }

void HeroInfo::recompute(HeroVO& hero) const {
  updateAttrs(hero);
  hero.setPower(calPower(hero));
}

void HeroInfo::calUserHeroVO(HeroVO& hero) {
  recompute(hero);
  player().updateBattlePoint();
}

void HeroInfo::updateHeroAttrs(uint32_t heroId) {
  if (HeroVO* hero = findHeroByID(heroId)) calUserHeroVO(*hero);
}

// Refreshes the battle point once after the loop instead of once per hero. With no heroes it is
// not touched.
void HeroInfo::updateAllHeroAttrs() {
  if (heroList_.empty()) return;
  for (HeroVO* hero : heroList_) recompute(*hero);
  player().updateBattlePoint();
}

void HeroInfo::changeHero(const HeroVO& source, HeroVO& preview, HeroQualityEnum quality, uint32_t stars) const {
  preview.setHeroId(source.getHeroId());
  preview.setState(source.getState());
  changeHeroExp(preview, source.getExp());
  preview.setGrade(source.getGrade());
  preview.setStars(stars != 0 ? stars : source.getStars());
  preview.setQuality(quality != HeroQualityEnum::None ? quality : source.getQuality());

  // The skills are copied before the list is cleared, so they survive even if both arguments are
  // the same hero.
  const auto skills = skillsOf(source);
  preview.skillList.clear();
  for (const rules::SkillLevel& skill : skills) updateSkill(preview, skill.id, skill.level);
  // The preview carries the source's id, so it gets the same equipment and formation bonuses.
  recompute(preview);
}

void HeroInfo::getHeroCfgAttribute(AttributeVO& block, const HeroVO& hero) {
  block = rules::configuredAttributes(hero.getHeroId());
}

// Adds to the block without clearing it, which lets the overload below sum several skills.
void HeroInfo::getHeroSkillAttribute(uint32_t skillId, uint32_t level, const AttributeVO& base, AttributeVO& block) {
  block += rules::passiveBonus({skillId, level}, base);
}

// Passive bonuses are worked out from hero.baseAttribute, so that block must be current. Skills at
// level 0 are passed over.
void HeroInfo::getHeroSkillAttribute(const HeroVO& hero, AttributeVO& block) {
  block.clearValue();
  for (const SkillVO* skill : hero.skillList) {
    if (skill->getLevel() != 0) getHeroSkillAttribute(skill->getID(), skill->getLevel(), hero.baseAttribute, block);
  }
}

}  // namespace velmora
