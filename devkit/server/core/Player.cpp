/*
 * Answers questions about one player's saved state and applies what passing time brings to it.
 * Levels are not stored: they are worked out from the saved experience at each call. `catchUp`
 * drives the timed part: it settles the day first, then lets strength and skill points grow, each
 * from its own saved time, which it moves on afterwards.
 */
#include "devkit/server/core/Player.h"

#include <algorithm>
#include <ctime>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/RoleRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "engine/base/Clock.h"

namespace server {
namespace {

using namespace velmora;

constexpr int64_t kSecondsPerDay = 86'400;
/// Strength grows whenever the clock passes a multiple of this.
constexpr int64_t kStrengthInterval = 300;

// Gives a pointer into the list itself, so what the caller changes is the saved entry; the first
// match wins.
template <class List, class Predicate>
auto* findIn(List& list, Predicate matches) {
  const auto found = std::find_if(list.begin(), list.end(), matches);
  return found == list.end() ? nullptr : &*found;
}

// A missing key counts as 0 and is not inserted, so asking never enlarges the saved map.
template <class Map>
uint32_t countAt(const Map& counts, typename Map::key_type key) {
  const auto found = counts.find(key);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

int64_t now() { return engine::Clock::nowSeconds(); }

int dayOf(int64_t time) {
  // The zone's offset is added before the division, so days turn at local midnight: at an offset
  // of 28,800, second 57,599 is in day 0 and second 57,600 in day 1.
  const std::time_t moment = time;
  std::tm local{};
  localtime_r(&moment, &local);
  return static_cast<int>((time + local.tm_gmtoff) / kSecondsPerDay);
}

uint32_t Player::get(Property property) const { return countAt(data.properties(), static_cast<uint32_t>(property)); }

uint32_t Player::level() const { return rules::roleLevelAt(get(Property::Exp)).value_or(rules::RoleLevel{}).level; }

uint32_t Player::vipLevel() const { return rules::vipLevelAt(get(Property::VipExp)); }

const VipCfg& Player::vip() const {
  // Static, because the method returns a reference that must outlive the call.
  static const VipCfg kNoPrivileges{};
  const VipCfg* row = cfgRow<VipCfg>(vipLevel());
  return row ? *row : kNoPrivileges;
}

bool Player::hasFeature(uint32_t feature) const { return rules::contains(data.features(), feature); }

Hero* Player::findHero(uint32_t heroId) {
  return findIn(*data.mutable_heroes(), [heroId](const Hero& hero) { return hero.heroid() == heroId; });
}

Item* Player::findItem(uint64_t entityId) {
  return findIn(*data.mutable_items(), [entityId](const Item& item) { return item.base().entityid() == entityId; });
}

Item* Player::findInBag(uint32_t itemId) {
  return findIn(*data.mutable_items(), [itemId](const Item& item) {
    return item.base().baseid() == itemId && item.base().place() == kPlaceBag;
  });
}

uint32_t Player::today(uint32_t counter, uint32_t subject) const {
  return countAt(data.daily(), dailyKey(counter, subject));
}

uint32_t Player::countToday(uint32_t counter, uint32_t subject, uint32_t times) {
  uint32_t& count = (*data.mutable_daily())[dailyKey(counter, subject)];
  // Added in 64 bits, so that the sum cannot wrap before it is clamped.
  count = rules::clampTo<uint32_t>(uint64_t{count} + times);
  return count;
}

void Player::catchUp(bool present) {
  if (const int day = dayOf(now()); day != data.day()) {
    data.set_day(day);
    data.clear_daily();
  }
  // The day must be set by now, as `dayNumber` counts from it.
  if (present && !rules::contains(data.days_online(), dayNumber())) data.add_days_online(dayNumber());
  growStrength();
  growSkillPoints();
}

void Player::growStrength() {
  // Counts the multiples passed, not the time waited: from 299 to 301 gives one point, from 301 to
  // 599 none. That is why the saved time may move to now without losing a part.
  const int64_t grown = now() / kStrengthInterval - data.strength_time() / kStrengthInterval;
  const int64_t strength = get(Property::Strength);
  const int64_t limit = rules::strengthLimitAt(level());
  // Strength already above the limit is left as it is, not cut down.
  if (grown > 0 && strength < limit) set(Property::Strength, std::min(strength + grown, limit));
  data.set_strength_time(now());
}

void Player::growSkillPoints() {
  const int64_t limit = rules::skillPointLimit();
  const int64_t interval = vip().getSkillpointrecover();
  const int64_t points = get(Property::SkillPoint);
  if (points < limit && interval > 0) {
    const int64_t grown = std::max<int64_t>(0, secondsSince(data.skill_point_time())) / interval;
    set(Property::SkillPoint, std::min(points + grown, limit));
    // Moves on by whole intervals only, so the rest counts towards the next point: with an
    // interval of 300, 700 seconds give 2 points and leave 100 seconds waited.
    data.set_skill_point_time(data.skill_point_time() + grown * interval);
  }
  // A full stock does not grow, so the wait for the next point starts when one is spent.
  if (get(Property::SkillPoint) >= limit) data.set_skill_point_time(now());
}

}  // namespace server
