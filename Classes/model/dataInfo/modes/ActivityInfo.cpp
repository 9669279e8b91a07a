/*
 * Joins the server's activity list to the rows of the activity table, builds the ordered lists for
 * the screens and decides whether the player may enter. A list reply fills activityList_,
 * getActivityShowList() derives showList_ from it, and getActivityData() looks through both for
 * the checks. The lists hold copies that share their entry objects, so a count changed through one
 * shows in the other. Entering takes two steps: doOpenActivity() selects an activity, then
 * doOpenSection() checks that selection again before it takes the section.
 */
#include "Classes/model/dataInfo/modes/ActivityInfo.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/ServerDay.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Lists.h"
#include "activity.pb.h"

namespace velmora {
namespace {

/// The "type" of an activity that is listed from the table alone, and opens as a feature of its own.
constexpr int kStandingActivity = 2;

using ActivityData = ActivityInfo::ActivityData;

// Picks the entry class by sort. A number outside the enum matches no case and gives null, which
// makes the list reply drop that activity.
std::shared_ptr<ActivityVO> makeEntry(ActivitySort sort, std::string_view info) {
  using enum ActivitySort;
  switch (sort) {
    case Story1:
    case Story2: return std::make_shared<ActivityVOStory>(info);
    case Guard1:
    case Guard2:
    case Guard3: return std::make_shared<ActivityVOGuard>(info);
    case HotPot: return std::make_shared<ActivityVOHotPot>(info);
    case Quiz: return std::make_shared<ActivityVOAnswer>(info);
    case WorldBoss: return std::make_shared<ActivityVOWorldBoss>(info);
  }
  return nullptr;
}

ActivitySort sortOf(const ActivityCfg& row) { return static_cast<ActivitySort>(row.getSort()); }

/// Of the day's runs of one activity, the one that is on or next; the last when all are over.
ActivityData currentRun(std::vector<ActivityData> runs) {
  std::ranges::stable_sort(runs, {}, [](const ActivityData& run) { return rules::activityWindow(*run.cfg).start; });
  const int now = serverSecondOfDay();
  // The runs are in order of start, so the first whose end lies ahead is on or next. With windows
  // 36000-39600 and 72000-75600, a time of 43200 picks the second; at 80000 none is left and
  // back() gives the second again. back() needs at least one run.
  const auto current =
      std::ranges::find_if(runs, [now](const ActivityData& run) { return now < rules::activityWindow(*run.cfg).end; });
  return current != runs.end() ? *current : runs.back();
}

std::string storyError(const char* key) { return Lang::get("view", "story", "error", key); }
std::string activityError(const char* key) { return Lang::get("view", "activity", "error", key); }

}  // namespace

bool ActivityInfo::init() {
  activityId_ = 0;
  isCrossDay_ = inited_ = false;
  return true;
}

void ActivityInfo::sync(const msg::activity::MessageGetActivityListResponse& reply) {
  cleanActivityData();
  for (const auto& record : reply.list()) {
    // A record without a table row, or with a sort that has no entry class, is skipped. Items of
    // activityList_ therefore have both cfg and entry set when they are added.
    const auto* row = cfgRow<ActivityCfg>(record.id());
    auto entry = row ? makeEntry(sortOf(*row), record.info()) : nullptr;
    if (entry) activityList_.push_back({row->getId(), sortOf(*row), std::move(entry), row});
  }
  isCrossDay_ = false;
  inited_ = true;
}

void ActivityInfo::sync(const msg::activity::MessageBuyGoldExpTimesResponse& reply) {
  // The count in the reply replaces the old one and is not added to it. An id without a story
  // entry is ignored.
  if (ActivityVOStory* entry = storyEntry(static_cast<int>(reply.activity())))
    entry->setBuyCount(static_cast<int>(reply.times()));
}

void ActivityInfo::onCrossDay() {
  isCrossDay_ = true;
  // Zeroes the counts of the selected activity alone; the others keep theirs until the next list
  // reply, which also lowers the flag.
  if (ActivityVOStory* entry = storyEntry(activityId_)) {
    entry->setEnterCount(0);
    entry->setBuyCount(0);
  }
}

void ActivityInfo::cleanActivityData() {
  activityList_.clear();
  showList_.clear();
}

ActivityVOStory* ActivityInfo::storyEntry(int id) const {
  // Searching activityList_ is enough, because the copies in showList_ point to the same entries.
  const ActivityData* activity = rules::findBy(activityList_, id, &ActivityData::id);
  return activity ? activity->entryAs<ActivityVOStory>() : nullptr;
}

const ActivityData* ActivityInfo::getActivityData(int id) const {
  // Standing activities are found in the shown list alone, once the Trust list has been built. The
  // fallback finds activities of the other screen and runs that currentRun() passed over.
  const ActivityData* shown = rules::findBy(showList_, id, &ActivityData::id);
  return shown ? shown : rules::findBy(activityList_, id, &ActivityData::id);
}

const std::vector<ActivityData>* ActivityInfo::getActivityShowList(ActivityBeLongTo owner) {
  if (owner != ActivityBeLongTo::Trust && owner != ActivityBeLongTo::Guard) return nullptr;
  showList_ = owner == ActivityBeLongTo::Trust ? trustList() : ownedBy(owner);
  // The stable sort keeps ties as they were built: for Trust, by sort number with the standing
  // rows last.
  std::ranges::stable_sort(showList_, {}, [](const ActivityData& activity) { return activity.cfg->getOrder(); });
  return &showList_;
}

std::vector<ActivityData> ActivityInfo::ownedBy(ActivityBeLongTo owner) const {
  std::vector<ActivityData> owned;
  for (const ActivityData& activity : activityList_) {
    if (activity.cfg->getBelong_to() == static_cast<int>(owner)) owned.push_back(activity);
  }
  return owned;
}

std::vector<ActivityData> ActivityInfo::trustList() const {
  // Activities of one sort are runs of the same thing, and the screen gets one of them. A group
  // exists only once a run was added, so currentRun() is not called with an empty list.
  std::map<ActivitySort, std::vector<ActivityData>> runsBySort;
  for (const ActivityData& activity : ownedBy(ActivityBeLongTo::Trust)) runsBySort[activity.sort].push_back(activity);

  std::vector<ActivityData> list;
  list.reserve(runsBySort.size());
  for (const auto& [sort, runs] : runsBySort) list.push_back(currentRun(runs));
  for (const ActivityCfg* row : cfgRows<ActivityCfg>()) {
    if (row->getType() == kStandingActivity) list.push_back({row->getId(), sortOf(*row), nullptr, row});
  }
  return list;
}

ActivityInfo::Check ActivityInfo::refuse(Check check, std::string tips) {
  commonTips_ = std::move(tips);
  return check;
}

ActivityInfo::Check ActivityInfo::checkFightCount(int id) {
  const ActivityData* activity = getActivityData(id);
  if (!activity) return refuse(Check::NotListed, storyError("not_open"));

  // The hot pot, the quiz and the world boss keep their own counts.
  const int entered = activity->sort <= ActivitySort::Guard3 ? activity->getEnterCount() : 0;
  const auto* buyable = activity->entryAs<ActivityVOStory>();
  const int bought = buyable ? buyable->getBuyCount() : 0;
  // Bought entries add to the free ones: with 2 free and 1 bought, a third entry passes (2 < 3)
  // and a fourth does not (3 < 3). The sum is 64-bit so that it cannot overflow.
  if (entered < int64_t{activity->cfg->getNum_into()} + bought) return Check::Allowed;
  // The entries are used up here. What follows tells whether one more can be bought: first the VIP
  // level's limit, then the money.
  if (bought >= rules::activityPurchaseLimit(id, player().getVipLv()))
    return refuse(Check::NoPurchaseLeft, activityError("not_enough_buy"));

  const int price = rules::activityEntryPrice(*activity->cfg, bought);
  if (std::cmp_less(player().getMoney(), price)) return refuse(Check::TooExpensive, storyError("not_enough_cash"));
  return refuse(Check::CanBuy, formatText(activityError("not_enough_times"), price));
}

ActivityInfo::Check ActivityInfo::checkOpenTime(int id) {
  const ActivityData* activity = getActivityData(id);
  if (!activity) return refuse(Check::NotListed, storyError("not_open"));

  const bool timed = activity->sort == ActivitySort::HotPot || activity->sort == ActivitySort::Quiz;
  if (!timed || rules::activityWindow(*activity->cfg).contains(serverSecondOfDay())) return Check::Allowed;
  return refuse(Check::OutsideWindow, storyError("time_unreach"));
}

ActivityInfo::Check ActivityInfo::doOpenActivity(int id, bool force) {
  Check check = checkFightCount(id);
  // When forced, the time answer replaces the entry answer, and the id is selected whatever that
  // answer is. Otherwise the first refusal is returned and the former selection stays.
  if (force || check == Check::Allowed) check = checkOpenTime(id);
  if (force || check == Check::Allowed) activityId_ = id;
  return check;
}

ActivityInfo::Check ActivityInfo::doOpenSection(int zoneId) {
  // Relies on the id that doOpenActivity() selected. A refusal leaves the former section in place.
  const Check check = checkFightCount(activityId_);
  if (check == Check::Allowed) sectionId_ = zoneId;
  return check;
}

bool ActivityInfo::isOpenedWithActivityID(int id) {
  const ActivityData* activity = getActivityData(id);
  if (!activity) return false;

  const int level = activity->cfg->getOpen();
  // A standing activity asks the feature gate, with its id used as the ViewFunc value. The others
  // compare levels, where an equal level is enough.
  const bool open = activity->cfg->getType() == kStandingActivity
                        ? features().getViewFuncIsOpen(static_cast<ViewFunc>(id))
                        : std::cmp_greater_equal(player().getLv(), level);
  if (!open) commonTips_ = formatText(activityError("not_enough_level"), level);
  return open;
}

bool ActivityInfo::isOpenedWithSectionID(int zoneId) {
  const auto* zone = cfgRow<AreaZoneCfg>(zoneId);
  if (!zone) return false;

  const bool open = std::cmp_greater_equal(player().getLv(), zone->getLevel_limit());
  if (!open) commonTips_ = formatText(activityError("not_enough_level"), zone->getLevel_limit());
  return open;
}

}  // namespace velmora
