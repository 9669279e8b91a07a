#pragma once

#include <array>

#include "Classes/view/common/BasePanel.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// The sea as a robber sees it: the ships that scouting found, each sailing its own lane to the point that its voyage
/// has reached, for as long as they stay in sight; the price of scouting again and the robberies left. A ship opens
/// its owner's formation.
class EscortDetect : public BasePanel {
 public:
  static EscortDetect* create() { return engine::make<EscortDetect>(); }
  bool init() override;

  void showAll();
  /// The start and the end of the lane of a ship by its place in the list.
  static std::array<Vec2, 2> calPos(int index);

  void onEnter() override;
  void onCrossDay() override { showAll(); }
  /// The touch of a ship, whose tag is its place in the list: a click opens its owner's formation.
  static void handlerShip(lumo::Widget* ship, lumo::TouchType type);

  /// The line on which the ships start, and the line on which they arrive, in the coordinates of the ships' box.
  static inline const std::array<Vec2, 4> m_posList{Vec2{56, 200}, Vec2{170, 480}, Vec2{762, 5}, Vec2{882, 188}};

 private:
  void updateCountDown();
  void updateShip();

  Layout layout_;
  std::vector<Handle<lumo::Widget>> cells_;
};

}  // namespace velmora
