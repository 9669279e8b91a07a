/*
 * Two display panels that share one frame and never touch the escort's model. The first puts its
 * layout's buttons on screen and answers some of them with a toast. The second adds one ship for
 * each course in m_posList while it is built, and sets them all sailing from the start whenever it
 * is entered.
 */
#include "Classes/view/modes/escort/EscortShow.h"

#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/modes/escort/ShipCells.h"
#include "lumo/widget/Button.h"

namespace velmora {
namespace {

// The time for one of a course's two legs, multiplied by the ship's place: the legs take 300, 600
// and 900 seconds, so the whole courses take 600, 1200 and 1800.
constexpr float kLegSeconds = 300;
constexpr float kShowBob = 15;

void toastTip(const char* key) { ToastView::Toast(Lang::get("view", "escort", "tips", key)); }

bool initFrame(BasePanel& panel) {
  if (!panel.initFramed(Lang::get("view", "title", "label", "escort"))) return false;
  panel.setBgSrc("escort/bg.jpg");
  return true;
}

}  // namespace

bool EscortShow::init() {
  if (!initFrame(*this)) return false;
  layout_ = Layout("soul/soul.xml");
  if (!layout_.getRoot()) return false;
  addChild(layout_.getRoot());
  setHeaderOrder(1);
  // The layout may lack any of them.
  if (layout_.findOptional("btn_escort")) layout_.onClick("btn_escort", [] { toastTip("hasRuing"); });
  if (layout_.findOptional("btn_rob")) layout_.onClick("btn_rob", [] { toastTip("notEnoughRob"); });
  for (const char* id : {"btn_record", "btn_task"}) {
    if (layout_.findOptional(id)) layout_.onClick(id, [] {});
  }
  return true;
}

bool RobInfo::init() {
  if (!initFrame(*this)) return false;
  layout_ = Layout("escort/rob_detail.xml");
  if (!layout_.getRoot()) return false;
  addChild(layout_.getRoot());
  setHeaderOrder(1);
  if (lumo::Widget* list = layout_.find("ship_list")) {
    for (size_t ship = 0; ship < m_posList.size(); ++ship) {
      if (lumo::Widget* cell = ships::addCell(list)) {
        // The qualities run from 1 to 3, one for each ship.
        ships::fill(cell, {.quality = static_cast<uint32_t>(ship + 1), .level = 1});
        ships_.emplace_back(cell);
      }
    }
  }
  // The sea alone: it scouts nothing and counts nothing.
  layout_.setText("count_down", Lang::get("view", "escort", "label", "detect_tips"));
  layout_.setShown("box_rob_times", false);
  layout_.setShown("box_cost", false);
  layout_.onClick("btn_record", [] { toastTip("hasRuing"); });
  layout_.onClick("btn_detect", [] {});
  return true;
}

void RobInfo::onEnter() {
  BasePanel::onEnter();
  showAll();
}

void RobInfo::showAll() {
  // init adds at most one cell for each course, so the index stays within m_posList; without a
  // list in the layout there is nothing to move.
  for (size_t ship = 0; ship < ships_.size(); ++ship) {
    lumo::Widget* cell = ships_[ship];
    const Pos3& course = m_posList[ship];
    const float leg = kLegSeconds * static_cast<float>(ship + 1);
    // Entering again would otherwise leave the old voyage running against the new one.
    cell->stopAllActions();
    cell->ignoreAnchorPointForPosition(false);
    cell->setPosition(course.start);
    cell->runAction(act::sequence(act::moveTo(leg, course.middle), act::moveTo(leg, course.end)));
    if (lumo::Widget* button = ships::buttonOf(cell)) {
      button->stopAllActions();
      // The bobbing belongs to the button inside the cell, so it adds to the cell's voyage without
      // disturbing its moves. Each round lasts one second and ends at the height where it began.
      button->runAction(
          act::repeatForever(act::sequence(act::moveBy(0.5f, {0, kShowBob}), act::moveBy(0.5f, {0, -kShowBob}))));
    }
  }
}

}  // namespace velmora
