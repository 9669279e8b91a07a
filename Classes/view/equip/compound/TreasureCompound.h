#pragma once

#include "Classes/view/equip/compound/CompoundPopup.h"

namespace velmora {

/// Joins fragments into the whole item: the stack of fragments `entityId`.
class TreasureCompound : public CompoundPopup {
 public:
  static TreasureCompound* create(uint64_t entityId) { return engine::make<TreasureCompound>(entityId); }
  using CompoundPopup::init;
  bool init(uint64_t entityId);

 private:
  void showCoinShortage() const override;
  void send(uint64_t entityId, rules::CompoundOperate operate) const override;
};

}  // namespace velmora
