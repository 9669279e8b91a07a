/*
 * Keeps the state of the timed events and works out which of their red points light. The reply for
 * the whole list fills showList_ from the table's times and openList_ from the server's ids, so an
 * activity may be in one and not in the other. The level rush and arena rank replies fill
 * rewardMasks_, which the search for waiting rewards reads. For a double drop the stored flag is
 * part of the answer, while the other types are worked out afresh from times, masks and the
 * player's state.
 */
#include "Classes/model/dataInfo/daily/OPActivityInfo.h"

#include <algorithm>
#include <string>

#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/util/TimeUtil.h"
#include "operation.pb.h"

namespace velmora {
namespace {

OPAType typeOf(const OperationTimeCfg& activity) { return static_cast<OPAType>(activity.getType()); }

/// Whether now lies between two date texts, the second not included.
bool isBetween(const std::string& start, const std::string& end) {
  // Because the end is excluded, windows that share a text never overlap: at the very second of
  // the open time an activity has left its forecast and is running.
  const auto now = static_cast<int64_t>(lumo::TimeUtil::getTimestamp());
  return now >= TimeUtilGetTimeStamp(start) && now < TimeUtilGetTimeStamp(end);
}

/// Whether the player meets the terms of one of an activity's reward rows.
bool qualifies(OPAType type, int rowId) {
  // The type decides which table the row id belongs to, so the same number means different rows
  // for different types. A missing row never qualifies, and neither does a type without a case
  // here, such as a double drop.
  switch (type) {
    case OPAType::Collect: {
      const auto* row = cfgRow<OperationCollectCfg>(rowId);
      return row && std::cmp_greater_equal(bag().getItemNum(row->getItem()), row->getNum());
    }
    case OPAType::LevelRush: {
      const auto* row = cfgRow<OperationLevelCfg>(rowId);
      return row && std::cmp_greater_equal(player().getLv(), row->getLevel());
    }
    case OPAType::ArenaRank: {
      const auto* row = cfgRow<OperationRankCfg>(rowId);
      // Without a place on the ladder no rank is reached.
      return row && arena().getRank() != 0 && std::cmp_less_equal(arena().getRank(), row->getRank());
    }
    default: return false;
  }
}

}  // namespace

void OPActivityInfo::sync(const msg::operation::MessageGetOperationInfoResponse& reply) {
  showList_.clear();
  for (const OperationTimeCfg* activity : cfgRows<OperationTimeCfg>()) {
    if (isBetween(activity->getForecast_time(), activity->getClose_time())) showList_.push_back(activity);
  }
  // Activities with an equal order value keep their order in the table, so the list does not
  // shuffle between replies.
  std::ranges::stable_sort(showList_, {}, &OperationTimeCfg::getOrder);
  openList_.assign(reply.info().begin(), reply.info().end());
  // A double drop is news until it is looked at: its tip lights when it is first reported.
  for (const uint32_t id : openList_) {
    const auto* activity = cfgRow<OperationTimeCfg>(static_cast<int>(id));
    // An entry that exists is left alone, so a tip that was put out does not light again when the
    // activity is reported once more.
    if (activity && typeOf(*activity) == OPAType::DropDouble) redPoints_.try_emplace(id, true);
  }
}

void OPActivityInfo::sync(const msg::operation::MessageGetLevelupInfoResponse& reply) {
  // The reply replaces all masks of this activity, and the first one creates its entry.
  rewardMasks_[reply.actid()].assign(reply.reachmasks().begin(), reply.reachmasks().end());
}

void OPActivityInfo::sync(const msg::operation::MessageGetArenaRankInfoResponse& reply) {
  rewardMasks_[reply.actid()].assign(reply.reachmasks().begin(), reply.reachmasks().end());
}

void OPActivityInfo::sync(const msg::operation::MessageDrawLevelupRewardsResponse& reply) {
  markDrawn(reply.actid(), reply.index());
}

void OPActivityInfo::sync(const msg::operation::MessageDrawArenaRankRewardsResponse& reply) {
  markDrawn(reply.actid(), reply.index());
}

// Records a draw at once, without waiting for the next full list of masks. If no masks have come
// for the activity, or the index lies past them, nothing is stored.
void OPActivityInfo::markDrawn(uint32_t id, size_t index) {
  auto* masks = rules::entryAt(rewardMasks_, id);
  if (masks && index < masks->size()) (*masks)[index] = kMaskDrawn;
}

uint32_t OPActivityInfo::getChongjiDarenReceiveMask(uint32_t id, size_t index) const {
  const auto* masks = rules::entryAt(rewardMasks_, id);
  return masks ? rules::elementOr(*masks, index) : 0;
}

bool OPActivityInfo::isInForecastTime(uint32_t id) const {
  const auto* activity = cfgRow<OperationTimeCfg>(id);
  return activity && isBetween(activity->getForecast_time(), activity->getOpen_time());
}

bool OPActivityInfo::isInAwardTime(uint32_t id) const {
  const auto* activity = cfgRow<OperationTimeCfg>(id);
  return activity && isBetween(activity->getEnd_time(), activity->getClose_time());
}

bool OPActivityInfo::checkDiaoluoFanbei(const OperationTimeCfg& activity) {
  return isBetween(activity.getOpen_time(), activity.getEnd_time());
}

bool OPActivityInfo::isRedPoint(uint32_t id) const {
  const auto* activity = cfgRow<OperationTimeCfg>(id);
  if (!activity) return false;
  if (typeOf(*activity) == OPAType::DropDouble) {
    const bool* lit = rules::entryAt(redPoints_, id);
    return lit && *lit && checkDiaoluoFanbei(*activity);
  }
  // The window runs to the close time and not to the end time, so rewards that are still waiting
  // keep the point lit after the activity is over.
  return isBetween(activity->getOpen_time(), activity->getClose_time()) && hasRewardWaiting(*activity);
}

// A position in the parameter list is also the position in the masks, so both must keep the same
// order. With parameters {11, 12} and masks {3, 0}, the first is skipped as drawn and row 12
// decides. Collect activities get no masks from the replies above, so for them only the bag
// counts.
bool OPActivityInfo::hasRewardWaiting(const OperationTimeCfg& activity) const {
  const auto& rewards = activity.getParameter();
  for (size_t index = 0; index < rewards.size(); ++index) {
    if (!isChongjiRewardCollected(activity.getId(), index) && qualifies(typeOf(activity), rewards[index])) return true;
  }
  return false;
}

bool OPActivityInfo::isRedPoint() const {
  return std::ranges::any_of(openList_, [this](uint32_t id) { return isRedPoint(id); });
}

void OPActivityInfo::checkRedPoint(OPAType type) { refreshRedPoints(type); }

void OPActivityInfo::checkRedPointAll() { refreshRedPoints(std::nullopt); }

void OPActivityInfo::refreshRedPoints(std::optional<OPAType> type) {
  // Without open activities no event goes out. Otherwise one is sent after the loop, even if no
  // activity had the wanted type or no value changed.
  if (openList_.empty()) return;
  for (const uint32_t id : openList_) {
    const auto* activity = cfgRow<OperationTimeCfg>(id);
    if (!activity || (type && typeOf(*activity) != *type)) continue;
    const bool lit = isRedPoint(id);
    redPoints_[id] = lit;
  }
  engine::eventDispatcher().dispatchCustomEvent(NotifyMgr::NOTIFY_UPDATE_OPACTIVITY_RED_TIPS);
}

// The other types are left alone, since their points depend on rewards and not on being looked at.
// This changes only the stored flag and sends no event.
void OPActivityInfo::doClickMainMenu(uint32_t id) {
  const auto* activity = cfgRow<OperationTimeCfg>(id);
  if (activity && typeOf(*activity) == OPAType::DropDouble) setRedPointClose(id);
}

}  // namespace velmora
