/*
 * Finds the recipe for a stack of fragments through the item id of the stack, then leaves the
 * checks and the display to CompoundPopup.
 */
#include "Classes/view/equip/compound/TreasureCompound.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {

bool TreasureCompound::init(uint64_t entityId) {
  const BaseItemVO* fragments = bag().getItemForEntityID(entityId);
  // The stack may be gone from the bag, and without it the recipe cannot be looked up.
  if (!fragments) return false;
  const auto* row = cfgRow<ItemEquipmentpiecesCfg>(static_cast<int>(fragments->getCid()));
  // An item without a row in the pieces table is no fragment and opens no popup.
  if (!row) return false;
  return initCompound(entityId,
                      {.source = static_cast<int>(fragments->getCid()),
                       .result = row->getEquipid(),
                       .count = row->getCount(),
                       .price = row->getPrice()},
                      eMessageItem_CompoundEquip_C);
}

void TreasureCompound::showCoinShortage() const {
  // Missing coins lead to a brief notice here, where the gem popup calls showCoinsShort().
  ToastView::Toast(Lang::get("view", "bag", "gem_compound", "gameCoinUnEnough"));
}

void TreasureCompound::send(uint64_t entityId, rules::CompoundOperate operate) const {
  requests::compoundEquipment(entityId, static_cast<uint32_t>(operate));
}

}  // namespace velmora
