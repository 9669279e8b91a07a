/*
 * Keeps the world boss state that the server sends and combines it with the config tables to
 * answer questions about entry, revival, inspiring, rewards and coming appearances. The full info
 * reply replaces the battle figures and marks the model as initialised; the smaller messages then
 * update just their own part. The checks doEnter and doInspire change no battle figures, but leave
 * a text in the shared tip for the caller to show.
 */
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/ServerDay.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/DailyWindow.h"
#include "Classes/model/rules/Prices.h"
#include "activity.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr uint64_t kDamageListFreshSeconds = 10;
constexpr size_t kGuideLength = 3;
constexpr int kDaysPerWeek = 7;

std::string bossTip(const char* key) { return Lang::get("view", "world_boss", "tips", key); }

/// The tables count Sunday as 0; here the week runs from Monday, 1, to Sunday, 7.
int dayOfWeek(int weekday) { return weekday == 0 ? kDaysPerWeek : weekday; }

/// The boss's appearances of this week and the next, by day * kSecondsPerDay + second of the day.
std::map<int, const ActivityCfg*> appearances() {
  std::map<int, const ActivityCfg*> starts;
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    if (static_cast<ActivitySort>(row->getSort()) != ActivitySort::WorldBoss) continue;
    for (const int weekday : row->getTime_limit_day()) {
      // The key orders the rows by time across the week: a Sunday row, 0 in the table, whose
      // window starts at second 43200 gets 7 * kSecondsPerDay + 43200.
      const int start = dayOfWeek(weekday) * kSecondsPerDay + rules::activityWindow(*row).start;
      // emplace keeps the row that came first when two start at the same moment, so a moment
      // appears once in the guide.
      starts.emplace(start, row);
      // The copy a week later lets the guide look past Sunday; without it, nothing would follow
      // the week's last appearance.
      starts.emplace(start + kDaysPerWeek * kSecondsPerDay, row);
    }
  }
  return starts;
}

}  // namespace

bool WorldBossInfo::init() {
  damage_ = prevDamage_ = inspireValue_ = 0;
  reviveTime_ = 0;
  showKill_ = battleResult_ = inited_ = false;
  prevScene_ = PrevScene::Other;
  return true;
}

void WorldBossInfo::sync(const msg::activity::MessageGetBossInfoResponse& reply) {
  damage_ = reply.damage();
  bossHp_ = reply.bosshp();
  totalHp_ = reply.totalhp();
  reviveTime_ = reply.revivetime();
  inspireValue_ = reply.inspirevalue();
  attackTimes_ = reply.attacktimes();
  reviveTimes_ = reply.revivetimes();
  prevDamage_ = reply.lastdamage();
  // The full reply sets the flag both ways, while the hit point notice can only raise it, so a
  // flag raised there stays until this reply or setShowKill lowers it.
  showKill_ = bossHp_ == 0;
  inited_ = true;
}

void WorldBossInfo::sync(const msg::activity::MessageBossHpNotify& notice) {
  bossHp_ = notice.hp();
  totalHp_ = notice.totalhp();
  if (bossHp_ == 0) showKill_ = true;
}

void WorldBossInfo::sync(const msg::activity::MessageBossReviveResponse& reply) {
  reviveTimes_ = reply.times();
  // Zero lies before the current time, so isReviveCD turns false at once.
  reviveTime_ = 0;
}

void WorldBossInfo::sync(const msg::activity::MessageBossInspireResponse& reply) { inspireValue_ = reply.value(); }

void WorldBossInfo::sync(const msg::activity::MessageDamageListResponse& reply) {
  // Stamped on receipt, because isNeedPullDamageList measures the age of the list from here.
  damageListTime_ = lumo::TimeUtil::getTimestamp();
  damage_ = reply.damage();
  damageList_.clear();
  for (const auto& row : reply.damagelist()) damageList_.push_back({row.damage(), row.rolename(), row.roleid()});
}

int WorldBossInfo::isEffectiveTime() const {
  const auto* row = cfgRow<ActivityCfg>(activities().getActivityID());
  const rules::DailyWindow window = row ? rules::activityWindow(*row) : rules::DailyWindow();
  const int now = serverSecondOfDay();
  // The window includes its start and excludes its end: with 72000 to 73800, second 72000 gives 0
  // and second 73800 gives 1.
  if (now < window.start) return -1;
  return now < window.end ? 0 : 1;
}

bool WorldBossInfo::doEnter() {
  const int phase = isEffectiveTime();
  // The tip is written only on a refusal; on success it still holds whatever an earlier call left
  // there.
  if (phase != 0) commonTips_ = bossTip(phase < 0 ? "less_time" : "more_time");
  return phase == 0;
}

// The second at which the cool-down ends still counts as cooling down.
bool WorldBossInfo::isReviveCD() const { return reviveTime_ >= lumo::TimeUtil::getTimestamp(); }

int WorldBossInfo::getReviveCostCash() const { return rules::bossRevivePrice(reviveTimes_); }

int WorldBossInfo::getInspireEffect(int level) const { return rules::bossInspirePercent(level); }

bool WorldBossInfo::doInspire(int& price) {
  // On a refusal the price is left untouched, so callers may read it only after a true result.
  if (inspireValue_ >= rules::bossInspireLimit()) {
    commonTips_ = bossTip("inspire_limit");
    return false;
  }
  price = rules::bossInspirePrice(inspireValue_);
  // The price belongs to the current value and the effect to the level being bought: at value 2,
  // the price is looked up for 2 and the percentage for level 3.
  commonTips_ = formatText(bossTip("inspire"), price, getInspireEffect(static_cast<int>(inspireValue_) + 1));
  return true;
}

const std::vector<int>* WorldBossInfo::getBossReward(int bossLevel) {
  // An empty result is stored as well, so a level without rewards is looked up once and then
  // answers null. The returned pointer survives later calls, since inserting into a std::map does
  // not move its other elements.
  auto [band, added] = rewards_.try_emplace(bossLevel);
  if (added) band->second = rules::bossRewardMails(bossLevel);
  return band->second.empty() ? nullptr : &band->second;
}

void WorldBossInfo::calcGuideBoss() {
  const int today = dayOfWeek(TimeUtilGetWeek(static_cast<int64_t>(lumo::TimeUtil::getTimestamp())));
  const int now = today * kSecondsPerDay + serverSecondOfDay();
  bossGuideList_.clear();
  for (const auto& [start, row] : appearances()) {
    // An appearance that has already begun is passed over, even while its window is still open.
    if (start <= now) continue;
    const int day = start / kSecondsPerDay;
    // The same weekday next week is today + 7, so it is not taken for today: on Wednesday, 3, it
    // is stored as 10.
    bossGuideList_.push_back({row->getId(), day == today ? 0 : day, row->getTime_limit_hour()});
    if (bossGuideList_.size() == kGuideLength) break;
  }
}

WorldBossInfo::BossData WorldBossInfo::getLatestBossData() const {
  const int id = activities().getActivityID();
  const auto* row = cfgRow<ActivityCfg>(id);
  return {id, 0, row ? row->getTime_limit_hour() : std::string()};
}

bool WorldBossInfo::isNeedPullDamageList() const {
  // An empty list asks again whatever its age. A filled one stamped at 1000 is kept up to 1010 and
  // asked for again from 1011.
  return damageList_.empty() || damageListTime_ + kDamageListFreshSeconds < lumo::TimeUtil::getTimestamp();
}

}  // namespace velmora
