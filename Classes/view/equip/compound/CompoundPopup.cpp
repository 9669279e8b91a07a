/*
 * Drives a popup that turns a counted source item and coins into a result item. A derived class
 * supplies the recipe, the reply to wait for, the request to send and the notice for missing
 * coins. A button press checks items and coins, then sends; the reply redraws the counts from the
 * bag and plays the merge effect. Nothing is deducted here.
 */
#include "Classes/view/equip/compound/CompoundPopup.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/CommData.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"

namespace velmora {

bool CompoundPopup::initCompound(uint64_t entityId, const Recipe& recipe, MsgID request) {
  if (!initFramed("gem/gem_compound.xml")) return false;
  // The recipe must be stored before updateData() below, which reads it for every widget.
  entityId_ = entityId;
  recipe_ = recipe;
  onReply(request, [this](CommData&) { compoundSucess(); });
  onClick("btn_compound", [this] { handlerFunc(rules::CompoundOperate::Once); });
  onClick("btn_compound_all", [this] { handlerFunc(rules::CompoundOperate::All); });
  updateData();
  return true;
}

uint32_t CompoundPopup::hasNum() const { return bag().getItemNum(static_cast<uint32_t>(recipe_.source)); }

std::string CompoundPopup::needNum() const { return std::to_string(hasNum()) + "/" + std::to_string(recipe_.count); }

// Compares uint32_t with int by value; a plain >= would turn a negative count into a huge unsigned
// one.
bool CompoundPopup::needNumEnough() const { return std::cmp_greater_equal(hasNum(), recipe_.count); }

bool CompoundPopup::gameCoinEnough(int coins) {
  // A price of 0 or less is free, and testing it first keeps a negative one from the unsigned
  // cast.
  return coins <= 0 || player().getGameCoin() >= static_cast<uint32_t>(coins);
}

void CompoundPopup::updateData() {
  for (const char* id : {"item_icon", "item_next_icon"}) {
    if (auto* icon = find<ItemIcon>(id))
      icon->setCid(std::string_view(id) == "item_icon" ? recipe_.source : recipe_.result);
  }
  if (auto* name = find<ItemLabel>("item_label")) name->setCid(static_cast<uint32_t>(recipe_.source));
  if (auto* name = find<ItemLabel>("item_next_label")) name->setCid(static_cast<uint32_t>(recipe_.result));
  setText("has_num", hasNum());
  // With 7 held and 5 needed this reads "7/5".
  setText("need_num", needNum());
  setTextColor("need_num", getColorWithBool(needNumEnough()));
  setText("price", recipe_.price);
  setTextColor("price", getColorWithBool(gameCoinEnough(recipe_.price)));
}

// Both operations pass the same checks, which cover a single compound: 7 held at 3 each lets All
// through without working out here that it could run twice.
void CompoundPopup::handlerFunc(rules::CompoundOperate operate) {
  if (!needNumEnough()) return ToastView::Toast(Lang::get("view", "bag", "gem_compound", "gemNumUnEnough"));
  if (!gameCoinEnough(recipe_.price)) return showCoinShortage();
  // The stack that opened the popup may be used up by now; another of the same item serves as well.
  const BaseItemVO* stack = bag().getItemForEntityID(entityId_);
  if (!stack) stack = bag().getItemForCID(static_cast<uint32_t>(recipe_.source));
  // With no stack left nothing is sent.
  if (stack) send(stack->getEntityID(), operate);
}

void CompoundPopup::compoundSucess() {
  updateData();
  if (auto* effect = find<Armature>("merge_anim")) {
    effect->setVisible(true);
    effect->play("GemMerge");
  }
}

}  // namespace velmora
