/*
 * Works out how strong a player's formation is and packs it for battle. The leader and the souls
 * give one bonus, reckoned once per call; fighterOf adds what a hero wears and asks the hero rules
 * for the total. That total feeds both the hero's power and the factors sent with a soldier, so
 * the two rest on the same figures. The player is only read, and the results are rebuilt from its
 * data on each call.
 */
#include "devkit/server/modules/battle/CombatGroups.h"

#include "devkit/server/modules/battle/SoldierFactor.h"

#include "Classes/base/util/Numbers.h"
#include "Classes/model/rules/HeroRules.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/model/vo/item/ItemExtraVO.h"
#include "Classes/model/vo/item/TreasureItemVO.h"
#include "engine/base/Handle.h"

namespace server {
namespace {

using namespace velmora;

std::vector<rules::SkillLevel> skillsOf(const Hero& hero) {
  std::vector<rules::SkillLevel> skills;
  for (const auto& skill : hero.skills()) skills.push_back({skill.id(), skill.level()});
  return skills;
}

/// What a worn piece adds, built the way the client's bag builds it.
AttributeVO attributesOf(const Item& item) {
  // The caller passes items that somebody wears, and wearerOf names a wearer only for equipment or
  // a trump, so whatever is not equipment here is a treasure.
  if (item.has_equip()) {
    auto piece = engine::makeHandle<EquipmentItemVO>();
    piece->setAttribute(item.base().baseid(), ItemTypeEnum::Equipment, item.equip().level());
    for (const auto& record : item.equip().extras()) {
      ItemExtraVO& extra = appendNew(piece->getRefines());
      extra.setID(record.id());
      extra.setValue(record.value());
    }
    piece->getGems().assign(item.equip().gems().begin(), item.equip().gems().end());
    // Refines and gems have to be in the piece before this step, since the total is read straight
    // after it.
    piece->updateAttribute();
    return piece->getTotalAttribute();
  }
  auto treasure = engine::makeHandle<TreasureItemVO>();
  treasure->setCid(item.base().baseid());
  treasure->setAttribute(item.base().baseid(), ItemTypeEnum::Treasure, item.trump().level());
  treasure->setAwakeLevel(item.trump().awakelevel());
  treasure->updateAttribute();
  return treasure->getTotalAttribute();
}

// Answers 0 for nobody: the item is not worn, or is neither equipment nor a trump.
uint32_t wearerOf(const Item& item) {
  if (item.base().place() != kPlaceWorn) return 0;
  if (item.has_equip()) return item.equip().heroid();
  return item.has_trump() ? item.trump().heroid() : 0;
}

AttributeVO formationBonusOf(const Player& player) {
  if (const Hero* leader = player.findHero(player.data.leader())) {
    return rules::formationBonus(leader->heroid(), leader->star(), player.data.soul());
  }
  // Without a leader among the player's heroes the souls still count on their own.
  return rules::soulBonus(player.data.soul());
}

/// A hero of the formation as it fights: its growth and its attributes with everything that it wears.
struct Fighter {
  rules::HeroGrowth growth;
  AttributeVO total;
};

Fighter fighterOf(const Player& player, const Hero& hero, const AttributeVO& formationBonus) {
  AttributeVO bonuses = formationBonus;
  for (const Item& item : player.data.items()) {
    // The whole item list is walked for each hero, so the cost grows with heroes times items.
    if (wearerOf(item) == hero.heroid()) bonuses += attributesOf(item);
  }
  // The level is derived from the experience here, and the total starts empty because
  // heroAttributes needs the finished growth.
  Fighter fighter{{hero.heroid(), rules::heroLevelAt(hero.exp()).level, hero.star(), hero.quality(), skillsOf(hero)},
                  {}};
  fighter.total = rules::heroAttributes(fighter.growth, bonuses).total;
  return fighter;
}

}  // namespace

std::vector<uint32_t> formationPowers(const Player& player) {
  const AttributeVO formationBonus = formationBonusOf(player);
  std::vector<uint32_t> powers;
  for (const uint32_t heroId : player.seats()) {
    const Hero* hero = player.findHero(heroId);
    if (!hero) {
      // A place without a hero keeps its entry, so that the index in the list stays the place.
      powers.push_back(0);
      continue;
    }
    const Fighter fighter = fighterOf(player, *hero, formationBonus);
    powers.push_back(rules::heroPower(fighter.total, fighter.growth.skills));
  }
  return powers;
}

uint32_t battlePointOf(const Player& player) { return rules::battlePointOf(formationPowers(player)); }

msg::battle::CombatGroup combatGroupOf(const Player& player) {
  const AttributeVO formationBonus = formationBonusOf(player);

  msg::battle::CombatGroup group;
  group.set_roleid(player.data.id());
  group.set_rolename(rules::shownName(player.data.name()));
  group.set_leaderid(player.data.leader());
  group.set_level(player.level());
  group.mutable_avatar();
  // Summed in 64 bits, so that the powers of several heroes do not wrap before the sum is narrowed
  // at the end.
  uint64_t power = 0;
  const std::span<const uint32_t> seats = player.seats();
  for (size_t place = 0; place < seats.size(); ++place) {
    const Hero* hero = player.findHero(seats[place]);
    if (!hero) continue;
    const Fighter fighter = fighterOf(player, *hero, formationBonus);
    const rules::HeroGrowth& growth = fighter.growth;
    const AttributeVO& total = fighter.total;
    power += rules::heroPower(total, growth.skills);

    auto& soldier = *group.add_soldiers();
    soldier.set_id(hero->heroid());
    // Places count from 1 and gaps stay: if only the first and third seats hold heroes, the
    // soldiers stand at positions 1 and 3.
    soldier.set_position(static_cast<uint32_t>(place + 1));
    soldier.set_level(growth.level);
    soldier.set_star(hero->star());
    soldier.set_quality(hero->quality());
    fillFactor(total, *soldier.mutable_factor());
    for (const auto& [id, level] : growth.skills) {
      // A skill at level 0 goes into the power reckoning above but is not sent as a spell.
      if (level == 0) continue;
      auto& spell = *soldier.add_spells();
      spell.set_id(id);
      spell.set_level(level);
    }
  }
  group.set_firstshot(rules::clampTo<uint32_t>(power));
  return group;
}

}  // namespace server
