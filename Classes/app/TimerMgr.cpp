/*
 * Works out from the server time how many points have come due and adds them to the role. Each
 * kind has a next due time, with 0 meaning that none is running because the stock is full or, for
 * skill points, no interval is given. Due times survive a pause or a late tick, and the next tick
 * makes up for what was missed.
 */
#include "Classes/app/TimerMgr.h"

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/RoleRules.h"
#include "engine/core/Services.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr std::string_view kTickKey = "TimerMgrSchedule";

// Rounds up to a multiple of 300: 601 gives 900, while 600 stays 600.
uint64_t firstStrengthTimeFrom(uint64_t time) {
  return (time + TimerMgr::kStrengthInterval - 1) / TimerMgr::kStrengthInterval * TimerMgr::kStrengthInterval;
}

/// 0 when the tables give none.
uint64_t skillPointInterval() {
  const VipCfg* vip = cfgRow<VipCfg>(player().getVipLv());
  return vip ? std::max(vip->getSkillpointrecover(), 0) : 0;
}

/// The stock after the point that was due `overdue` seconds ago, and all that have come due since.
uint32_t regrown(uint32_t stock, uint32_t limit, uint64_t overdue, uint64_t interval) {
  // With a stock of 5, a limit of 10, 650 seconds overdue and an interval of 300, this is 5 + 2 +
  // 1 = 8. The sum is made in 64 bits and cut to the limit before it is narrowed.
  return static_cast<uint32_t>(std::min<uint64_t>(stock + overdue / interval + 1, limit));
}

}  // namespace

void TimerMgr::startTimer() {
  engine::scheduler().schedule(this, kTickKey, 1.0f, [this](float seconds) { scheduleFunc(seconds); });
}

void TimerMgr::stopTimer() { engine::scheduler().unschedule(this, kTickKey); }

void TimerMgr::pauseTimer(bool pause, bool flag) {
  // A call that changes nothing returns early, so a second pause does not alter the flag of the
  // first.
  if (pause == paused_ || (!pause && flag && !pauseFlag_)) return;
  paused_ = pause;
  pauseFlag_ = flag;
}

void TimerMgr::scheduleFunc(float) {
  if (paused_) return;
  const bool strengthGrew = strengthFunc();
  skillPointFunc();
  if (strengthGrew) pushMessage(TimerType::Strength);  // last: an observer may end the session
}

bool TimerMgr::strengthFunc() {
  RoleDetailVO& role = player();
  if (role.getStrength() >= role.getStrengthLimit()) {
    nextStrengthTime_ = 0;
    return false;
  }
  if (nextStrengthTime_ == 0) calcNextAPTS(TimerType::Strength);

  const uint64_t now = lumo::TimeUtil::getTimestamp();
  if (now < nextStrengthTime_) return false;
  role.setStrength(regrown(role.getStrength(), role.getStrengthLimit(), now - nextStrengthTime_, kStrengthInterval));
  // One second is added so that a tick at exactly 600 leads to 900 and not to 600 again.
  nextStrengthTime_ = firstStrengthTimeFrom(now + 1);
  return true;
}

void TimerMgr::skillPointFunc() {
  RoleDetailVO& role = player();
  const uint32_t limit = rules::skillPointLimit();
  const uint64_t interval = skillPointInterval();
  // An interval of 0 must stop here, as it is a divisor below.
  if (role.getSkillPoint() >= limit || interval == 0) {
    nextSkillPointTime_ = 0;
    return;
  }
  if (nextSkillPointTime_ == 0) calcNextAPTS(TimerType::SkillPoint);

  const uint64_t now = lumo::TimeUtil::getTimestamp();
  if (now < nextSkillPointTime_) return;
  const uint64_t overdue = now - nextSkillPointTime_;
  role.setSkillPoint(regrown(role.getSkillPoint(), limit, overdue, interval));
  // Keeps the part of an interval already passed. Due at 1000 with an interval of 300 and now
  // 1650, three points are added, the recovery time becomes 1600 and the next point is due at
  // 1900.
  account().setRecoverTime(now - overdue % interval);
  if (role.getSkillPoint() < limit) calcNextAPTS(TimerType::SkillPoint);
}

uint64_t TimerMgr::getNextAPTS(TimerType type) const {
  switch (type) {
    case TimerType::Strength: return nextStrengthTime_;
    case TimerType::SkillPoint: return nextSkillPointTime_;
  }
  return 0;
}

uint64_t TimerMgr::calcNextAPTS(TimerType type) {
  if (type == TimerType::Strength) nextStrengthTime_ = firstStrengthTimeFrom(lumo::TimeUtil::getTimestamp());
  if (type == TimerType::SkillPoint) {
    const uint64_t interval = skillPointInterval();
    nextSkillPointTime_ = interval == 0 ? 0 : account().getRecoverTime() + interval;
  }
  return getNextAPTS(type);
}

void TimerMgr::regCallFunc(Callback callback, engine::Object* owner) {
  // A second registration by the same owner is dropped without replacing the first callback.
  if (observers_.find([owner](const Observer& observer) { return observer.owner == owner; })) return;
  observers_.add({owner, std::move(callback)});
}

void TimerMgr::unRegCallFunc(const engine::Object* owner) {
  observers_.removeIf([owner](const Observer& observer) { return observer.owner == owner; });
}

void TimerMgr::pushMessage(TimerType type) {
  observers_.forEach([type](const Observer& observer) { observer.callback(type); });
}

}  // namespace velmora
