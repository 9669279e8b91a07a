#include "Classes/view/equip/panel/EquipOperateProtocol.h"

#include "Classes/view/equip/panel/EquipLeft.h"

namespace velmora {

void EquipOperateProtocol::freshLeft() const {
  if (left_) left_->fresh();
}

void EquipOperateProtocol::changeLeftPower() const {
  if (left_) left_->changePower();
}

}  // namespace velmora
