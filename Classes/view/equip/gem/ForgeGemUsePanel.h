#pragma once

#include <cstdint>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The detail of a gem in a hole: the gem, how many the bag holds and what it does, with the buttons that pick it off
/// (for gold) and that open its merge.
class ForgeGemUsePanel : public ViewPanel {
 public:
  static ForgeGemUsePanel* create(uint64_t entityId, uint32_t gemId, uint32_t slot) {
    return engine::make<ForgeGemUsePanel>(entityId, gemId, slot);
  }
  using ViewPanel::init;
  bool init(uint64_t entityId, uint32_t gemId, uint32_t slot);

 private:
  void onMergeClicked();
  void onDropClicked();

  uint64_t entityId_ = 0;
  uint32_t gemId_ = 0;
  uint32_t slot_ = 0;
};

}  // namespace velmora
