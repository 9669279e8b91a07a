#pragma once

#include <cstdint>

#include "Classes/view/common/DataNode.h"

namespace velmora {

class EquipLeft;
class EquipmentItemVO;
class TreasureItemVO;

/// Base of the workshop's operation tabs. A tab is given only the entity id of the item to show, and the dress-slot
/// block that it refreshes after a successful operation. It keeps listening to the server while hidden. It keeps the
/// id, not the item, which a bag update would free.
///
/// A tab's `create` runs `init`, which builds its layout, wires its buttons and declares its replies.
class EquipOperateProtocol : public DataNode {
 public:
  /// 0 shows the tab's empty look.
  virtual void load(uint64_t entityId) = 0;
  /// The workshop sets it after the first `load`; it may stay null.
  virtual void setLeftBlock(EquipLeft* left) { left_ = left; }

 protected:
  /// The item shown; 0 for none.
  uint64_t entityId() const { return entityId_; }
  void setEntityId(uint64_t entityId) { entityId_ = entityId; }
  /// The item shown as a piece of equipment, or as a treasure; null when none is shown, or once the player no longer
  /// has it.
  EquipmentItemVO* item() const;
  TreasureItemVO* treasure() const;

  EquipLeft* getLeftBlock() const { return left_; }
  /// Redraws the block, if there is one: the hero's power and the six slots.
  void freshLeft() const;
  /// Counts the hero's power up to what it is now, if there is a block.
  void changeLeftPower() const;

 private:
  uint64_t entityId_ = 0;
  EquipLeft* left_ = nullptr;  ///< the workshop's, which outlives its tabs
};

}  // namespace velmora
