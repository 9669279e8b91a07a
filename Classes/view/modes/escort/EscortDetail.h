#pragma once

#include <array>

#include "Classes/view/common/DataLayer.h"

namespace velmora {

/// The player's own ship on its way: it crosses the sea in step with the voyage's progress, shows its kind, its
/// level, the robberies it can still suffer and the time left, and leads to the records of robberies.
class EscortDetail : public DataLayer {
 public:
  static EscortDetail* create() { return engine::make<EscortDetail>(); }
  bool init() override;

  /// Builds the ship anew and restarts the countdown and the voyage.
  void showAll();
  void onCrossDay() { showAll(); }

  void onEnter() override;

  /// Where the ship is at the start and at the end of its voyage.
  static inline const std::array<Vec2, 2> m_posList{Vec2{150, 390}, Vec2{824, 30}};

 private:
  void updateCountDown();
  void updateShip();

  lumo::Widget* shipCell_ = nullptr;
};

}  // namespace velmora
