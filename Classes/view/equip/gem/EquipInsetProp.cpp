/*
 * Draws one gem hole of a piece as filled, open or closed, and opens the panel that goes with a
 * touch. Each load reads the hole from the bag, and that reading decides which boxes, picture and
 * text appear. After a mount the owner orders a delayed load, which ends in two flashes.
 */
#include "Classes/view/equip/gem/EquipInsetProp.h"

#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/EquipInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/equip/common/Flash.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/gem/EquipGemList.h"
#include "Classes/view/equip/gem/ForgeGemUsePanel.h"

namespace velmora {
namespace {

constexpr const char* kEffectKey = "Extra_Play_Effect";
// Seconds from the start of the inset flash to the start of the one that marks the changed value.
constexpr float kFlashDelay = 0.3f;

}  // namespace

bool EquipInsetProp::init(uint64_t entityId, uint32_t slot) {
  if (!lumo::Widget::init()) return false;
  layout_ = Layout("equipment/equip_inset_prop.xml");
  lumo::Widget* root = layout_.getRoot();
  if (!root) return false;
  root->ignoreAnchorPointForPosition(true);
  addWidget(root);
  setContentSize(root->getContentSize());
  layout_.onClick("btn_frame", [this] { openPicker(); });
  layout_.onClick("btn_item", [this] { openDetail(); });
  load(entityId, slot);
  return true;
}

// Everything is hidden first and each state shows only its own parts; without that, a reused row
// would keep the gem button of the piece before. parseSlot has to run before the switch, as it
// sets the state and the ids that the cases read.
void EquipInsetProp::load(uint64_t entityId, uint32_t slot) {
  entityId_ = entityId;
  slot_ = slot;
  for (const char* id : {"box_open", "box_noopen", "btn_item", "prop_arrow"}) layout_.setShown(id, false);
  parseSlot();
  switch (state_) {
    case State::Gem:
      layout_.setShown("box_open", true);
      layout_.setShown("btn_item", true);
      if (const auto* gem = cfgRow<ItemCfg>(static_cast<int>(gemId_)))
        layout_.setImage("btn_item", "res/" + gem->getIcon());
      layout_.setText("prop_desc", getGemInfo(gemId_));
      // Removes the picture of the hole's type, which the frame would otherwise keep from the time
      // when the hole was open.
      if (auto* frame = layout_.find<ArtFontBtn>("btn_frame")) frame->setUpIconSource({});
      break;
    case State::Open:
      layout_.setShown("box_open", true);
      if (auto* frame = layout_.find<ArtFontBtn>("btn_frame")) frame->setUpIconSource(getTypeFile(type_));
      // The arrow appears only if a gem is found for this type of hole.
      layout_.setShown("prop_arrow", equipRules().getTopGem(type_) != nullptr);
      layout_.setText("prop_desc", getSlotInfo(type_));
      break;
    case State::Closed:
      layout_.setShown("box_noopen", true);
      layout_.setText("prop_desc", getSlotOpenInfo(slot_));
      break;
  }
}

// gemId_ is either a gem's cid or one of two marks, for an empty and for a locked hole. A piece
// that is gone reads as locked, so the empty branch can use the pointer without another check. The
// type is renewed only for an empty hole.
void EquipInsetProp::parseSlot() {
  const EquipmentItemVO* piece = bag().getEquipment(entityId_);
  gemId_ = piece ? equipRules().getGemId(*piece, slot_) : kGemHoleLocked;
  if (gemId_ == kGemHoleEmpty) {
    state_ = State::Open;
    setType(equipRules().getGemType(*piece, slot_));
  } else {
    state_ = gemId_ == kGemHoleLocked ? State::Closed : State::Gem;
  }
}

std::string EquipInsetProp::getGemInfo(uint32_t gemCid) { return forge::gemLine(gemCid); }

// A type without a config row falls back to white and an empty description, so the text can still
// be formatted.
std::string EquipInsetProp::getSlotInfo(int gemType) {
  const auto* slot = cfgRow<ItemSlotCfg>(gemType);
  return formatText(forge::text("inset", "slotInfo_1"), slot ? slot->getColour() : std::string("#ffffff"),
                    slot ? slot->getDesc() : std::string());
}

std::string EquipInsetProp::getSlotOpenInfo(uint32_t slot) {
  return "<font color='#ff0000' >" + forge::gemHoleCondition(slot) + "</font>";
}

std::string EquipInsetProp::getTypeFile(int gemType) { return forge::gemTypePicture(gemType); }

void EquipInsetProp::openPicker() const {
  // With no gem of the type, a toast replaces a picker that would have nothing to show.
  if (equipRules().getGemList(type_).empty()) return forge::toast("inset", "noGemTips");
  if (auto* picker = EquipGemList::create(static_cast<unsigned>(type_), slot_, entityId_)) picker->show();
}

void EquipInsetProp::openDetail() const {
  if (auto* detail = ForgeGemUsePanel::create(entityId_, gemId_, slot_)) detail->show();
}

// The row keeps its old look until the delay has passed, so the new gem appears together with its
// flash. A second order before then replaces the first through the shared key.
void EquipInsetProp::updateInfoDelay(uint64_t entityId, uint32_t slot, float delay) {
  unschedule(kEffectKey);
  scheduleOnce(kEffectKey, delay, [this, entityId, slot](float) {
    load(entityId, slot);
    playAnimature();
  });
}

void EquipInsetProp::playAnimature() {
  runAction(act::sequence(
      act::call([this] { forge::replay(layout_.find<Armature>("arma_inset"), "GemInset"); }), act::delay(kFlashDelay),
      act::call([this] { forge::replay(layout_.find<Armature>("prop_anim"), "ExtraValueChange"); })));
}

}  // namespace velmora
