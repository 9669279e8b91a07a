/*
 * Shows the ships that scouting has found, each sailing along its own lane, and opens the
 * formation view for the one that is tapped. Entering the panel draws what the model already holds
 * and asks the server for the current list; the replies and the robbery notice lead back to
 * `showAll`. That method rebuilds the cells and starts two timers, one for the countdown and one
 * for the ships' positions. A ship's index in the model's list ties together its cell, its lane
 * and its button's tag.
 */
#include "Classes/view/modes/escort/EscortDetect.h"
#include "Classes/view/modes/escort/EscortParts.h"

#include <utility>

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/modes/escort/EscortFormation.h"
#include "Classes/view/modes/escort/ShipCells.h"
#include "engine/core/Services.h"
#include "escort.pb.h"
#include "lumo/widget/Button.h"

namespace velmora {
namespace {

constexpr float kDetectCountdownSeconds = 0.1f;
/// Ships move once a second, as the clock has whole seconds.
constexpr float kDetectShipSeconds = 1.0f;
constexpr float kDetectBob = 4;
/// A ship robbed this often is no longer shown.
constexpr uint32_t kHiddenAtRobs = 2;

// `fraction` says how far along the starting and finishing edges a lane lies, and `z` which ships
// are drawn in front.
struct Lane {
  float fraction;
  int z;
};
// Indexed by the ship's place in the list, so the first ship takes the middle lane and later ones
// spread out around it. Lanes nearer to fraction 0 never have a lower `z` than those further away,
// so their ships overlap the others.
constexpr std::array kLanes{Lane{0.5f, 3}, Lane{0.75f, 2}, Lane{0.25f, 3}, Lane{1.0f, 1}, Lane{0, 5}};

// An index beyond the table falls back to fraction 0 and the lowest order, so such a ship shares
// the path of the fifth lane but is drawn behind the rest.
Lane laneOf(int index) { return index >= 0 && static_cast<size_t>(index) < kLanes.size() ? kLanes[index] : Lane{0, 0}; }

std::string labelDetect(const char* key) { return Lang::get("view", "escort", "label", key); }

}  // namespace

// The first two points of `m_posList` span the edge where ships start, the last two the edge where
// they arrive. The same fraction is used on both: index 0 sails from the midpoint of one to the
// midpoint of the other, and index 3, with fraction 1, from the second point to the fourth.
std::array<Vec2, 2> EscortDetect::calPos(int index) {
  const float t = laneOf(index).fraction;
  return {m_posList[0] + (m_posList[1] - m_posList[0]) * t, m_posList[2] + (m_posList[3] - m_posList[2]) * t};
}

bool EscortDetect::init() {
  if (!initFramed(Lang::get("view", "title", "label", "escort"))) return false;
  setBgSrc("escort/bg.jpg");
  escortparts::addNightSky(*this);
  layout_ = Layout("escort/rob_detail.xml");
  if (!layout_.getRoot()) return false;
  addChild(layout_.getRoot());
  setHeaderOrder(1);
  // Scouting is paid in gold: the bar shows what the player has.
  WealthLayer::addTo(this, WealthLayer::kCoin | WealthLayer::kCash);
  layout_.onClick("btn_detect", [] { requests::detectCargos(); });
  layout_.onClick("btn_record", [] { ViewMgr::getInstance()->showPanel(PanelType::EscortRecordList); });

  onReply<msg::escort::MessageDetectResponse>(eMessageEscort_Detect_C, [this](const auto& found) {
    // An empty result only brings a message; the ships already on screen stay as they are.
    if (found.cargos_size() < 1) {
      ToastView::Toast(Lang::get("view", "escort", "tips", "noDetect"));
    } else {
      showAll();
    }
  });
  onReply(eMessageEscort_GetDetectList_C, [this](CommData&) { showAll(); });
  onNotice(eMessageEscort_NotifyRobTimes_S, [this](CommData&) { showAll(); });
  return true;
}

void EscortDetect::onEnter() {
  BasePanel::onEnter();
  showAll();  // what the model holds, until the list comes
  requests::getDetectedCargos();
}

void EscortDetect::showAll() {
  lumo::Widget* list = layout_.find("ship_list");
  if (!list) return;
  list->removeAllWidget();
  // The cells have just been removed from the list, so the stored pointers must go too before new
  // ones are added.
  cells_.clear();
  const auto& cargos = escort().getCargoList();
  for (size_t index = 0; index < cargos.size(); ++index) {
    const CargoVO& cargo = *cargos.at(index);
    lumo::Widget* cell = ships::addCell(list);
    if (!cell) continue;
    list->setVisible(true);
    cells_.emplace_back(cell);
    ships::playShipArm(cell, cargo.getBufferLevel(), kDetectBob);
    if (lumo::Button* ship = ships::buttonOf(cell)) {
      // The touch handler receives only the widget, not the panel, so the tag carries the cargo's
      // index to `handlerShip`.
      ship->setTag(static_cast<int>(index));
      ship->setTouchEnabled(true);
      ship->setTouchCallfunc(&EscortDetect::handlerShip);
    }
    ships::fill(cell, {.quality = cargo.getQuality(),
                       .level = cargo.getLevel(),
                       .robbed = cargo.getRobbedTimes(),
                       .hired = cargo.getID() != cargo.getEscortId()});
    cell->setLocalZOrder(laneOf(static_cast<int>(index)).z);
  }
  updateCountDown();
  updateShip();
  schedule("update_time", kDetectCountdownSeconds, [this](float) { updateCountDown(); });
  // Both timers are set on every rebuild, because `updateCountDown` stops its own when the time is
  // up. If it is already up, the new one ends at its first tick.
  schedule("update_ship", kDetectShipSeconds, [this](float) { updateShip(); });

  const int price = escort().getDetectCoin();
  layout_.setText("cost_money", price);
  // `std::cmp_greater_equal` compares by value even when one side is signed and the other
  // unsigned; a plain comparison could turn a negative number into a huge one.
  layout_.setTextColor("cost_money", getColorWithBool(std::cmp_greater_equal(player().getGameCoin(), price)));
  const int daily = EscortInfo::getCanRobTimes();
  const uint32_t done = escort().getRobTimes();
  layout_.setText("rob_times", rules::leftOfTotal(done, daily));
  // With 5 robberies allowed, 4 done still gives the colour for true, and 5 done the one for
  // false.
  layout_.setTextColor("rob_times", getColorWithBool(std::cmp_less(done, daily)));
}

void EscortDetect::handlerShip(lumo::Widget* ship, lumo::TouchType type) {
  // Only a completed click opens the formation; the other touch phases arrive here as well and are
  // dropped.
  if (type != lumo::TouchType::Click || !ship) return;
  ViewMgr::getInstance()->open<EscortFormation>(ship->getTag());
}

// While time remains, the list is kept visible and the text refreshed. Afterwards the whole list
// is hidden, the text changes and the timer stops itself until the next `showAll`.
void EscortDetect::updateCountDown() {
  std::string left;
  if (escort().robCountdown(left)) {
    layout_.setText("count_down", formatText(labelDetect("detect_tips2"), left.c_str()));
    layout_.setShown("ship_list", true);
    return;
  }
  layout_.setShown("ship_list", false);
  layout_.setText("count_down", labelDetect("detect_tips"));
  unschedule("update_time");
}

void EscortDetect::updateShip() {
  const auto& cargos = escort().getCargoList();
  // Both sizes are checked because the model's list may change between two rebuilds, while the
  // cells still belong to the earlier one.
  for (size_t index = 0; index < cells_.size() && index < cargos.size(); ++index) {
    const CargoVO& cargo = *cargos.at(index);
    const float progress = escort().getOtherEscertPercent(cargo.getQuality(), cargo.getEscortTime());
    const auto [start, end] = calPos(static_cast<int>(index));
    lumo::Widget* cell = cells_[index];
    cell->setPosition(start + (end - start) * progress);
    // Decided anew at each tick, so a ship disappears on arrival or at the robbery limit without a
    // rebuild of the list.
    cell->setVisible(progress < 1 && cargo.getRobbedTimes() != kHiddenAtRobs);
  }
}

}  // namespace velmora
