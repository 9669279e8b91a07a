#pragma once

#include "Classes/view/equip/compound/CompoundPopup.h"

namespace velmora {

/// Joins fragments into the whole item. It opens with a map of "entityID", the stack of fragments.
class TreasureCompound : public CompoundPopup {
 public:
  static TreasureCompound* create(const Value& argument) { return engine::make<TreasureCompound>(argument); }
  using CompoundPopup::init;
  bool init(const Value& argument);

 private:
  void showCoinShortage() const override;
  void send(uint64_t entityId, rules::CompoundOperate operate) const override;
};

}  // namespace velmora
