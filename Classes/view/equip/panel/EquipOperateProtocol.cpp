/*
 * Looks the shown item up in the bag by its id on every call, and passes redraw requests on to the
 * dress-slot block when one is set.
 */
#include "Classes/view/equip/panel/EquipOperateProtocol.h"

#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/equip/panel/EquipLeft.h"

namespace velmora {

EquipmentItemVO* EquipOperateProtocol::item() const { return entityId_ ? bag().getEquipment(entityId_) : nullptr; }

TreasureItemVO* EquipOperateProtocol::treasure() const { return entityId_ ? bag().getTreasure(entityId_) : nullptr; }

void EquipOperateProtocol::freshLeft() const {
  if (left_) left_->fresh();
}

void EquipOperateProtocol::changeLeftPower() const {
  if (left_) left_->changePower();
}

}  // namespace velmora
