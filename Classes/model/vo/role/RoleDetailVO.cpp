/*
 * Keeps the player's daily counters, battle point and numeric properties up to date. Replies from
 * the server all end in updateTimesFunc, which finds a counter by its type and id or makes it.
 * Property codes go through fieldOf, which maps them to members, so that reading and writing share
 * one table.
 */
#include "Classes/model/vo/role/RoleDetailVO.h"

#include <vector>

#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/hero/HeroVO.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "role.pb.h"

namespace velmora {

// Merges the reply into the list: counters that it doesn't mention keep their values.
void RoleDetailVO::parse(const msg::role::MessageDailyDoTimesResponse& reply) {
  for (const auto& counter : reply.times()) {
    // A kind that this client does not know arrives as an absent one, and would read as the first kind.
    if (counter.has_type()) updateTimesFunc(static_cast<DoneType>(counter.type()), counter.id(), counter.times());
  }
}

void RoleDetailVO::updateTimes(const msg::role::MessageBuyStrengthResponse& reply) {
  // This counter has no sub-kind, so it uses id 0, which is also the default id of getTimes and
  // resetTimes.
  updateTimesFunc(DoneType::BuyStrength, 0, reply.times());
}

void RoleDetailVO::updateTimes(const msg::role::MessageBuySkillPointResponse& reply) {
  updateTimesFunc(DoneType::BuySkillPoint, 0, reply.times());
}

void RoleDetailVO::updateTimesFunc(DoneType type, uint32_t id, uint32_t times) {
  DoneTimes* counter = findDoneTimes(type, id);
  if (!counter) {
    counter = &appendNew(doneTimesList_);
    counter->setType(type);
    // Type and id form the key, so both must be set or the next lookup would miss this entry and
    // append a second one.
    counter->setId(id);
  }
  // Overwrites rather than adds: a counter at 3 that is updated with 5 holds 5, not 8.
  counter->setTimes(times);
}

RoleDetailVO::DoneTimes* RoleDetailVO::findDoneTimes(DoneType type, uint32_t id) const {
  // Compares type and id together, as the same type can occur with several ids.
  return findIn(doneTimesList_, std::pair(type, id),
                [](const DoneTimes* counter) { return std::pair(counter->getType(), counter->getId()); });
}

uint32_t RoleDetailVO::getTimes(DoneType type, uint32_t id) const {
  const DoneTimes* counter = findDoneTimes(type, id);
  return counter ? counter->getTimes() : 0;
}

void RoleDetailVO::resetTimes(DoneType type, uint32_t id) {
  if (DoneTimes* counter = findDoneTimes(type, id)) counter->setTimes(0);
}

void RoleDetailVO::updateBattlePoint() {
  std::vector<uint32_t> powers;
  for (const uint32_t heroId : heroes().getFormation()) {
    const HeroVO* hero = heroes().findHeroByID(heroId);
    // A formation entry without a hero counts as 0 power.
    powers.push_back(hero ? hero->getPower() : 0);
  }
  const uint32_t total = rules::battlePointOf(powers);
  // Stores the new total before comparing, so listeners to the event already read it. Going from
  // 500 to 620 sends the event; 500 to 500 returns here.
  if (std::exchange(battlePoint_, total) == total) return;
  engine::eventDispatcher().dispatchCustomEvent(kEventPowerChange);
}

uint32_t RoleDetailVO::getProperty(PropertyTypeEnum property) const {
  const auto field = fieldOf(property);
  // A null member pointer marks a code without a field, which reads as 0; setProperty ignores such
  // a code.
  return field ? this->*field : 0;
}

void RoleDetailVO::setProperty(PropertyTypeEnum property, uint32_t value) {
  if (const auto field = fieldOf(property)) this->*field = value;
}

// A new property needs a case here to become reachable by code; its own getter and setter work
// without one.
RoleDetailVO::Field RoleDetailVO::fieldOf(PropertyTypeEnum property) {
  using enum PropertyTypeEnum;
  switch (property) {
    case GameCoin: return &RoleDetailVO::gameCoin_;
    case Money: return &RoleDetailVO::money_;
    case Exp: return &RoleDetailVO::exp_;
    case Strength: return &RoleDetailVO::strength_;
    case VipExp: return &RoleDetailVO::vipExp_;
    case Honor: return &RoleDetailVO::honor_;
    case LevelStars: return &RoleDetailVO::levelStars_;
    case HeroTicket: return &RoleDetailVO::heroTicket_;
    case EquipTicket: return &RoleDetailVO::equipTicket_;
    case ExtraTicket: return &RoleDetailVO::extraTicket_;
    case TotalConsume: return &RoleDetailVO::totalConsume_;
    case RichScore: return &RoleDetailVO::richScore_;
    case SkillPoint: return &RoleDetailVO::skillPoint_;
    default: return nullptr;
  }
}

}  // namespace velmora
