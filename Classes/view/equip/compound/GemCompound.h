#pragma once

#include "Classes/view/equip/compound/CompoundPopup.h"

namespace velmora {

/// Merges gems of the bag into those of the next level: the stack `entityId` of the gem `gemId`.
class GemCompound : public CompoundPopup {
 public:
  static GemCompound* create(uint64_t entityId, uint32_t gemId) { return engine::make<GemCompound>(entityId, gemId); }
  using CompoundPopup::init;
  bool init(uint64_t entityId, uint32_t gemId);

 private:
  void showCoinShortage() const override;
  void send(uint64_t entityId, rules::CompoundOperate operate) const override;
};

}  // namespace velmora
