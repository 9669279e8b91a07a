/*
 * Runs the garden's popup: three linked grids for days, tabs and tasks, and a strip of reward
 * boxes above a progress bar. The chosen day and tab live in the operations() model, not here. A
 * click writes the choice to the model first and then reloads the grids below it, whose cells read
 * the model back. Server replies refresh the tasks, the red points and the boxes in place, and a
 * burst of task notices is gathered into one delayed refresh.
 */
#include "Classes/view/minigame/garden/GardenPanel.h"

#include <algorithm>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/base/util/TimeUtil.h"
#include "Classes/comm/requests/Operation.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "Classes/model/dataInfo/daily/OperationInfo.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/RulePanel.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/reward/RewardViews.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ImgBtn.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/minigame/garden/GardenCells.h"
#include "Classes/view/minigame/garden/GardenRewardPanel.h"
#include "lumo/util/TimeUtil.h"
#include "lumo/widget/BaseBox.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressImage.h"
#include "operation.pb.h"

namespace velmora {
namespace {

constexpr int kRulesText = 8;
constexpr int kGardenLastDay = 7;
/// Frames from the last task notice to the refresh it asks for.
constexpr int kRefreshFrames = 45;
constexpr const char* kRefreshKey = "delay_refresh_grid_view";
const Size kBoxSize{68, 54};
constexpr int kBoxFontSize = 20;
/// The title rides on the frame's top edge and the close button on its corner.
constexpr Size kTitleAndCornerRoom{40, 72};

// Builds a widget id from a box's points. createReward names the widgets this way and updateReward
// finds them by the same patterns, so the two must agree, and each row needs points of its own.
std::string boxId(const char* pattern, int point) { return formatText(pattern, point); }

}  // namespace

bool GardenPanel::init() {
  if (!initPopup("garden/garden.xml")) return false;
  fitToWindow(kTitleAndCornerRoom);
  refreshDelay_ = 0;
  // The model is set to the first day before the grids are bound, because their size and cell
  // callbacks read the chosen day from it.
  operations().doGardenOpenMainMenu(0);
  onClick("btn_help", [] { RulePanel::open(kRulesText); });
  // The boxes have to exist before updateReward, which looks them up by id to set their image and
  // effect.
  createReward();
  updateReward();

  days_ = GridBinder(*this, "gv_menu1");
  // The model keeps the day and the tab chosen; the grids show them.
  days_.keepSelection(std::max(operations().getGardenMainMenuIndex(), 0))
      .cells<GardenMainMenuCell>([] { return static_cast<size_t>(std::max(operations().getGardenMainMenuNum(), 0)); },
                                 [](GardenMainMenuCell& cell, unsigned i) { cell.updateCell(static_cast<int>(i)); })
      .onClick([this](unsigned i) { onMainMenuClicked(static_cast<int>(i)); })
      .load();

  tabs_ = GridBinder(*this, "gv_menu2");
  // This grid and the task grid are only bound here. Their first load comes from the
  // onMainMenuClicked call below, once the day is settled.
  tabs_.keepSelection()
      .cells<GardenSubMenuCell>(
          [] {
            return static_cast<size_t>(
                std::max(operations().getGardenSubMenuNum(operations().getGardenMainMenuIndex()), 0));
          },
          [](GardenSubMenuCell& cell, unsigned i) { cell.updateCell(static_cast<int>(i)); })
      .onClick([this](unsigned i) { onSubMenuClicked(static_cast<int>(i)); });

  tasks_ = GridBinder(*this, "gv_item");
  tasks_.cells<GardenItemCell>(
      [] {
        const OperationInfo& garden = operations();
        return static_cast<size_t>(
            std::max(garden.getGardenItemNum(garden.getGardenMainMenuIndex(), garden.getGardenSubMenuIndex()), 0));
      },
      [](GardenItemCell& cell, unsigned i) { cell.updateCell(static_cast<int>(i)); });

  // Goes through the same path as a click, so opening the panel and changing the day load the tabs
  // and tasks in the same way.
  onMainMenuClicked(std::max(operations().getGardenMainMenuIndex(), 0));
  startCountdown();

  onReply(eMessageOperation_GetGardenInfo_C, [this](CommData&) {
    // This also answers the request made in onCrossDay: if the garden is over by then the panel
    // closes, else the new day's locks and red points are shown.
    if (!operations().isGardenInValidDay()) return hide();
    updateMainMenuRedPoint();
    updateSubMenuRedPoint();
  });
  onReply<msg::operation::MessageGetGardenItemRewardResponse>(
      eMessageOperation_GetGardenItemReward_S,
      [this](const auto& reply) { onTaskRewardTaken(static_cast<int>(reply.item().id())); });
  onReply(eMessageOperation_GetGardenReward_C, [this](CommData&) { updateReward(); });
  onRefusal(eMessageOperation_GetGardenReward_C, [](CommData&) {});  // the reward's popup shows it
  onReply(eMessageOperation_NotifyGardenItemInfo_S, [this](CommData&) { delayRefresh(); });
  return true;
}

void GardenPanel::startCountdown() {
  auto* countdown = find<TimeLabel>("label_countdown");
  if (!countdown) return;
  const uint64_t now = lumo::TimeUtil::getTimestamp();
  const int daysLeft = static_cast<int>(rules::remaining(operations().getCreateDay(), kGardenLastDay));
  // The panel closes itself when the countdown runs out. In a layout without the label, this timer
  // does not exist and the method does nothing.
  countdown->setCallfuncOver([this](TimeLabel*) { hide(); });
  countdown->countDownTo(TimeUtilGetTimeStampAtferDay(now, daysLeft));
}

void GardenPanel::onEnter() {
  ViewPanel::onEnter();
  operations().setGardenPanelShowing(true);
}

void GardenPanel::onExit() {
  // The models may be gone already when the whole game shuts down.
  if (DataMgr::existing()) operations().setGardenPanelShowing(false);
  ViewPanel::onExit();
}

void GardenPanel::onCrossDay() { requests::getGardenInfo(); }

void GardenPanel::onTaskRewardTaken(int taskId) {
  // The tasks are refreshed without gardenSortTask, so the one just claimed keeps its place until
  // the tab is opened again.
  tasks_.fresh();
  updateReward();
  updateMainMenuRedPoint();
  updateSubMenuRedPoint();
  const auto* row = cfgRow<CheckinGardenCfg>(taskId);
  // A task missing from the tables still gets the refresh above; only the bubbles are skipped,
  // since the rewards they show come from the row.
  if (!row) return;
  showRewardBubbles(rules::rewardsOf(row->getReward()), 0);
}

void GardenPanel::createReward() {
  auto* strip = find("box_reward");
  const size_t tasks = cfgRows<CheckinGardenCfg>().size();
  if (!strip || tasks == 0) return;  // with no tasks there is nothing to measure the boxes against
  for (const CheckinGardenrewardCfg* row : cfgRows<CheckinGardenrewardCfg>()) {
    const int point = row->getPoint();
    auto* box = lumo::BaseBox::create();
    box->setContentSize(kBoxSize);
    // Boxes are placed on the same scale as the bar, where one finished task is one point. With 28
    // tasks, a box at 7 points sits at 700 / 28 = 25 per cent, and one at 5 points at 17, the
    // fraction being dropped.
    const size_t along = static_cast<size_t>(std::max(point, 0)) * 100 / tasks;  // whole per cent
    box->setPercentPosition(static_cast<float>(along), 50);
    strip->addWidget(box, boxId("box_reward_%d", point));

    auto* button = ImgBtn::create("garden/icon_box_1.png");
    button->setPercentPosition(50, 50);
    const int id = row->getId();
    // The click keeps the row's id, and the popup looks the row up again when it opens. A null
    // popup means it could not be built, and then nothing is shown.
    bindClick(button, [id] {
      if (GardenRewardPanel* popup = GardenRewardPanel::create(id)) ViewMgr::getInstance()->showPanel(popup);
    });
    box->addWidget(button, boxId("btn_box_%d", point));

    auto* label = lumo::Label::create(std::to_string(point), "yuanti", kBoxFontSize);
    label->setTextColor(Color(255, 255, 255));
    label->enableOutline(Color(0, 0, 0), 1);
    label->setRight(5);
    label->setBottom(0);
    box->addWidget(label);
  }
}

void GardenPanel::updateReward() {
  const uint32_t collected = static_cast<uint32_t>(std::max(operations().getGardenTaskCollectedNum(), 0));
  const size_t tasks = cfgRows<CheckinGardenCfg>().size();
  setText("label_reward_target", formatText("%d/%d", collected, tasks));
  if (auto* bar = find<lumo::ProgressImage>("pb_reward_target")) {
    // Whole per cent, capped at 100: 9 of 28 tasks give 900 / 28 = 32. The check for no tasks
    // avoids a division by zero.
    bar->setPercent(tasks == 0 ? 0.0f : static_cast<float>(std::min<size_t>(collected * 100 / tasks, 100)));
  }
  for (const CheckinGardenrewardCfg* row : cfgRows<CheckinGardenrewardCfg>()) {
    const int point = row->getPoint();
    const bool taken = operations().isGardenBoxReceived(row->getId());
    // The count is unsigned and the points signed. A plain >= would turn negative points into a
    // huge number; cmp_greater_equal compares the true values.
    const bool openable = !taken && std::cmp_greater_equal(collected, point);
    setImage(boxId("btn_box_%d", point), taken ? "garden/icon_box_2.png" : "garden/icon_box_1.png");

    // No box is there when createReward stopped early for want of the strip or of tasks, so the
    // lookup is an optional one.
    auto* box = findOptional(boxId("box_reward_%d", point));
    if (!box) continue;
    const std::string effectId = boxId("box_reward_effect_%d", point);
    // The glow is made the first time a box can be opened, and from then on only shown or hidden.
    // Finding it by id keeps repeated updates from stacking a new one on the box each time.
    if (auto* effect = findOptional<Armature>(effectId)) {
      effect->setVisible(openable);
    } else if (openable) {
      Armature* created = Armature::create("ui_effect/itemupgrade/data.xml", false);
      created->setPercentPosition(50, 50);
      created->setScale(0.5f);
      created->play("ItemUpgrade", -1, -1);
      box->addWidget(created, effectId);
    }
  }
}

void GardenPanel::onMainMenuClicked(int index) {
  if (!operations().isGardenInValidDay(index)) {
    // The model was not told of this click, so the highlight goes back to the day it still holds.
    // The toast counts days from 1: index 2 is named as day 3.
    days_.select(std::max(operations().getGardenMainMenuIndex(), 0));
    ToastView::Toast(formatText(Lang::get("view", "operation", "garden", "invalid_day"), index + 1));
    return;
  }
  operations().doGardenOpenMainMenu(index);
  updateSubMenu();
}

void GardenPanel::updateSubMenu() {
  // Days may differ in their number of tabs, so the old cells are cleared and the grid is loaded
  // anew rather than refreshed.
  if (auto* grid = tabs_.get()) grid->clean();
  tabs_.load();
  tabs_.select(std::max(operations().getGardenSubMenuIndex(), 0));
  // Opens the tab in the model just as a click on it would. It comes before updateGardenItem,
  // which sorts and loads the tasks of the tab the model holds.
  operations().doGardenOpenSubMenu(operations().getGardenSubMenuIndex());
  updateGardenItem();
}

void GardenPanel::onSubMenuClicked(int index) {
  operations().doGardenOpenSubMenu(index);
  updateGardenItem();
}

void GardenPanel::updateGardenItem() {
  // The sort has to come before the load, since the cells ask the model for tasks by position.
  operations().gardenSortTask();
  if (auto* grid = tasks_.get()) grid->clean();
  tasks_.load();
}

void GardenPanel::updateMainMenuRedPoint() {
  // Day cells set their red point in onSelected, so the refresh goes along with a selection of the
  // model's current day.
  days_.select(std::max(operations().getGardenMainMenuIndex(), 0));
  days_.fresh();
}

void GardenPanel::updateSubMenuRedPoint() {
  tabs_.select(std::max(operations().getGardenSubMenuIndex(), 0));
  tabs_.fresh();
}

void GardenPanel::delayRefresh() {
  // Zero means that no refresh is pending. While one is, a further notice only sets the count back
  // to 45 and adds no second timer.
  if (refreshDelay_ == 0) {
    schedule(kRefreshKey, 0.0f, [this](float) {
      // Runs once a frame. From 45 the count falls to 1 in 44 calls, and the 45th does the
      // refresh; a notice that comes when 10 are left starts the full wait again.
      if (refreshDelay_ > 1) {
        --refreshDelay_;
        return;
      }
      // Back to zero before the refresh, so that the next notice schedules a timer of its own.
      refreshDelay_ = 0;
      unschedule(kRefreshKey);
      tasks_.fresh();
      updateReward();
      updateMainMenuRedPoint();
      updateSubMenuRedPoint();
    });
  }
  refreshDelay_ = kRefreshFrames;
}

}  // namespace velmora
