/*
 * Answers whether a hero can be compounded, gain a star, evolve or raise a skill, by comparing the
 * rules' costs with the bag, the player's coins and points, and the hero's level. A single skill
 * check feeds both the yes-or-no queries and the detailed map, so they cannot disagree. The red
 * dots combine these answers with the features that are open. Nothing here spends or changes
 * anything; the last method only previews the level that an amount of experience would give.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SkillRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "Classes/model/vo/hero/SkillVO.h"
#include "engine/base/Value.h"

namespace velmora {

// The part of HeroInfo that says whether a hero may grow, and why not.

namespace {

/// What stands between a skill and its next level.
struct SkillCheck {
  bool unknown = false;
  bool full = false;
  bool rowMissing = false;
  bool levelTooLow = false;
  bool noPoints = false;
  bool tooExpensive = false;
  int neededLevel = 0;
  int price = 0;

  bool passes() const { return !(unknown || full || rowMissing || levelTooLow || noPoints || tooExpensive); }
};

// A null hero is allowed: the skill lookup then yields null and the result is unknown, so hero is
// not dereferenced further down.
SkillCheck checkSkill(const HeroVO* hero, uint32_t skillId) {
  const SkillVO* skill = HeroInfo::getHeroSkillByID(hero, skillId);
  if (!skill) return {.unknown = true};

  // Both the level limit and the upgrade row depend on the skill's position in the hero's list,
  // not on its id.
  const uint32_t order = rules::skillOrder(hero->getHeroId(), skillId);
  if (skill->getLevel() >= rules::maxSkillLevel(order)) return {.full = true};

  const SkillUpgradeCfg* step = rules::skillUpgradeRow(order, skill->getLevel());
  if (!step || !cfgRow<SkillUpgradeCfg>(order)) return {.rowMissing = true};

  // cmp_less compares by value even if one side is signed and the other unsigned. A hero at level
  // 9 with 10 needed is too low; at level 10 the check passes.
  return {.levelTooLow = std::cmp_less(hero->getLevel(), step->getNeed_level()),
          .noPoints = player().getSkillPoint() == 0,
          .tooExpensive = std::cmp_less(player().getGameCoin(), step->getConsume()),
          .neededLevel = step->getNeed_level(),
          .price = step->getConsume()};
}

// No cost means no: an empty optional, when the rules name no price, counts as not affordable.
bool isInBag(const std::optional<PrizeRes>& cost) { return cost && bag().getItemNum(cost->object) >= cost->count; }

// Empty for a null hero as well as when the rules give no cost for this quality.
std::optional<rules::EvolveCost> evolveCostOf(const HeroVO* hero) {
  return hero ? rules::evolveCost(hero->getHeroId(), static_cast<uint32_t>(hero->getQuality())) : std::nullopt;
}

std::string heroTip(const char* key) { return Lang::get("view", "hero", "tips", key); }

}  // namespace

engine::ValueMap HeroInfo::querySkillUpgradedInfo(uint32_t heroId, uint32_t skillId) const {
  const SkillCheck check = checkSkill(findHeroByID(heroId), skillId);
  return {
      {"status", check.passes()},
      {"skillNotExist", check.unknown},
      {"skillIsFull", check.full},
      {"skillCfgNotExist", check.rowMissing},
      {"skillHeroLvNotEnough", check.levelTooLow},
      {"skillNotUpgrade", false},
      {"skillPointNotEnough", check.noPoints},
      {"coinNotEnough", check.tooExpensive},
      {"needLV", check.neededLevel},
      {"coinNum", check.price},
  };
}

bool HeroInfo::canSkillUpgraded(uint32_t heroId, uint32_t skillId) const {
  return checkSkill(findHeroByID(heroId), skillId).passes();
}

bool HeroInfo::queryAllSkillCanUpgraded(uint32_t heroId) const {
  const HeroVO* hero = findHeroByID(heroId);
  // The search stops at the first skill that passes.
  return hero && std::ranges::any_of(hero->skillList, [hero](const SkillVO* skill) {
           return checkSkill(hero, skill->getID()).passes();
         });
}

uint32_t HeroInfo::getSkillLevel(uint32_t skillId, uint32_t heroId) {
  return getSkillLevel(rules::skillOrder(heroId, skillId));
}

uint32_t HeroInfo::getSkillLevel(uint32_t order) { return rules::maxSkillLevel(order); }

uint32_t HeroInfo::getSkillOrder(uint32_t skillId, const HeroVO& hero) {
  return rules::skillOrder(hero.getHeroId(), skillId);
}

const SkillUpgradeCfg* HeroInfo::getSkillUpgradeConsume(uint32_t order, uint32_t level) {
  return rules::skillUpgradeRow(order, level);
}

// A hero already owned is refused, however many fragments the bag holds.
bool HeroInfo::canCompound(uint32_t heroId) const {
  return !findHeroByID(heroId) && isInBag(rules::compoundCost(heroId));
}

bool HeroInfo::canUpgraded(uint32_t heroId) const {
  const HeroVO* hero = findHeroByID(heroId);
  return hero && isInBag(rules::starCost(heroId, hero->getStars()));
}

// The reason is written only on refusal; on success the caller's string keeps its content.
bool HeroInfo::canUpgraded(uint32_t heroId, std::string& reason) const {
  const bool allowed = canUpgraded(heroId);
  if (!allowed) reason = heroTip("upgradeNotEnough");
  return allowed;
}

bool HeroInfo::canEvolve(uint32_t heroId) const {
  const HeroVO* hero = findHeroByID(heroId);
  const auto cost = evolveCostOf(hero);
  // A cost exists only for a non-null hero, so testing it first also guards the access to the
  // level.
  return cost && hero->getLevel() >= cost->heroLevel && bag().hasAll(cost->materials);
}

bool HeroInfo::canEvolve(uint32_t heroId, std::string& reason) const {
  if (canEvolve(heroId)) return true;
  // Missing materials are reported before a low level, so the level text appears only if the bag
  // has everything. It is put together from two phrases with the needed level between them.
  // Without a cost the reason stays as it was.
  if (const auto cost = evolveCostOf(findHeroByID(heroId))) {
    reason = bag().hasAll(cost->materials) ? heroTip("evolveHeroLvNotEnough1") + std::to_string(cost->heroLevel) +
                                                 heroTip("evolveHeroLvNotEnough2")
                                           : heroTip("evolveNotEnough");
  }
  return false;
}

std::string HeroInfo::getEvolveMaterialByQuality(uint32_t stuffId, HeroQualityEnum quality) {
  return rules::evolveMaterialText(stuffId, static_cast<uint32_t>(quality));
}

std::string HeroInfo::getStrWithHeroQuality(HeroQualityEnum quality) {
  using enum HeroQualityEnum;
  // Outside this range the text is empty. The tests below run from the highest colour down and
  // rely on the order of the enum, so a step between Purple and Orange still gives "purple".
  if (quality < White || quality > Orange4) return {};
  if (quality >= Orange) return "orange";
  if (quality >= Purple) return "purple";
  if (quality >= Blue) return "blue";
  return quality >= Green ? "green" : "white";
}

bool HeroInfo::getHeroTips(uint32_t heroId) const {
  // For a hero not owned, compounding is the only thing to announce, and no feature switch is
  // asked.
  if (!findHeroByID(heroId)) return canCompound(heroId);
  const OpenFuncInfo& open = features();
  return (open.getViewFuncIsOpen(ViewFunc::HeroEvolve) && canEvolve(heroId)) ||
         (open.getViewFuncIsOpen(ViewFunc::HeroStar) && canUpgraded(heroId)) ||
         (open.getViewFuncIsOpen(ViewFunc::HeroSkill) && queryAllSkillCanUpgraded(heroId));
}

// Walks the role table rather than the owned heroes, so a hero that could be compounded counts
// too.
bool HeroInfo::getAllHeroTips() const {
  return std::ranges::any_of(
      cfgRows<RoleCfg>(), [this](const RoleCfg* role) { return role->getOpen() == 1 && getHeroTips(role->getId()); });
}

HeroInfo::LevelPreview HeroInfo::getLevelInfoByExp(uint64_t exp) {
  const uint32_t roleLevel = player().getLv();
  const rules::HeroLevel reached = calLevel(exp);

  // The bar is full one point short of the next level, which is as far as a capped hero gets.
  LevelPreview preview = {.level = reached.level};
  // With a span of 100, 99 points give 99 of 99, a full bar. A span of 1 would divide by zero, so
  // the percentage stays 0 for it.
  if (reached.span > 1)
    preview.percent = rules::percentOf(static_cast<double>(reached.exp), static_cast<double>(reached.span - 1));
  // If the role is at level 30 and the experience would reach 32, the preview shows level 30 with
  // a full bar.
  if (preview.level > roleLevel) preview = {.level = roleLevel, .percent = 100};
  // At the role's level the hero is capped only once the bar is full; at the highest hero level,
  // whatever the bar shows.
  preview.capped = (preview.level == roleLevel && preview.percent == 100) || preview.level == rules::kMaxHeroLevel;
  return preview;
}

}  // namespace velmora
