/*
 * Stores the roles, buffs and attacks of a battle and keeps the indexes that find them. The
 * loaders build heroes or monsters in pooled rooms, set them up and hand them to file, which
 * enters a role by id in the dictionary, in its side's list and by position in a formation. The
 * dictionary owns the role while lists and formations hold bare pointers, so a role that leaves
 * its formation can still be found by id. A separate sweep takes the fallen out of the formations.
 * Buffs and attacks come from pools and are numbered in order of creation.
 */
#include "Classes/battle/sim/BattleDS.h"

#include <algorithm>

#include "Classes/battle/sim/BattleAtk.h"
#include "Classes/battle/sim/BattleBuff.h"
#include "Classes/battle/sim/BattleHero.h"
#include "Classes/battle/sim/BattleMonster.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/Options.h"
#include "battletype.pb.h"

namespace velmora {
namespace {

// The flat and the per cent figures for amplified and reduced damage are separate fields with
// similar names; crossing them would still compile.
AttributeVO attributesFrom(const msg::battle::CombatGroup::Soldier::Factor& factor) {
  AttributeVO attributes;
  attributes.setMaxHP(factor.maxhp());
  attributes.setAttack(factor.attack());
  attributes.setDefence(factor.defence());
  attributes.setHitChance(factor.hitchance());
  attributes.setDodgeChance(factor.dodgechance());
  attributes.setCritChance(factor.critchance());
  attributes.setCounterChance(factor.counterchance());
  attributes.setToughChance(factor.toughchance());
  attributes.setAmplifyDamage(factor.amplifydamage());
  attributes.setReducesDamage(factor.reducesdamage());
  attributes.setAmplifyDamage_Percent(factor.ampdmg_percent());
  attributes.setReducesDamage_Percent(factor.reddmg_percent());
  attributes.setIgnoreDefence(factor.ignoredefence());
  attributes.setCritMultiple(factor.critmultiple());
  attributes.setCounterDamage(factor.counterdamage());
  attributes.setFloatResistance(factor.floatresistance());
  attributes.setFallingResistance(factor.fallingresistance());
  attributes.setRepulseResistance(factor.repulseresistance());
  attributes.setDisablingResistance(factor.disablingresistance());
  attributes.setBrandResistance(factor.brandresistance());
  attributes.setControlResistance(factor.controlresistance());
  attributes.setDotResistance(factor.dotresistance());
  attributes.setOtherResistance(factor.otherresistance());
  return attributes;
}

}  // namespace

// Raw storage large and aligned enough for either class, so heroes and monsters can share one
// pool.
struct BattleDS::RoleRoom {
  alignas(BattleHero) alignas(BattleMonster) std::byte bytes[std::max(sizeof(BattleHero), sizeof(BattleMonster))];
};

// Runs the destructor and frees nothing, because the room belongs to roleRooms_. The pool must
// therefore outlive every RolePtr made from it.
void BattleDS::DropRole::operator()(BattleRole* role) const { role->~BattleRole(); }

template <class Role>
BattleDS::RolePtr BattleDS::makeRole() {
  return RolePtr(new (roleRooms_.make()->bytes) Role);
}

namespace {

BattleDS::RolePtr placedHero(BattleDS::RolePtr hero, uint32_t id, uint32_t cid, bool fromTables, BattleSide side,
                             int position) {
  hero->setID(id);
  hero->setCID(cid, fromTables);
  hero->setSide(side);
  hero->setPosition(position);
  hero->setLastPosition(position);
  return hero;
}

}  // namespace

BattleDS::BattleDS(BattleSimulation& battle) : battle_(battle) {}

BattleDS::~BattleDS() = default;

// The id is fetched once and counted up by hand, because filing an enemy changes what firstIdOf
// returns. The attributes sent with the group are written after setCID, so they are the ones that
// stand.
void BattleDS::loadHeros(const msg::battle::CombatGroup& group, BattleSide side, float factor) {
  const int spMax = rules::optionInt("maxsp");
  uint32_t id = firstIdOf(side);
  for (const auto& soldier : group.soldiers()) {
    RolePtr hero =
        placedHero(makeRole<BattleHero>(), id++, soldier.id(), false, side, static_cast<int>(soldier.position()));
    *hero->getAttr() = attributesFrom(soldier.factor());
    hero->setSp(static_cast<int>(soldier.factor().rawsp()));
    hero->setSpMax(spMax);
    hero->setHp(hero->getAttr()->getMaxHP());
    hero->setLevel(soldier.level());
    // A factor of 0 or less means no scaling, not attributes of 0. backup comes after the scaling
    // and so sees the scaled figures.
    if (factor > 0) *hero->getAttr() *= factor;
    hero->backup();
    if (side == BattleSide::Own) {
      hero->setQuality(soldier.quality());
      hero->setStar(soldier.star());
    }
    for (const auto& spell : soldier.spells()) hero->learnSkill(spell.id(), static_cast<uint16_t>(spell.level()));
    file(std::move(hero));
  }
}

void BattleDS::loadHeros(BattleSide side, const std::vector<int>& cids) {
  const uint32_t firstId = firstIdOf(side);
  for (int index = 0; index < std::ssize(cids); ++index) {
    // Id and position both follow the index, so an empty slot leaves a gap: {101, 0, 103} takes
    // positions 1 and 3 and the ids firstId and firstId + 2.
    if (cids[index] > 0) file(placedHero(makeRole<BattleHero>(), firstId + index, cids[index], true, side, index + 1));
  }
}

void BattleDS::loadMonster(const AreaZoneCfg* zone, unsigned wave) {
  std::vector<int> cids;
  // Waves count from 0 here and from 1 in the lookup, so wave 0 asks for 1. Without a zone the
  // list stays empty, and loadMonsters still clears the enemy formation.
  if (zone) BattleUtil::getMonsterListByWave(cids, zone->getId(), static_cast<uint16_t>(wave + 1));
  loadMonsters(cids, false, 0);
}

void BattleDS::loadMonster(const TeambattleJarCfg* jar, float factor) {
  loadMonsters(jar ? jar->getMonster() : std::vector<int>(), true, factor);
}

void BattleDS::loadMonsters(const std::vector<int>& cids, bool keepsPlace, float factor) {
  // file does not replace a role that already holds a position, so monsters of a new wave would
  // get no place if the old ones were left in. The old roles stay in roleDict_.
  enemyFormation_.clear();
  uint32_t id = firstIdOf(BattleSide::Enemy);
  for (int index = 0; index < std::ssize(cids); ++index) {
    if (cids[index] == 0) continue;
    RolePtr monster = makeRole<BattleMonster>();
    monster->setCID(cids[index], true);
    // Ids run on without gaps while positions keep theirs: {5, 0, 7} gives two consecutive ids at
    // positions 1 and 3. The side is not set here, so file relies on the one the monster already
    // has.
    monster->setID(id++);
    monster->setPosition(index + 1);
    if (keepsPlace) monster->setLastPosition(index + 1);
    if (factor > 0) {
      *monster->getAttr() *= factor;
      monster->backup();
    }
    file(std::move(monster));
  }
}

// With 5 enemies filed, the next batch of enemies starts from number 6. Own roles start from 1
// each time, so loading the same side again repeats ids, and file drops the repeats.
uint32_t BattleDS::firstIdOf(BattleSide side) const {
  return createRoleId(side, 1 + (side == BattleSide::Own ? 0 : getEnemyCount()));
}

void BattleDS::file(RolePtr newcomer) {
  // Refers to the role itself, not to the pointer, so it stays valid after newcomer is moved into
  // the dictionary.
  BattleRole& role = *newcomer;
  // Reserving must come before the search, since it would invalidate the iterator found there.
  if (roleDict_.capacity() == 0) roleDict_.reserve(2 * kLastSlot);
  const auto later = std::ranges::lower_bound(roleDict_, role.getID(), {}, &RoleDict::value_type::first);
  // The first role with an id wins; the newcomer is destroyed on return and no index has been
  // touched.
  if (later != roleDict_.end() && later->first == role.getID()) return;
  roleDict_.emplace(later, role.getID(), std::move(newcomer));
  if (role.getSide() == BattleSide::Own || role.getSide() == BattleSide::Enemy) {
    SideRoles& side = role.getSide() == BattleSide::Own ? ownRoles_ : enemyRoles_;
    side.insert(std::ranges::lower_bound(side, role.getID(), {}, &BattleRole::getID), &role);
  }
  role.setDS(this);
  noteFall();  // a newcomer may come without hit points
  (role.getSide() == BattleSide::Own ? ownFormation_ : enemyFormation_).try_emplace(role.getPosition(), &role);
  battle_.getPresenter().attachFigure(role);
}

BattleRole* BattleDS::getRole(uint32_t id) const {
  // A dozen or two, in the order of their ids.
  for (const auto& [filed, role] : roleDict_) {
    // The first id not below the one sought settles it: among 1, 2 and 5, a search for 3 stops at
    // 5 and returns null.
    if (filed >= id) return filed == id ? role.get() : nullptr;
  }
  return nullptr;
}

BattleRole* BattleDS::getRole(uint8_t position, BattleSide side) const {
  const BattleFormation& formation = getRoleFormation(side);
  const auto found = formation.find(position);
  return found == formation.end() ? nullptr : found->second;
}

// Appends in order of id without clearing the list. It reads the dictionary, so roles that have
// left their formation are included.
void BattleDS::getRoles(BattleSide side, RoleList& roles) const {
  for (const auto& [id, role] : roleDict_) {
    if (role->getSide() == side) roles.push_back(role.get());
  }
}

uint32_t BattleDS::getEnemyCount() const {
  return std::ranges::count(roleDict_, BattleSide::Enemy, [](const auto& entry) { return entry.second->getSide(); });
}

// Compares the role and not its position, so another role that now holds the same position is left
// alone.
void BattleDS::removeRoleFromFormation(const BattleRole* role) {
  erase_if(role->getSide() == BattleSide::Own ? ownFormation_ : enemyFormation_,
           [role](const auto& place) { return place.second == role; });
}

void BattleDS::removeDeadRoleFromFormation() {
  // At most steps nobody has fallen.
  if (!sweepDue_) return;
  // Cleared before the loop, so that a fall noted while the dead are being removed is kept for the
  // next sweep.
  sweepDue_ = false;
  for (BattleFormation* formation : {&ownFormation_, &enemyFormation_}) {
    for (auto place = formation->begin(); place != formation->end();) {
      BattleRole& role = *place->second;
      if (role.isAlive()) {
        ++place;
        continue;
      }
      battle_.getPresenter().playDeath(role);
      role.separateDO();
      // erase returns the next place, so this branch must not step forward as well, or it would
      // skip a role.
      place = formation->erase(place);
    }
  }
}

BattleBuff* BattleDS::createBattleBuff(uint32_t statusId, uint16_t level, BattleRole* owner, int sourceValue) {
  BattleBuff* buff = buffs_.make();
  if (!buff->init(statusId, level, owner, sourceValue)) {
    // dropLast removes the newest buff, so init must not create another one in the same pool.
    buffs_.dropLast();
    return nullptr;
  }
  // Numbered only after init succeeds, so failed buffs use up no id. With firstId_ at 100 the
  // third buff gets 102.
  buff->setID(firstId_ + buffs_.size() - 1);
  return buff;
}

BattleAtk* BattleDS::createBattleAtk() {
  BattleAtk* attack = attacks_.make();
  // Attacks count from the same firstId_ as buffs, so an id is unique within its kind but not
  // across the two.
  attack->setID(static_cast<uint32_t>(firstId_ + attacks_.size() - 1));
  return attack;
}

void BattleDS::pushDisplayData(DisplayData record) {
  // Without a watcher the record is discarded, so the queue does not grow in a battle that nobody
  // displays.
  if (battle_.isWatched()) displayQueue_.push_back(std::move(record));
}

}  // namespace velmora
