/*
 * Builds a two-level menu of tasks from the table when the first garden reply comes, then copies
 * the server's counts and states into it by task id. gardenPlaces_ leads from a task id to its two
 * menu indices; the menus never change places, while the tasks inside a sub menu do when they are
 * sorted. Points, boxes and red points are not stored but worked out from the tasks on each call.
 * The day counter createDay_ is shared with the seven-day login and decides which tasks count.
 */
#include <algorithm>
#include <cstdint>
#include <ranges>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Lists.h"
#include "operation.pb.h"

namespace velmora {

// The part of OperationInfo that keeps the garden's task board.

namespace {

constexpr uint32_t kGardenDays = 7;

using GardenItem = OperationInfo::GardenItem;

/// The menu with that key, appended under that title when there is none.
template <class Menu>
Menu& menuFor(std::vector<Menu>& menus, int key, const std::string& title) {
  // The returned reference holds only until another menu is added to the same list, as growth may
  // move the elements. The title comes from the first row with the key; later rows cannot change
  // it.
  if (Menu* known = rules::findBy(menus, key, &Menu::key)) return *known;
  Menu& menu = menus.emplace_back();
  menu.key = key;
  menu.title = title;
  return menu;
}

bool hasReachedGoal(const GardenItem& task) { return task.count >= static_cast<uint32_t>(task.cfg->getGoal_num()); }

/// These two take the menus as they come, to read or to change.
template <class Menus>
auto* subMenuIn(Menus& menus, int main, int sub) {
  // Null if either index finds no menu. The menus' constness carries over to the result.
  auto* menu = rules::elementAt(menus, main);
  return menu ? rules::elementAt(menu->subMenus, sub) : nullptr;
}

template <class Menus>
auto* taskIn(Menus& menus, const std::vector<OperationInfo::GardenMenuData>& places, int id) {
  // The place gives only the menus, and the task is then searched by id because sorting moves it.
  // The sub menu needs no null test: places are recorded from menus that exist, and menus are not
  // removed.
  const auto* place = rules::findBy(places, id, &OperationInfo::GardenMenuData::itemId);
  return place ? rules::findBy(subMenuIn(menus, place->mainIndex, place->subIndex)->items, id, &GardenItem::id)
               : nullptr;
}

}  // namespace

void OperationInfo::sync(const msg::operation::MessageGetGardenInfoResponse& reply) {
  // This must precede the parsing below, which drops ids that have no place yet. It runs once,
  // since a second build would append every task again.
  if (gardenMenus_.empty()) buildGarden();
  gardenBoxesTaken_.assign(reply.rewardid().begin(), reply.rewardid().end());
  createDay_ = reply.days();
  for (const auto& item : reply.items()) parseGardenItem(item);
}

void OperationInfo::buildGarden() {
  for (const CheckinGardenCfg* row : cfgRows<CheckinGardenCfg>()) {
    GardenData& main = menuFor(gardenMenus_, row->getOpen_day(), row->getName1());
    GardenSubMenu& sub = menuFor(main.subMenus, row->getTable2(), row->getName2());
    sub.items.push_back({.id = row->getId(), .cfg = row});
    // The indices are taken by pointer distance while both references are still valid. For a row
    // in the second main menu and its first sub menu, that stores 1 and 0.
    gardenPlaces_.push_back(
        {row->getId(), static_cast<int>(&main - gardenMenus_.data()), static_cast<int>(&sub - main.subMenus.data())});
  }
}

void OperationInfo::sync(const msg::operation::MessageGetGardenItemRewardResponse& reply) {
  updateGardenTask(reply.item());
}

void OperationInfo::sync(const msg::operation::MessageNotifyGardenItemInfo& notice) { updateGardenTask(notice.item()); }

void OperationInfo::sync(const msg::operation::MessageGetGardenRewardResponse& reply) {
  gardenBoxesTaken_.assign(reply.rewardid().begin(), reply.rewardid().end());
}

// The new values must be in place first, because marking the sub menu may sort it at once by them.
void OperationInfo::updateGardenTask(const msg::operation::GardenItem& item) {
  parseGardenItem(item);
  gardenSetNeedRefresh(static_cast<int>(item.id()), true);
}

void OperationInfo::parseGardenItem(const msg::operation::GardenItem& item) {
  if (GardenItem* task = taskIn(gardenMenus_, gardenPlaces_, static_cast<int>(item.id()))) {
    task->count = item.count();
    task->state = item.state();
  }
}

const GardenItem* OperationInfo::getGardenItem(int id) const { return taskIn(gardenMenus_, gardenPlaces_, id); }

int OperationInfo::getGardenSubMenuNum(int main) const {
  const GardenData* menu = rules::elementAt(gardenMenus_, main);
  return menu ? static_cast<int>(menu->subMenus.size()) : 0;
}

std::string OperationInfo::getGardenMainMenuTitle(int main) const {
  const GardenData* menu = rules::elementAt(gardenMenus_, main);
  return menu ? menu->title : std::string();
}

std::string OperationInfo::getGardenSubMenuTitle(int main, int sub) const {
  const GardenSubMenu* menu = subMenuIn(gardenMenus_, main, sub);
  return menu ? menu->title : std::string();
}

int OperationInfo::getGardenItemNum(int main, int sub) const {
  const GardenSubMenu* menu = subMenuIn(gardenMenus_, main, sub);
  return menu ? static_cast<int>(menu->items.size()) : 0;
}

const CheckinGardenCfg* OperationInfo::getGardenItemCfg(int main, int sub, int task) const {
  const GardenSubMenu* menu = subMenuIn(gardenMenus_, main, sub);
  // The position counts in the current sort order, so the same number may give another task after
  // a sort. Past the end, the default item supplies a null row.
  return menu ? rules::elementOr(menu->items, task).cfg : nullptr;
}

bool OperationInfo::isGardenInValidDay(int main) const {
  const GardenData* menu = rules::elementAt(gardenMenus_, main);
  return menu && std::cmp_greater_equal(createDay_, menu->key);
}

// The last day is included: the garden runs on day 7 and is over on day 8.
bool OperationInfo::isGardenInValidDay() const { return createDay_ <= kGardenDays; }

// Progress on a task of a later day may already reach the goal, but it counts only once that day
// has come.
bool OperationInfo::isFinished(const GardenItem& task) const {
  return std::cmp_greater_equal(createDay_, task.cfg->getOpen_day()) && hasReachedGoal(task);
}

// Whether a task's reward was taken does not matter here, so taking rewards never lowers the
// points that the boxes are measured by.
int OperationInfo::getGardenTaskCollectedNum() const {
  int points = 0;
  for (const GardenData& main : gardenMenus_) {
    for (const GardenSubMenu& sub : main.subMenus) {
      for (const GardenItem& task : sub.items) points += isFinished(task) ? task.cfg->getValue() : 0;
    }
  }
  return points;
}

bool OperationInfo::isGardenBoxReceived(int boxId) const {
  return rules::contains(gardenBoxesTaken_, static_cast<uint32_t>(boxId));
}

bool OperationInfo::isGardenBoxCanReceive(int boxId) const {
  const auto* box = cfgRow<CheckinGardenrewardCfg>(boxId);
  return box && !isGardenBoxReceived(boxId) && getGardenTaskCollectedNum() >= box->getPoint();
}

bool OperationInfo::isGardenCanReceiveReward() const {
  // Only this method applies the end of the garden; the checks for single menus and boxes do not
  // look at it.
  if (!isGardenInValidDay()) return false;
  const auto hasTask = [this](int main) { return isGardenMainRedPoint(main); };
  const auto isDue = [this](const CheckinGardenrewardCfg* box) { return isGardenBoxCanReceive(box->getId()); };
  for (int main = 0, count = getGardenMainMenuNum(); main < count; ++main) {
    if (hasTask(main)) return true;
  }
  return std::ranges::any_of(cfgRows<CheckinGardenrewardCfg>(), isDue);
}

bool OperationInfo::isGardenMainRedPoint(int main) const {
  for (int sub = 0, count = getGardenSubMenuNum(main); sub < count; ++sub) {
    if (isGardenSubRedPoint(main, sub)) return true;
  }
  return false;
}

bool OperationInfo::isGardenSubRedPoint(int main, int sub) const {
  const GardenSubMenu* menu = subMenuIn(gardenMenus_, main, sub);
  return menu && std::ranges::any_of(menu->items,
                                     [this](const GardenItem& task) { return task.state == 0 && isFinished(task); });
}

// Opening a main menu also selects its first sub menu. Indices are stored unchecked, and nothing
// is sorted until gardenSortTask() runs, which does nothing if they lead to no menu.
bool OperationInfo::doGardenOpenMainMenu(int main) {
  gardenMainMenuIndex_ = main;
  return doGardenOpenSubMenu(0);
}

bool OperationInfo::doGardenOpenSubMenu(int sub) {
  gardenSubMenuIndex_ = sub;
  return true;
}

void OperationInfo::gardenSortTask() {
  GardenSubMenu* menu = subMenuIn(gardenMenus_, gardenMainMenuIndex_, gardenSubMenuIndex_);
  // Reading the flag also clears it, so repeated calls do not sort again until a task changes.
  if (!menu || !std::exchange(menu->needRefresh, false)) return;
  std::ranges::sort(menu->items, {}, [](const GardenItem& task) {
    const bool taken = task.state != 0;
    // False sorts before true, and the id settles ties. With 4 taken, 5 and 7 claimable and 9
    // unfinished, the order is 5, 7, 9, 4. Taken tasks skip the goal test so that they stay one
    // group. The day is not tested, as all tasks of a sub menu open on the same one.
    return std::tuple(taken, !taken && !hasReachedGoal(task), task.id);
  });
}

void OperationInfo::gardenSetNeedRefresh(int taskId, bool needRefresh) {
  const GardenMenuData* place = rules::findBy(gardenPlaces_, taskId, &GardenMenuData::itemId);
  if (!place) return;
  subMenuIn(gardenMenus_, place->mainIndex, place->subIndex)->needRefresh = needRefresh;
  // A sub menu that is not on screen just keeps its mark until it is selected and gardenSortTask()
  // is called.
  if (gardenPanelShowing_ && place->mainIndex == gardenMainMenuIndex_ && place->subIndex == gardenSubMenuIndex_)
    gardenSortTask();
}

}  // namespace velmora
