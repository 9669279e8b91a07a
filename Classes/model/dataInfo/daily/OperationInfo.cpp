/*
 * Keeps the monthly sign-in, the total sign-in and the seven-day login, and answers what can be
 * claimed now. Sign-in replies are copied into the two value objects, and their group counters
 * then pick the table rows that form the current lists. The table maxima must be read before that,
 * since they say how many groups take turns. The seven-day login is a list of states, rebuilt in
 * layers from the days online and the mask of rewards taken. At a change of day the model moves
 * itself on without a reply.
 */
#include "Classes/model/dataInfo/daily/OperationInfo.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <utility>

#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "lumo/util/TimeUtil.h"
#include "operation.pb.h"

namespace velmora {
namespace {

// The loop over the taken mask stops here, because shifting a 32-bit value by 32 or more is
// undefined.
constexpr size_t kMaskBits = 32;

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;

  bool operator==(const Date&) const = default;
};

Date dateOf(uint64_t time) {
  Date date;
  TimeUtil::getTimeWithDate(static_cast<int64_t>(time), date.year, date.month, date.day);
  return date;
}

/// The largest value in a column, and at least 1.
template <class Record>
uint32_t columnMaximum(int (Record::*column)() const) {
  // Starting at 1 keeps the result usable as a divisor even for an empty table, and lets 0 mean
  // that the maxima are not yet read.
  int maximum = 1;
  for (const Record* row : cfgRows<Record>()) maximum = std::max(maximum, (row->*column)());
  return maximum;
}

/// The rows for the server's month or cycle counter: the table's groups take turns.
template <class Record>
std::vector<const Record*> rowsOfTurn(uint32_t counter, uint32_t groups) {
  // Groups are numbered from 1 while the counter may be 0: with 3 groups, counters 0, 1, 2 and 3
  // give groups 1, 2, 3 and 1. The lower bound avoids a division by zero before the maxima are
  // read.
  return rules::rowsWhere(&Record::getGroup, counter % std::max(groups, 1U) + 1, cfgRows<Record>());
}

}  // namespace

bool OperationInfo::init() {
  createDay_ = 0;
  gardenMainMenuIndex_ = gardenSubMenuIndex_ = -1;
  gardenPanelShowing_ = false;
  return true;
}

void OperationInfo::onCrossDay() {
  signIn_->setDoublestate(0);

  const uint64_t now = lumo::TimeUtil::getTimestamp();
  // A month has turned if the time an hour ago fell in another one. This therefore has to run
  // within the first hour of the new day; later on the 1st, both times lie in the same month.
  if (dateOf(now - kSecondsPerHour).month != dateOf(now).month) {
    signIn_->setGroups(signIn_->getGroups() + 1);
    signIn_->setSignindays(0);
    // The new month's days show at once, as its reward is the new list's.
    readTableMaxima();
    monthList_ = rowsOfTurn<CheckinSigninCfg>(signIn_->getGroups(), maxGroup_);
  }
  // Days count from 1 and the list from 0, so the old day number is the new day's index: on going
  // from day 3 to day 4, entry 3 becomes claimable and the counter 4.
  if (createDay_ < sevenloginList_.size()) sevenloginList_[createDay_++] = SevenLoginState::Claimable;
}

void OperationInfo::sync(const msg::operation::MessageSigninResponse& reply) { parseSignIn(reply.info()); }

void OperationInfo::sync(const msg::operation::MessageQuerySigninInfoResponse& reply) {
  parseSignIn(reply.info());
  parseTotalSignIn(reply.rewardinfo());
}

void OperationInfo::sync(const msg::operation::MessageGetTotalSigninRewardResponse& reply) {
  parseTotalSignIn(reply.rewardinfo());
}

void OperationInfo::readTableMaxima() {
  // Both values are tested because setMaxGroup() can fill the first before the tables have been
  // read.
  if (maxGroup_ != 0 && daysPerCycle_ != 0) return;
  maxGroup_ = columnMaximum(&CheckinSigninCfg::getGroup);
  totalGroups_ = columnMaximum(&CheckinTotalsigninCfg::getGroup);
  daysPerCycle_ = columnMaximum(&CheckinTotalsigninCfg::getDays);
}

void OperationInfo::parseSignIn(const msg::operation::SigninInfo& info) {
  readTableMaxima();
  signIn_->setTotaldays(info.totaldays());
  signIn_->setDoublestate(info.doublestate());
  signIn_->setSignintime(info.signintime());
  signIn_->setSignindays(info.signindays());
  signIn_->setGroups(info.groups());
  monthList_ = rowsOfTurn<CheckinSigninCfg>(info.groups(), maxGroup_);
}

void OperationInfo::parseTotalSignIn(const msg::operation::TotalSigninReward& info) {
  readTableMaxima();
  totalSignIn_->setGroups(info.groups());
  totalSignIn_->setDrawRecords({info.drawrecords().begin(), info.drawrecords().end()});
  totalList_ = rowsOfTurn<CheckinTotalsigninCfg>(info.groups(), totalGroups_);
}

bool OperationInfo::isTodaySignIn() const {
  return dateOf(signIn_->getSignintime()) == dateOf(lumo::TimeUtil::getTimestamp());
}

// The server's count includes today once today is signed, so one is taken off then and the index
// stays put all day. With 4 earlier days it is 4 before signing and 5 - 1 = 4 after.
int OperationInfo::getTodayIndex() const {
  // Below the largest int, so that the day after it still is one.
  const int64_t index = int64_t{signIn_->getSignindays()} - (isTodaySignIn() ? 1 : 0);
  return static_cast<int>(std::min<int64_t>(index, std::numeric_limits<int>::max() - 1));
}

const CheckinSigninCfg* OperationInfo::getTodaySignCfg() const {
  const auto month = rowsOfTurn<CheckinSigninCfg>(signIn_->getGroups(), maxGroup_);
  // Check ids start at 1, so index 4 looks for id 5. If the month has no such row, the result is
  // null.
  const auto* today = rules::findBy(month, getTodayIndex() + 1, &CheckinSigninCfg::getCheck_id);
  return today ? *today : nullptr;
}

bool OperationInfo::isHasDoubleSignIn(int& vipLevel) const {
  const CheckinSigninCfg* today = getTodaySignCfg();
  // A row offers a double reward only if its VIP field has at least two values, the first being
  // the level. Without an offer the level is set to 0.
  const bool offered = today && today->getVip().size() >= 2;
  vipLevel = offered ? today->getVip().front() : 0;
  return offered;
}

bool OperationInfo::isEnoughDoubleSignIn() const {
  int vipLevel = 0;
  return isHasDoubleSignIn(vipLevel) && std::cmp_greater_equal(player().getVipLv(), vipLevel);
}

// A player who signed in below the VIP level and reaches it on the same day may sign again, as
// long as the double state is still 0.
bool OperationInfo::canSignToday() const {
  return !isTodaySignIn() || (signIn_->getDoublestate() == 0 && isEnoughDoubleSignIn());
}

bool OperationInfo::updateDouble() {
  return isDouble_ = !isTodaySignIn() && signIn_->getDoublestate() == 0 && isEnoughDoubleSignIn();
}

bool OperationInfo::hasRecevied(int index) const {
  const CheckinTotalsigninCfg* row = rules::elementOr(totalList_, index);
  // The records hold day numbers and not row positions, so the row's day is what is looked up.
  return row && rules::contains(totalSignIn_->getDrawRecords(), static_cast<uint32_t>(row->getDays()));
}

bool OperationInfo::canRecevied(int index) const {
  const CheckinTotalsigninCfg* row = rules::elementOr(totalList_, index);
  // The cycles that the server counts may be many more than 32 bits of days hold.
  const int64_t due = int64_t{row ? row->getDays() : 0} + int64_t{totalSignIn_->getGroups()} * daysPerCycle_;
  // Total days run on across cycles, so the finished ones are added to the row's day. With 30 days
  // per cycle and 2 cycles done, the row for day 7 is due at 67. Whether it was already drawn is
  // left to hasRecevied().
  return row && std::cmp_greater_equal(signIn_->getTotaldays(), due);
}

int OperationInfo::getTotalSignPercent() const {
  if (daysPerCycle_ == 0) return 0;
  const uint32_t days = signIn_->getTotaldays();
  // Days beyond the cycle whose rewards are being drawn show it as full. With 45 days and a cycle
  // of 30, counter 0 gives 100, while counter 1 gives 15 * 100 / 30 = 50.
  if (days / daysPerCycle_ > totalSignIn_->getGroups()) return 100;
  return static_cast<int>(days % daysPerCycle_ * 100 / daysPerCycle_);
}

void OperationInfo::sync(const msg::operation::MessageGetSevenOnlineInfoResponse& reply) {
  // The states are laid over each other, so the order matters. On a first reply with seven days,
  // days online {1, 3} and mask 1, all start as missed, days 4 to 7 become not yet, days 1 and 3
  // claimable, and last day 1 taken. Marking the taken days earlier would let the loop make them
  // claimable again.
  if (sevenloginList_.empty()) sevenloginList_.assign(getSevenLoginMaxNum(), SevenLoginState::Missed);
  if (!reply.onlinedays().empty())
    std::fill(sevenloginList_.begin() + std::min<size_t>(std::ranges::max(reply.onlinedays()), sevenloginList_.size()),
              sevenloginList_.end(), SevenLoginState::NotYet);
  for (const uint32_t day : reply.onlinedays()) {
    if (auto* state = rules::elementAt(sevenloginList_, day - 1)) *state = SevenLoginState::Claimable;
  }
  markSevenLoginTaken(reply.drawmask());
  createDay_ = reply.days();
}

void OperationInfo::sync(const msg::operation::MessageGetSevenOnlineRewardResponse& reply) {
  markSevenLoginTaken(reply.drawmask());
}

void OperationInfo::markSevenLoginTaken(uint32_t mask) {
  for (size_t day = 0; day < std::min(sevenloginList_.size(), kMaskBits); ++day) {
    // Bit 0 stands for day 1, so a mask of 5 marks days 1 and 3. Clear bits leave a state as it
    // was.
    if ((mask >> day & 1U) != 0) sevenloginList_[day] = SevenLoginState::Taken;
  }
}

int OperationInfo::getSevenLoginMaxNum() const { return static_cast<int>(cfgRows<CheckinSevenonlinedayCfg>().size()); }

bool OperationInfo::isCanReceiveReward() const { return rules::contains(sevenloginList_, SevenLoginState::Claimable); }

bool OperationInfo::isShowSevenLogin() const {
  // After the last day the login stays visible for as long as a reward is left to claim.
  return isCanReceiveReward() || std::cmp_less(createDay_, getSevenLoginMaxNum());
}

}  // namespace velmora
