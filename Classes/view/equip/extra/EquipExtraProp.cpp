/*
 * Draws one extra property of a piece, read from the bag by entity id at each redraw, under one of
 * four lock boxes. A load forgets the lock, while a later refresh of the value keeps it. A touch
 * on the lock changes the row first and then tells the owner through the callback, and the owner
 * may change the status of other rows in turn.
 */
#include "Classes/view/equip/extra/EquipExtraProp.h"

#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"

namespace velmora {
namespace {

constexpr const char* kEffectKey = "Extra_Play_Effect";
constexpr Color kInactiveColor{0xff, 0x00, 0x00};
/// The box of each status, in the order of the statuses.
constexpr const char* kStatusBoxes[] = {"box_unopen", "box_lock", "box_unlock", "box_unlock_enable"};

}  // namespace

bool EquipExtraProp::init(uint64_t entityId, size_t index) {
  if (!lumo::Widget::init()) return false;
  layout_ = Layout("equipment/equip_extra_prop.xml");
  lumo::Widget* root = layout_.getRoot();
  if (!root) return false;
  addWidget(root);
  root->ignoreAnchorPointForPosition(true);
  setContentSize(root->getContentSize());
  // Each button passes the status that a touch leads to, not the present one: btn_unlock asks for
  // Locked and btn_lock for Unlocked.
  layout_.onClick("btn_unlock", [this] { onLock(Status::Locked); });
  layout_.onClick("btn_lock", [this] { onLock(Status::Unlocked); });
  layout_.onClick("btn_unlock_enable", [this] { onLock(Status::LockDisabled); });
  load(entityId, index);
  return true;
}

void EquipExtraProp::load(uint64_t entityId, size_t index) {
  entityId_ = entityId;
  index_ = index;
  // A delayed refresh carries the piece it was ordered for. Left running, it would put that older
  // piece back into the row after this load.
  unschedule(kEffectKey);
  if (auto* flash = layout_.find<Armature>("prop_anim")) {
    flash->stop();
    flash->setVisible(false);
  }
  setStatus(parseValue());
  updateDesc();
}

// The fields are cleared first, so an early return leaves nothing of the previous property. The
// size check also keeps the access by index_ in range. The result is Unopened or Unlocked and
// never a lock, since the piece is not asked about locks.
EquipExtraProp::Status EquipExtraProp::parseValue() {
  valueId_ = 0;
  value_ = 0;
  quality_ = 0;
  full_ = false;
  const EquipmentItemVO* piece = bag().getEquipment(entityId_);
  if (!piece || piece->getRefines().size() != rules::kExtraCount) return Status::Unopened;
  const ItemExtraVO& extra = *piece->getRefines().at(index_);
  valueId_ = extra.getID();
  value_ = extra.getValue();
  if (valueId_ == 0) return Status::Unopened;
  quality_ = equipRules().getItemExtraQulity(*piece, index_);
  full_ = equipRules().getExtraIsFull(*piece, index_);
  return Status::Unlocked;
}

void EquipExtraProp::setStatus(Status status) {
  status_ = status;
  for (size_t i = 0; i < std::size(kStatusBoxes); ++i)
    layout_.setShown(kStatusBoxes[i], i == static_cast<size_t>(status));
}

void EquipExtraProp::fresh(uint64_t entityId, size_t index) {
  entityId_ = entityId;
  index_ = index;
  const Status old = status_;
  const Status now = parseValue();
  // Only Unopened and Unlocked rows take the status just read. A LockDisabled row for which
  // Unlocked is read stays LockDisabled, so the owner's limit on locks still holds.
  if (old == Status::Unopened) {
    setStatus(now);
  } else if (old == Status::Unlocked) {
    status_ = now;
  }
  updateDesc();
}

void EquipExtraProp::updateDesc() {
  if (status_ == Status::Unopened) {
    layout_.setText("prop_desc", forge::text("extra", "inactive"));
    layout_.setTextColor("prop_desc", kInactiveColor);
    return;
  }
  std::string text = forge::extraText(valueId_, static_cast<int>(value_));
  if (full_) text += forge::text("extra", "isExtraFull");
  layout_.setText("prop_desc", text);
  layout_.setTextColor("prop_desc", getColorWithExtraQuality(static_cast<int>(quality_)));
}

void EquipExtraProp::onLock(Status status) {
  if (!clickable_) return forge::toast("extra", "clickTips");
  if (status == Status::LockDisabled) return;
  // The status must change before the callback, because the owner then goes through all rows. A
  // row still Unlocked at the second lock would be turned into LockDisabled.
  setStatus(status);
  if (callfunc_) callfunc_(index_, status);
}

void EquipExtraProp::updateInfoDelay(uint64_t entityId, size_t index, float delay) {
  // The shared key allows one pending refresh per row, and a newer order replaces the older.
  unschedule(kEffectKey);
  scheduleOnce(kEffectKey, delay, [this, entityId, index](float) {
    fresh(entityId, index);
    playAnimature();
  });
}

void EquipExtraProp::playAnimature() { forge::replay(layout_.find<Armature>("prop_anim"), "ExtraValueChange"); }

}  // namespace velmora
