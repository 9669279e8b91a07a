/*
 * Moves the player's own ship across the sea and counts down its voyage. `showAll` rebuilds
 * everything from the escort model on entry, on a new day and after a robbery notice, then starts
 * two timers: a quick one for the remaining time and a slower one for the ship's position.
 */
#include "Classes/view/modes/escort/EscortDetail.h"

#include "Classes/app/PanelType.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/view/modes/escort/ShipCells.h"
#include "engine/core/Services.h"
#include "escort.pb.h"

namespace velmora {
namespace {

// Ten checks a second keep the text at most about 0.1 s behind the clock.
constexpr float kDetailCountdownSeconds = 0.1f;
/// The ship moves once a second, as the clock has whole seconds.
constexpr float kDetailShipSeconds = 1.0f;
constexpr float kDetailBob = 4;
/// The own ship alone on its sea is drawn larger than the scouted ships, which share theirs.
constexpr float kDetailShipScale = 1.5f;

}  // namespace

bool EscortDetail::init() {
  if (!initWithLxml("escort/escort_detail.xml")) return false;
  setContentSize(engine::director().getWinSize());
  onClick("btn_record", [] { ViewMgr::getInstance()->showPanel(PanelType::EscortRecordList); });
  onNotice(eMessageEscort_NotifyRobbedTimes_S, [this](CommData&) { showAll(); });
  return true;
}

void EscortDetail::onEnter() {
  DataLayer::onEnter();
  showAll();
}

void EscortDetail::showAll() {
  const EscortInfo& model = escort();
  lumo::Widget* list = find("ship_list");
  if (!list) return;
  // This removes the old ship as well, so `shipCell_` has to be replaced before anything uses it
  // again.
  list->removeAllWidget();
  shipCell_ = ships::addCell(list);
  if (shipCell_) shipCell_->setScale(kDetailShipScale);
  list->setVisible(true);
  ships::fill(shipCell_, {.quality = model.getQuality(), .level = model.getLevel(), .robbed = model.getRobbedTimes()});
  ships::playShipArm(shipCell_, model.getBuffLevel(), kDetailBob);
  updateCountDown();
  schedule("update_time", kDetailCountdownSeconds, [this](float) { updateCountDown(); });
  updateShip();
  schedule("update_ship", kDetailShipSeconds, [this](float) { updateShip(); });
  const bool arrived = model.getCanPrize();
  setShown("last_time", !arrived);
  setShown("box_cutdown", !arrived);
}

// When no time is left, it hides the ship and stops its own timer; `showAll` starts it again.
void EscortDetail::updateCountDown() {
  std::string left;
  if (escort().countdown(left)) {
    setText("text_countdown", left);
    return;
  }
  setShown("ship_list", false);
  setText("text_countdown", "00:00");
  setShown("last_time", false);
  setShown("box_cutdown", false);
  unschedule("update_time");
}

void EscortDetail::updateShip() {
  if (!shipCell_) return;
  const float progress = escort().getEscertPercent();
  const Vec2 start = m_posList[0], end = m_posList[1];
  // Halfway, at 0.5, the ship stands at (487, 210), between (150, 390) and (824, 30).
  shipCell_->setPosition(start + (end - start) * progress);
  if (progress >= 1) shipCell_->setVisible(false);
}

}  // namespace velmora
