/*
 * Fills the three kinds of cell in the garden's grids: day tabs, the tabs within a day, and tasks.
 * Text and state come from the shared operations() model each time, and a tab cell keeps only its
 * index. For the tabs, updateCell stores the index and sets the title, while onSelected sets
 * colours, lock and red point from that index, so updateCell has to run first. A task cell depends
 * on the day and tab the model holds as chosen when it is updated.
 */
#include "Classes/view/minigame/garden/GardenCells.h"

#include <algorithm>

#include "Classes/app/TaskMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr float kReceiveCooldown = 0.3f;
constexpr int kOutline = 2;

void styleTitle(const LayoutAccess& cell, std::string_view id, Color text, Color outline) {
  if (auto* title = cell.find<lumo::Label>(id)) {
    title->setTextColor(text);
    title->enableOutline(outline, kOutline);
  }
}

std::string gardenText(const char* key) { return Lang::get("view", "operation", "garden", key); }

}  // namespace

bool GardenMainMenuCell::init() {
  if (!initWithLxml("garden/ga_menuitem1.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

void GardenMainMenuCell::updateCell(int index) {
  index_ = index;
  setText("labelTitle", operations().getGardenMainMenuTitle(index));
}

void GardenMainMenuCell::onSelected(bool selected) {
  setShown("imgBgA", !selected);
  setShown("imgBgB", selected);
  // The lock and the red point are set here and not in updateCell, so a change in the model shows
  // only once the cell is told of its selection again.
  setShown("imgLock", !operations().isGardenInValidDay(index_));
  setShown("mainRedPoint", operations().isGardenMainRedPoint(index_));
  if (selected) {
    styleTitle(*this, "labelTitle", Color(0xa4, 0x3e, 0x00), Color(0xff, 0xf7, 0xd9));
  } else {
    styleTitle(*this, "labelTitle", Color(255, 255, 255), Color(0x43, 0x20, 0x00));
  }
}

bool GardenSubMenuCell::init() {
  if (!initWithLxml("garden/ga_menuitem2.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  return true;
}

void GardenSubMenuCell::updateCell(int index) {
  index_ = index;
  setText("menu2_title", operations().getGardenSubMenuTitle(operations().getGardenMainMenuIndex(), index));
}

void GardenSubMenuCell::onSelected(bool selected) {
  setShown("menu2_imgTabA", !selected);
  setShown("menu2_imgTabB", selected);
  setShown("subRedPoint", operations().isGardenSubRedPoint(operations().getGardenMainMenuIndex(), index_));
  if (selected) {
    styleTitle(*this, "menu2_title", Color(255, 255, 255), Color(67, 38, 0));
  } else {
    styleTitle(*this, "menu2_title", Color(207, 181, 136), Color(0, 0, 0));
  }
}

bool GardenItemCell::init() {
  if (!initWithLxml("garden/ga_item.xml")) return false;
  setFocusBlurEffect(FocusBlurEffect::None);
  if (auto* button = find<ArtFontBtn>("btn_receive")) button->setCD(kReceiveCooldown);
  return true;
}

void GardenItemCell::updateCell(int index) {
  const OperationInfo& garden = operations();
  // The index is a position in the chosen tab, not a row id, so the model has to be set to that
  // tab and sorted before the cells are filled.
  const CheckinGardenCfg* row =
      garden.getGardenItemCfg(garden.getGardenMainMenuIndex(), garden.getGardenSubMenuIndex(), index);
  setShown("img_received", false);
  setShown("box_operate", false);
  if (!row) return;

  const OperationInfo::GardenItem* item = garden.getGardenItem(row->getId());
  // A goal below zero counts as 0: cast straight to unsigned, -1 would become a huge number that
  // no count could reach.
  const uint32_t goal = static_cast<uint32_t>(std::max(row->getGoal_num(), 0));
  const uint32_t count = item ? item->count : 0;
  const bool taken = item && item->state == 1;
  // A task the model has no item for is neither taken nor ready, and counts 0. With a goal of 5
  // and state 0, a count of 3 shows "3/5" and leads to the task, while a count of 7 shows "5/5"
  // and offers the reward.
  const bool ready = item && item->state == 0 && count >= goal;

  setText("text_desc", row->getDescription());
  showRewardIcons(find("lv_reward"), rules::rewardsOf(row->getReward()), IconSize::Medium, TipsType::Intro);
  setShown("img_received", taken);
  setShown("box_operate", !taken);
  if (taken) return;

  setText("text_target_num", formatText("%d/%d", std::min(count, goal), goal));
  if (auto* button = find<ArtFontBtn>("btn_receive")) {
    button->setText(gardenText(ready ? "get" : "goto"));
    button->setBtnType(ready ? ArtFontBtn::BtnType::OrangeSmall : ArtFontBtn::BtnType::BlueSmall);
  }
  const int id = row->getId();
  const int jump = row->getJump();
  // The click keeps plain values, not the row or the item. What it does is fixed by this update,
  // so the cell has to be updated again before a task that became ready can be claimed.
  onClick("btn_receive", [ready, id, jump] {
    if (ready) {
      requests::takeGardenTaskReward(static_cast<uint32_t>(id));
      return;
    }
    TaskMgr::getInstance()->jumpOperation(static_cast<ViewFunc>(jump), nullptr);
  });
}

}  // namespace velmora
