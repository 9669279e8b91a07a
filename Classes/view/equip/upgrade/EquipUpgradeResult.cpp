/*
 * Shows the old and new item side by side and lets each attribute line change from its old value
 * to its new one, one after another. init() builds the frame and the layout, load() fills in both
 * items and the OK button, and updateProp() adds the lines and queues their changes as one action
 * sequence. showData() puts the layout into the box that the base class hands over. The old values
 * are worked out from config, because the piece in the bag already has its new quality.
 */
#include "Classes/view/equip/upgrade/EquipUpgradeResult.h"

#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

constexpr float kContentHeight = 322;
constexpr float kButtonWait = 1.0f;
// The first line changes after 0.5 seconds and each further one 0.2 later: 0.5, 0.7, 0.9 and so
// on.
constexpr float kFirstRow = 0.5f;
constexpr float kRowStep = 0.2f;
// Same id scheme as in EquipUpgrade.cpp, series * 100 + quality; the two strides must stay equal,
// or the tab and this popup would read different attribute rows.
constexpr int kQualityStride = 100;

}  // namespace

bool EquipUpgradeResult::init() {
  if (!CommonResult::init("equip/result_title.png", kContentHeight, kButtonWait, ExitType::Button, 0, true)) {
    return false;
  }
  layout_ = Layout("equipment/equip_upgrade_result.xml");
  return layout_.getRoot() != nullptr;
}

void EquipUpgradeResult::load(uint64_t entityId, const Data& from, const Data& to, std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  entityId_ = entityId;
  from_ = from;
  to_ = to;
  if (auto* icon = layout_.find<ItemIcon>("item_icon_form")) icon->setCid(static_cast<int>(from.cid));
  if (auto* name = layout_.find<ItemLabel>("item_label_from")) name->setCid(from.cid);
  if (auto* icon = layout_.find<ItemIcon>("item_icon_to")) icon->setCid(static_cast<int>(to.cid));
  if (auto* name = layout_.find<ItemLabel>("item_label_to")) name->setCid(to.cid);
  if (ArtFontBtn* ok = getPositiveButton()) {
    ok->setTouchCallfunc([this](lumo::Widget*, lumo::TouchType type) {
      // A second click while the popup is closing is ignored, so the callback is not run twice.
      if (type != lumo::TouchType::Click || isHiding()) return;
      // Copied to the stack first, because hide() may release the popup and onClose_ with it.
      std::function<void()> onClose = onClose_;
      hide();
      if (onClose) onClose();
    });
  }
  updateProp();
}

// Mirror of the tab's getAttribute(): here the piece is the later state and the earlier one is
// computed. A piece of quality 4 in series 12 reads row 12 * 100 + 4 - 1 = 1203. Below quality 2,
// or without an item row, the old values stay 0.
std::vector<EquipUpgradeResult::attributeEx> EquipUpgradeResult::getAttribute(const EquipmentItemVO& piece) const {
  AttributeVO::Dict after;
  piece.getAttribute().getValidDict(after);
  const uint32_t quality = piece.getQuality();
  AttributeVO::Dict before;
  int powerBefore = 0;
  const auto* row = cfgRow<ItemEquipmentCfg>(static_cast<int>(piece.getCid()));
  if (quality >= 2 && row) {
    const AttributeVO previous =
        AttributeVO::create(static_cast<uint32_t>(row->getSortid()) * kQualityStride + quality - 1, piece.getLevel());
    previous.getDict(before);
    // Extra and gem attributes count on both sides, so the difference in power comes from the
    // quality alone.
    AttributeVO total = previous;
    total += piece.getAttributeExtra();
    total += piece.getAttributeGem();
    powerBefore = total.calPower();
  }
  std::vector<attributeEx> rows{{AttributeLine::kPower, powerBefore, static_cast<int>(piece.getPower())}};
  for (const auto& [id, value] : after) rows.push_back({id, before.contains(id) ? before.at(id) : 0, value});
  return rows;
}

void EquipUpgradeResult::updateProp() {
  const EquipmentItemVO* piece = bag().getEquipment(entityId_);
  lumo::Widget* box = layout_.find("vbox_attr");
  if (!piece || !box) return;
  std::vector<engine::Action*> steps{act::delay(kFirstRow)};
  for (const attributeEx& line : getAttribute(*piece)) {
    Layout& row = rows_.emplace_back("equipment/equip_upgrade_result_prop.xml");
    // If a row's layout does not load, the remaining lines are left out, but the changes queued so
    // far still run.
    if (!row.getRoot()) break;
    row.setText("attr_name", forge::attrTitle(line.id));
    row.setText("attr_from", line.now);
    // The target column starts at the old value; the queued step below puts in the new one and
    // plays the flash.
    row.setText("attr_to", line.now);
    row.setShown("anim", false);
    box->addWidget(row.getRoot());
    auto* to = row.find<lumo::IntLabel>("attr_to");
    auto* flash = row.find<Armature>("anim");
    // The step captures the widgets, not the Layout: rows_ can reallocate as it grows, which would
    // leave a reference to an element dangling. The value is captured by copy because the list of
    // lines is gone when the step runs.
    steps.push_back(act::call([to, flash, after = line.next] {
      if (to) to->setNumber(after);
      if (flash) {
        flash->setVisible(true);
        flash->play("ValueChange");
      }
    }));
    steps.push_back(act::delay(kRowStep));
  }
  runAction(act::sequence(steps));
}

void EquipUpgradeResult::showData(lumo::Box* box) {
  lumo::Widget* root = layout_.getRoot();
  if (!root || !box) return;
  // Anchor in the middle and both positions at 50 percent centre the layout in the box, whatever
  // the size of either.
  root->ignoreAnchorPointForPosition(false);
  root->setAnchorPoint({0.5f, 0.5f});
  root->setPercentX(50);
  root->setPercentY(50);
  box->addWidget(root);
}

}  // namespace velmora
