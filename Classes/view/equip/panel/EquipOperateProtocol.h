#pragma once

#include <cstdint>

#include "Classes/view/common/DataNode.h"

namespace velmora {

class EquipLeft;

/// Base of the workshop's operation tabs. A tab is given only the entity id of the item to show, and the dress-slot
/// block that it refreshes after a successful operation. It keeps listening to the server while hidden.
///
/// A tab's `create` runs `init`, which builds its layout, wires its buttons and declares its replies.
class EquipOperateProtocol : public DataNode {
 public:
  /// 0 shows the tab's empty look.
  virtual void load(uint64_t entityId) = 0;
  /// The workshop sets it after the first `load`; it may stay null.
  virtual void setLeftBlock(EquipLeft* left) { left_ = left; }

 protected:
  EquipLeft* getLeftBlock() const { return left_; }
  /// Redraws the block, if there is one: the hero's power and the six slots.
  void freshLeft() const;
  /// Counts the hero's power up to what it is now, if there is a block.
  void changeLeftPower() const;

 private:
  EquipLeft* left_ = nullptr;  ///< the workshop's, which outlives its tabs
};

}  // namespace velmora
