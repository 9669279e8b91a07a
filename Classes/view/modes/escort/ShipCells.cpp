/*
 * Builds the ship cell of a cargo at sea and writes the cargo into it. A cell comes from addCell,
 * and the other functions reach its button through buttonOf and search for the parts by id. fill
 * writes the same Cargo to both button states, so a pressed ship looks like a released one.
 * Nothing is remembered here, and a part that a layout lacks is passed over.
 */
#include "Classes/view/modes/escort/ShipCells.h"

#include <algorithm>

#include "Classes/base/Actions.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/popup/KeptClear.h"
#include "Classes/view/common/widget/Armature.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora::ships {
namespace {

constexpr float kBobSeconds = 0.5f;

}  // namespace

uint16_t robbedMarks(uint32_t robbed) {
  // With a limit of 3, one robbery suffered leaves 2 marks. The clamp fits the result to the 16
  // bits of the return type.
  return rules::clampTo<uint16_t>(rules::remaining(robbed, rules::escortRobbedLimit()));
}

lumo::Widget* addCell(lumo::Widget* parent) {
  const Layout layout("escort/ship_cell.xml");
  lumo::Widget* cell = layout.getRoot();
  if (!cell || !parent) return nullptr;
  cell->ignoreAnchorPointForPosition(false);
  // The layout's hold on the root ends with this function, so the parent must have taken it by
  // then.
  parent->addWidget(cell);  // before the layout lets go of it
  keepMessagesClearOf(*cell);
  return cell;
}

lumo::Button* buttonOf(lumo::Widget* cell) {
  return cell ? lumo::WidgetHelper::find<lumo::Button>(cell, "btn") : nullptr;
}

void setInfo(lumo::Widget* state, const Cargo& cargo) {
  // The search starts at the state and not at the cell, because both states hold parts with the
  // same ids.
  if (!state) return;
  // A quality that the escort table does not hold has no ship of its own: the cell keeps the one its layout draws.
  auto* ship = lumo::WidgetHelper::find<lumo::Image>(state, "img_ship");
  if (ship && cfgRow<EscortCfg>(cargo.quality)) ship->setSource(formatText("escort/ship0%d.png", cargo.quality));
  if (auto* level = lumo::WidgetHelper::find<lumo::Label>(state, "level")) level->setText(std::to_string(cargo.level));
  if (auto* marks = lumo::WidgetHelper::find<lumo::RepeatImage>(state, "robed_times"))
    marks->setRepeatCnt(robbedMarks(cargo.robbed));
  if (auto* hire = lumo::WidgetHelper::find<lumo::Image>(state, "img_hire")) hire->setVisible(cargo.hired);
}

void setUpInfo(lumo::Widget* cell, const Cargo& cargo) {
  if (lumo::Button* button = buttonOf(cell)) setInfo(button->getUpState(), cargo);
}

void setDownInfo(lumo::Widget* cell, const Cargo& cargo) {
  if (lumo::Button* button = buttonOf(cell)) setInfo(button->getDownState(), cargo);
}

void fill(lumo::Widget* cell, const Cargo& cargo) {
  setUpInfo(cell, cargo);
  setDownInfo(cell, cargo);
}

void playShipArm(lumo::Widget* cell, uint32_t buffLevel, float bob) {
  if (!cell) return;
  cell->ignoreAnchorPointForPosition(false);
  if (auto* glow = lumo::WidgetHelper::find<Armature>(cell, "anim_buff")) {
    glow->stopAllActions();
    if (buffLevel != 0) {
      glow->setVisible(true);
      glow->play("EscortBufferEffect");
    }
  }
  if (lumo::Button* button = buttonOf(cell)) {
    // The two moves are relative and cancel out: a bob of 6 lifts the ship 6 points in half a
    // second and lowers it 6 in the next, so it never drifts.
    button->runAction(
        act::repeatForever(act::sequence(act::moveBy(kBobSeconds, {0, bob}), act::moveBy(kBobSeconds, {0, -bob}))));
  }
}

}  // namespace velmora::ships
