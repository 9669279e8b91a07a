#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// A ship found at sea: its owner, his heroes and what a robbery takes; its button starts the rob battle. Opened on
/// the ship's place in the scouted list, `views.open<EscortFormation>(index)`; by type, a map {"index": n}.
class EscortFormation : public ViewPanel {
 public:
  static EscortFormation* create(int index) { return engine::make<EscortFormation>(index); }
  using ViewPanel::init;
  bool init(int index);

  void onEnter() override;

 private:
  void updateUICommon();
  void updateUIEffect();
  void handlerDetach();

  int index_ = -1;
  uint64_t ownerId_ = 0;
  std::string ownerName_;
};

}  // namespace velmora
