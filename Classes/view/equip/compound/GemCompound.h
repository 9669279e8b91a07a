#pragma once

#include "Classes/view/equip/compound/CompoundPopup.h"

namespace velmora {

/// Merges gems of the bag into those of the next level. It opens with a map of "entityID" and "gemBaseID".
class GemCompound : public CompoundPopup {
 public:
  static GemCompound* create(const Value& argument) { return engine::make<GemCompound>(argument); }
  using CompoundPopup::init;
  bool init(const Value& argument);

 private:
  void showCoinShortage() const override;
  void send(uint64_t entityId, rules::CompoundOperate operate) const override;
};

}  // namespace velmora
