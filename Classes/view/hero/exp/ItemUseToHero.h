#pragma once

#include <cstdint>

#include "Classes/view/common/RightClosePanel.h"
#include "Classes/view/hero/exp/FeedAllowance.h"

namespace velmora {

/// The popup that uses one experience item of the bag on any of the heroes, up to the count that the stack had when
/// it opened. Opened by type, its argument is {"entityID": the stack's entity id in decimal}.
class ItemUseToHero : public RightClosePanel {
 public:
  /// On the stack of that entity id.
  static ItemUseToHero* create(uint64_t entityId) { return engine::make<ItemUseToHero>(entityId); }

  using RightClosePanel::init;
  bool init(uint64_t entityId);

  /// Grants one unit.
  bool isCanUse(uint32_t heroId, uint32_t& uses);
  /// Fills the rows again, and takes the stack's count anew.
  void load();

 private:
  uint64_t entityId_ = 0;
  FeedAllowance allowance_;
};

}  // namespace velmora
