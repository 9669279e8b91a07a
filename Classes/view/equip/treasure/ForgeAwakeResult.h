#pragma once

#include <cstdint>

#include "Classes/view/common/reward/CommonResult.h"

namespace velmora {

/// The awakening that a treasure has just gained: its stars before and after, and both lists of attributes, with a
/// flash on the entry that the step unlocked.
class ForgeAwakeResult : public CommonResult {
 public:
  static ForgeAwakeResult* create(uint64_t entityId) { return engine::make<ForgeAwakeResult>(entityId); }
  using CommonResult::init;
  bool init(uint64_t entityId);

 protected:
  void showData(lumo::Box* box) override;

 private:
  uint64_t entityId_ = 0;  ///< not the treasure: a full bag update replaces it
};

}  // namespace velmora
