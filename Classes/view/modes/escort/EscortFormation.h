#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// A ship found at sea: its owner, his heroes and what a robbery takes; its button starts the rob battle. Opened on
/// the ship's place in the scouted list ({"index": n}).
class EscortFormation : public ViewPanel {
 public:
  static EscortFormation* create(const Value& value) { return engine::make<EscortFormation>(value); }
  using ViewPanel::init;
  bool init(const Value& value);

  void onEnter() override;

 private:
  void updateUICommon();
  void updateUIEffect();
  void handlerDetach();

  Value value_;
  int index_ = -1;
  uint64_t ownerId_ = 0;
  std::string ownerName_;
};

}  // namespace velmora
