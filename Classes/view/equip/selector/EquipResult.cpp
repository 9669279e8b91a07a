/*
 * Plays the change of one item as a chain of delayed rows. `load` must run before the popup is
 * shown, an order that `showResult` keeps, because `onShowComplete` works out every delay from the
 * two stored states. Each row goes through `revealRow`, the close button follows the last one, and
 * `onHideComplete` hands control back through the stored callback.
 */
#include "Classes/view/equip/selector/EquipResult.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

// Longer than `kCountAfter`, so a row begins to count before the next one appears.
constexpr float kRowStep = 0.4f;
constexpr float kCountAfter = 0.3f;
constexpr char kCountMovement[] = "EnhanceAttrAmt";

std::string rowPart(unsigned row, const char* suffix) { return "attr" + std::to_string(row) + suffix; }

/// The block with what the piece carries besides: its extras and gems.
int powerWithExtras(const AttributeVO& block, const EquipmentItemVO& piece) {
  // Summed in a copy, so the block passed in keeps its bare values for the attribute rows.
  AttributeVO total = block;
  total += piece.getAttributeExtra();
  total += piece.getAttributeGem();
  return total.calPower();
}

}  // namespace

void EquipResult::showResult(const Data& from, const Data& to, const OnClose& onClose) {
  EquipResult* popup = create();
  if (!popup) return;
  popup->load(from, to, onClose);
  ViewMgr::getInstance()->showPanel(popup);
}

bool EquipResult::init() {
  if (!initPopup("equipment/result.xml", {.closeOutside = true})) return false;
  setAnchorPoint({0.5f, 0.5f});
  onClick("btnClose", [this] { hide(); });
  return true;
}

void EquipResult::load(const Data& from, const Data& to, const OnClose& onClose) {
  from_ = from;
  to_ = to;
  onClose_ = onClose;
  if (auto* icon = find<ItemIcon>("icon1")) {
    icon->setCid(static_cast<int>(from.cid));
    icon->setQuality(static_cast<uint8_t>(from.quality));
  }
  if (auto* icon = find<ItemIcon>("icon2")) {
    icon->setCid(static_cast<int>(to.cid));
    icon->setQuality(static_cast<uint8_t>(to.quality));
  }
  fromAttributes_ = AttributeVO::create(from.cid, from.level);
  toAttributes_ = AttributeVO::create(to.cid, to.level);
  fromPower_ = fromAttributes_.calPower();
  toPower_ = toAttributes_.calPower();
  // Both powers get the extras and gems that the piece has now, so these do not add a change of
  // their own. If the bag has no such equipment, the bare powers above stand.
  if (const EquipmentItemVO* piece = bag().getEquipment(to.entityId)) {
    fromPower_ = powerWithExtras(fromAttributes_, *piece);
    toPower_ = powerWithExtras(toAttributes_, *piece);
  }
}

void EquipResult::revealRow(const std::string& rowId, const std::string& fromId, const std::string& toId,
                            const std::string& flashId, float delay, int before, int after) {
  lumo::Widget* row = find(rowId);
  if (!row) return;
  row->setVisible(false);
  // The ids are captured by value because the steps run after this call has returned. With delay
  // 0.4, before 10 and after 12, both numbers read 10 at 0.4 and the second starts towards 12 at
  // 0.7.
  row->runAction(act::sequence({act::delay(delay), act::show(), act::call([this, fromId, toId, flashId, before] {
                                  setText(fromId, before);
                                  setText(toId, before);
                                  if (auto* flash = find<Armature>(flashId)) flash->play(kCountMovement);
                                }),
                                act::delay(kCountAfter), act::call([this, toId, after] {
                                  if (auto* label = find<lumo::IntLabel>(toId)) label->setNumber(after);
                                })}));
}

void EquipResult::onShowComplete() {
  ViewPanel::onShowComplete();
  if (lumo::Widget* title = find("imgTitle")) {
    // Enlarged to 3 while still unseen, then shown shrinking to 0.8 and settling at 1, like a
    // stamp coming down.
    title->runAction(act::sequence(
        {act::scaleTo(0, 3.0f), act::show(), act::scaleTo(0.2f, 0.8f), act::scaleTo(0.06f, 1.0f), act::call([this] {
           if (auto* flash = find<Armature>("animTitle")) {
             flash->play("Anim3");
             flash->setVisible(true);
           }
         })}));
  }

  // With a new level, the level row comes at 0.4, power at 0.8 and the first attribute at 1.2.
  // With the level unchanged its row is hidden and the rest move up, power to 0.4 and the first
  // attribute to 0.8.
  float start = kRowStep;
  if (from_.level != to_.level) {
    revealRow("attrLevel", "level1", "level2", "animLevel", kRowStep, static_cast<int>(from_.level),
              static_cast<int>(to_.level));
    start = 2 * kRowStep;
  } else {
    setShown("attrLevel", false);
  }
  revealRow("attrPower", "power1", "power2", "animPower", start, fromPower_, toPower_);

  float at = start + kRowStep;
  AttributeVO::Dict before;
  fromAttributes_.getValidDict(before);
  AttributeVO::Dict after;
  toAttributes_.getDict(after);
  unsigned row = 1;
  // The old state decides which attributes get a row; one that the new state lacks counts down to
  // 0.
  for (const auto& [id, value] : before) {
    if (!findOptional(rowPart(row, ""))) break;  // the layout's rows are all used
    setText(rowPart(row, "Title1"), forge::attrTitle(id));
    setText(rowPart(row, "Title2"), forge::attrTitle(id));
    revealRow(rowPart(row, ""), rowPart(row, "Value1"), rowPart(row, "Value2"), "anim" + std::to_string(row), at, value,
              after.contains(id) ? after.at(id) : 0);
    at += kRowStep;
    ++row;
  }
  // `at` is already one step past the last row: with rows at 1.2, 1.6 and 2.0, the button appears
  // at 2.4.
  runAction(act::sequence({act::delay(at), act::call([this] {
                             setShown("btnClose", true);
                             setShown("add2", true);
                           })}));
}

void EquipResult::onHideComplete() {
  // Moved to a local first, so the call after the base handler touches no member, even if that
  // handler has let the popup go.
  OnClose onClose = std::move(onClose_);
  ViewPanel::onHideComplete();
  if (onClose) onClose();
}

}  // namespace velmora
