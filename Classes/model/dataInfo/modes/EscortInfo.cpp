/*
 * Keeps the state of the escort game as the server's messages report it, and derives prices, times
 * and helper choices from it. The info reply brings counts and status; unless the player is idle
 * it raises CargoWanted, and the cargo reply then supplies the start time that the countdown
 * needs. Starting an escort sets the cargo anew, and the reward reply resets it for the next one.
 * The end of an escort is not stored but worked out from its quality and start time on each call.
 */
#include "Classes/model/dataInfo/modes/EscortInfo.h"

#include <algorithm>
#include <functional>

#include "Classes/base/Events.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/ModelEvents.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "engine/base/Log.h"
#include "escort.pb.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

// The count of inspires is kept with the player's role data, not in this class.
constexpr auto kInspireCounter = RoleDetailVO::DoneType::EscortInspireTimes;
constexpr uint32_t kLowestQuality = 1;
constexpr int kHelperLevelGap = 10;

// A time in the past wraps in the unsigned subtraction, and the cast turns it back into a negative
// number: 100 - 130 gives -30.
int64_t secondsUntil(uint64_t time) { return static_cast<int64_t>(time - lumo::TimeUtil::getTimestamp()); }

// Minutes are not split into hours, so 125 seconds give "02:05" and 3725 give "62:05". With no
// time left the text stays untouched.
bool writeCountdown(int64_t seconds, std::string& text) {
  if (seconds <= 0) return false;
  text = formatText("%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
  return true;
}

}  // namespace

bool EscortInfo::init() {
  inited_ = false;
  return true;
}

void EscortInfo::processMsg(const msg::escort::MessageGetEscortInfoResponse& reply) {
  escortTimes_ = reply.escorttimes();
  refreshTimes_ = reply.refreshtimes();
  robTimes_ = reply.robtimes();
  detectTimes_ = reply.detecttimes();
  quality_ = reply.quality();
  status_ = reply.status();
  helpList_.assign(reply.helplist().begin(), reply.helplist().end());
  helper_ = reply.helper();
  buffLevel_ = reply.bufflevel();
  inited_ = true;
  if (status_ == kStatusIdle) {
    // An idle player has no cargo to wait for, so the data is complete now. Otherwise the flag is
    // raised by the cargo reply.
    updateStatus_ = true;
  } else {
    events::raise(events::CargoWanted{});
  }
}

template <class Reply>
void EscortInfo::takeCargo(const Reply& reply) {
  startTime_ = reply.starttime();
  level_ = reply.level();
  quality_ = reply.quality();
  buffLevel_ = reply.bufflevel();
}

void EscortInfo::processMsg(const msg::escort::MessageGetCargoInfoResponse& reply) {
  takeCargo(reply);
  robbedTimes_ = reply.robbedtimes();
  updateStatus_ = true;
}

void EscortInfo::processMsg(const msg::escort::MessageStartEscortResponse& reply) {
  takeCargo(reply);
  escortTimes_ = reply.escorttimes();
  status_ = reply.status();
  // The chosen helper is used up by the start but stays in helpList_. With helper_ at 0, the next
  // choice does not take that friend off the list.
  helper_ = 0;
}

void EscortInfo::processMsg(const msg::escort::MessageChooseFriendResponse& reply) {
  // The friend chosen before has not helped after all.
  const auto former = std::ranges::find(helpList_, helper_);
  // With helpList_ {7, 9} and helper_ 9, choosing 12 gives {7, 12}. The check against end()
  // matters after a day change, which empties the list but keeps helper_.
  if (helper_ != 0 && former != helpList_.end()) helpList_.erase(former);
  helper_ = reply.helper();
  helpList_.push_back(helper_);
}

void EscortInfo::processMsg(const msg::escort::MessageRefreshCargoResponse& reply) {
  refreshTimes_ = reply.times();
  quality_ = reply.quality();
}

void EscortInfo::processMsg(const msg::escort::MessageGetRewardResponse& reply) {
  status_ = reply.status();
  robbedTimes_ = reply.robbedtimes();
  level_ = reply.level();
  // The rewarded quality is kept apart because quality_ goes back to the lowest for the next cargo
  // just below.
  prizeQuality_ = reply.quality();
  robedNames_.assign(reply.robber().begin(), reply.robber().end());
  quality_ = kLowestQuality;
  startTime_ = helper_ = 0;
  buffLevel_ = 0;
}

void EscortInfo::processMsg(const msg::escort::MessageGetRobRecordResponse& reply) {
  recordList_ = parseAll<RecordVO>(reply.records());
}

void EscortInfo::processMsg(const msg::escort::MessageDetectResponse& reply) {
  // An empty result changes nothing, so the earlier cargos and count stay. The detect list reply
  // differs: there an empty list clears the cargos.
  if (reply.cargos().empty()) return;
  detectTimes_ = reply.detecttimes();
  cargoList_ = parseAll<CargoVO>(reply.cargos());
}

void EscortInfo::processMsg(const msg::escort::MessageGetDetectListResponse& reply) {
  detectTimes_ = reply.detecttimes();
  cargoList_ = parseAll<CargoVO>(reply.cargos());
}

void EscortInfo::processMsg(const msg::escort::MessageNotifyCargoResult& notice) {
  eraseFrom(cargoList_, notice.owner(), &CargoVO::getID);
}

void EscortInfo::processMsg(const msg::escort::MessageNotifyRobTimes& notice) { robTimes_ = notice.times(); }

void EscortInfo::processMsg(const msg::escort::MessageNotifyRobbedTimes& notice) { robbedTimes_ = notice.times(); }

void EscortInfo::processMsg(const msg::escort::MessageInspireResponse& reply) {
  // The reply carries the buff level but the count is raised locally, and the price of the next
  // inspire depends on it.
  addSpireTimes();
  buffLevel_ = reply.level();
}

void EscortInfo::addSpireTimes() {
  player().updateTimesFunc(kInspireCounter, 0, player().getTimes(kInspireCounter) + 1);
}

void EscortInfo::onCrossDay() {
  // Clears the daily counts and helper lists. Status, start time, quality and robbedTimes_ belong
  // to the running cargo and are kept, so an escort can go on past midnight.
  escortTimes_ = refreshTimes_ = robTimes_ = detectTimes_ = 0;
  helpList_.clear();
  limitList_.clear();
}

int EscortInfo::getCanEscortTimes() { return rules::vipValue(player().getVipLv(), &VipCfg::getEscorttimes); }

int EscortInfo::getCanRobTimes() { return rules::vipValue(player().getVipLv(), &VipCfg::getRobtimes); }

int EscortInfo::getFreshMoney() const { return rules::cargoRefreshPrice(refreshTimes_); }

int EscortInfo::getDetectCoin() const { return rules::cargoDetectPrice(detectTimes_); }

int EscortInfo::getBuffCostMoney(int& count) const {
  count = static_cast<int>(player().getTimes(kInspireCounter));
  return rules::escortInspirePrice(count);
}

std::string EscortInfo::getBuffDesc() const {
  return formatText(Lang::get("view", "escort", "label", "buff_desc"), rules::escortInspirePercent(buffLevel_));
}

int EscortInfo::getEscortTime(uint32_t quality) const { return rules::escortMinutes(quality); }

int64_t EscortInfo::secondsLeft(uint32_t quality, uint64_t startTime) const {
  // A start at 1000 with 20 minutes ends at 2200, so at 2000 there are 200 seconds left.
  return secondsUntil(startTime + int64_t{getEscortTime(quality)} * kSecondsPerMinute);
}

int64_t EscortInfo::getEscrotRemainTime() const { return secondsLeft(quality_, startTime_); }

bool EscortInfo::countdown(std::string& text) const {
  return status_ == kStatusEscorting && writeCountdown(getEscrotRemainTime(), text);
}

float EscortInfo::getOtherEscertPercent(uint32_t quality, uint64_t startTime) const {
  // An overdue escort counts as 0 seconds left and so gives full progress. With 300 of 1200
  // seconds left the result is 0.75.
  const int64_t left = std::max<int64_t>(secondsLeft(quality, startTime), 0);
  return 1.0F - rules::safeRatio(static_cast<double>(left), getEscortTime(quality) * kSecondsPerMinute);
}

// Strictly below 0: with exactly 0 seconds left the answer is still false.
bool EscortInfo::getCanPrize() const { return status_ != kStatusIdle && getEscrotRemainTime() < 0; }

bool EscortInfo::isNew() const { return getCanPrize() || std::cmp_less(escortTimes_, getCanEscortTimes()); }

int EscortInfo::getRobHoldTime() { return rules::optionInt("cargoholdtime"); }

bool EscortInfo::robCountdown(std::string& text) const {
  // The first cargo's refresh time stands for the whole list. The empty check must come first,
  // since front() needs an element.
  return !cargoList_.empty() &&
         writeCountdown(secondsUntil(cargoList_.front()->getRefreshTime() + getRobHoldTime()), text);
}

const EscortRewardCfg* EscortInfo::getPrizeByLv(uint32_t level, uint32_t quality) const {
  if (quality < kLowestQuality)
    engine::logError("Escort Raward Quality is illegal, quality = %d, Qulaity must gt 0", static_cast<int>(quality));
  return rules::escortRewardRow(level, quality);
}

EscortInfo::FriendVO::Status EscortInfo::helperStatus(const RoleRelationVO& candidate) const {
  // The first match wins, so a friend who has helped shows as Helped even if the level is also too
  // far off. The gap counts both ways and includes the limit: a player of level 50 can take
  // helpers from 40 to 60.
  if (rules::contains(helpList_, candidate.getRoleID())) return FriendVO::Status::Helped;
  if (rules::contains(limitList_, candidate.getRoleID())) return FriendVO::Status::Limited;
  const int64_t gap = int64_t{candidate.getLevel()} - player().getLv();
  return std::abs(gap) <= kHelperLevelGap ? FriendVO::Status::Available : FriendVO::Status::LevelTooFar;
}

engine::Vector<EscortInfo::FriendVO> EscortInfo::filterFriendList() const {
  // The reference makes the sort below act on the friends' own list, not on a copy.
  auto& friendsList = friends().getFriendsList();
  std::ranges::stable_sort(friendsList, std::greater(), &RoleRelationVO::getBattlePoint);

  engine::Vector<FriendVO> helpers;
  for (RoleRelationVO* candidate : friendsList) {
    FriendVO& helper = appendNew(helpers);
    helper.setInfo(candidate);
    helper.setStatus(helperStatus(*candidate));
  }
  // The stable partition keeps the battle point order within both groups; an unstable one could
  // lose it.
  std::stable_partition(helpers.begin(), helpers.end(),
                        [](const FriendVO* helper) { return helper->getStatus() == FriendVO::Status::Available; });
  return helpers;
}

engine::Handle<EscortInfo::FriendVO> EscortInfo::findHelperInfo(uint64_t roleId) const {
  // Builds the whole list for one lookup, which also sorts the friend list again.
  const auto helpers = filterFriendList();
  return findIn(helpers, roleId, [](const FriendVO* helper) { return helper->getInfo()->getRoleID(); });
}

}  // namespace velmora
