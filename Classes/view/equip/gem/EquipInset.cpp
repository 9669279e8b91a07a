/*
 * Shows a piece with its gem holes and fills the holes on request. An auto inset sends one request
 * per chosen hole and then counts the answers, refusals included. Only when the last is in do the
 * filled rows redraw one after another, followed by the whole tab. Pushed property and bag changes
 * wait as long as answers are due.
 */
#include "Classes/view/equip/gem/EquipInset.h"

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "Classes/view/equip/gem/EquipInsetProp.h"
#include "item.pb.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

/// The rows flash one a second, and the tab follows a little later.
constexpr float kRowStagger = 1.0f;
// Three filled holes redraw at 0, 1 and 2 seconds and the tab at 3 times 0.7, which is 2.1, just
// after the last row. One hole gives 0 and 0.7.
constexpr float kTabStagger = 0.7f;

// True for a locked hole whose level or VIP level the player has yet to reach. A hole that the
// piece does not list gives false, and so does a locked one with both conditions met.
bool stayClosed(const EquipmentItemVO& piece, uint32_t hole) {
  if (piece.getGems().size() <= hole || piece.getGems()[hole] != kGemHoleLocked) return false;
  return piece.getLevel() < rules::gemHoleLevel(hole) || player().getVipLv() < rules::gemHoleVipLevel(hole);
}

}  // namespace

bool EquipInset::init() {
  if (!initWithLxml("equipment/equip_inset.xml")) return false;
  ignoreAnchorPointForPosition(true);
  onClick("btn_auto_inset", [this] { autoInset(); });

  onReply<msg::item::MessageMountGemResponse>(eMessageItem_MountGem_C, [this](const auto& reply) {
    Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("gem"));
    // An answer for another piece marks no row here, but it still counts as an answer.
    if (reply.entityid() == entityId()) mounted_.push_back(reply.slot());
    countAnswer();
  });
  onRefusal(eMessageItem_MountGem_C, [this](CommData& refusal) {
    toastIfRefused(&refusal);
    // A refused gem of an auto inset is answered too: the others may still be drawn, and the tab must not wait.
    if (waiting_) countAnswer();
  });
  const auto redraw = [this](CommData&) {
    if (item()) resultEffect();
  };
  onReply(eMessageItem_UnmountGem_C, redraw);
  onReply(eMessageItem_CompoundGem_C, redraw);
  // A reload while answers are due would draw all new gems at once, ahead of their flashes.
  const auto reload = [this](CommData&) {
    if (!waiting_ && item()) load(entityId());
  };
  onReply(eMessageRole_PropChange_S, reload);
  onReply(eMessageItem_BagChangeList_S, reload);
  return true;
}

void EquipInset::load(uint64_t entityId) {
  // Drops the delayed redraw of an earlier mount, which this load makes needless.
  stopAllActions();
  setEntityId(bag().getEquipment(entityId) ? entityId : 0);
  if (const EquipmentItemVO* piece = item()) {
    showItem(*piece);
  } else {
    showEmpty();
  }
}

void EquipInset::showEmpty() {
  for (const char* id : {"item_icon", "item_name", "box_power", "prop_info", "not_max_panel"}) setShown(id, false);
  setShown("tips_info", true);
}

void EquipInset::showItem(const EquipmentItemVO& piece) {
  for (const char* id : {"item_icon", "item_name", "box_power", "prop_info", "not_max_panel"}) setShown(id, true);
  setShown("tips_info", false);
  if (auto* icon = find<ItemIcon>("item_icon")) icon->setData(&piece);
  if (auto* name = find<ItemLabel>("item_name")) name->setData(&piece);
  setText("label_power", piece.getPower());
  showProp();
}

// The rows are created on the first call and reused from then on; a row's position in rows_ is its
// slot.
void EquipInset::showProp() {
  if (!rows_.empty()) {
    for (uint32_t slot = 0; slot < rows_.size(); ++slot) rows_[slot]->load(entityId(), slot);
    return;
  }
  lumo::Widget* box = find("prop_info");
  if (!box) return;
  box->removeAllWidget();
  for (uint32_t slot = 0; slot < kGemHoleCount; ++slot) {
    EquipInsetProp* row = EquipInsetProp::create(entityId(), slot);
    if (!row) return;
    box->addWidget(row);
    rows_.push_back(row);
  }
}

void EquipInset::autoInset() {
  const EquipmentItemVO* piece = item();
  if (!piece) return;
  const EquipInfo::GemChoice choice = equipRules().autoInsetGem(*piece);
  // Only a request that went out is answered.
  pending_ = 0;
  // The choice holds pairs of slot and gem, and each pair becomes a request of its own.
  for (const auto& [slot, gem] : choice) {
    if (!requests::mountGem(entityId(), slot, gem->getCid())) continue;
    ++pending_;
    waiting_ = true;
  }
  // One hole that is not closed is enough to make this false. The closed case is tested first, so
  // that a piece without usable holes gets its own message instead of the one about missing gems.
  bool allClosed = true;
  for (uint32_t hole = 0; hole < kGemHoleCount; ++hole) allClosed = allClosed && stayClosed(*piece, hole);
  if (allClosed) {
    forge::toast("inset", "noSlots");
  } else if (choice.empty()) {
    forge::toast("inset", "noGemTips");
  }
}

// With three requests out, the count goes 2, 1, 0 and the third answer redraws. A single gem from
// the picker arrives with the count at 0 and redraws at once. If all were refused, mounted_ is
// empty and the tab redraws without a delay.
void EquipInset::countAnswer() {
  if (pending_ > 0) --pending_;
  if (pending_ > 0) return;
  waiting_ = false;
  updatePropInfo();
}

// The delay follows the order of the answers, not the slot: answers for holes 2 and 0 redraw hole
// 2 at once and hole 0 after a second.
void EquipInset::updatePropInfo() {
  for (size_t i = 0; i < mounted_.size(); ++i) {
    if (mounted_[i] < rows_.size()) rows_[mounted_[i]]->updateInfoDelay(entityId(), mounted_[i], kRowStagger * i);
  }
  stopAllActions();
  runAction(act::sequence(act::delay(kTabStagger * mounted_.size()), act::call([this] {
                            // The piece may have left the bag during the delay, and loading 0 then
                            // shows the empty tab.
                            if (!item()) return load(0);
                            updateProp();
                            showProp();
                            freshLeft();
                          })));
  // Clearing is possible here because the row timers hold copies of the slots and the tab's delay
  // has already been computed from the size.
  mounted_.clear();
}

void EquipInset::updateProp() {
  const EquipmentItemVO* piece = item();
  auto* power = find<lumo::IntLabel>("label_power");
  if (piece && power) power->setNumber(static_cast<int>(piece->getPower()));
}

void EquipInset::resultEffect() {
  load(entityId());
  freshLeft();
}

}  // namespace velmora
