#pragma once

#include "Classes/app/EngineTypes.h"
#include "Classes/battle/BattleTypes.h"
#include "engine/scene/Node.h"

namespace velmora {

/// Spawns the damage numbers over a fighter: each flies off in an arc away from the middle of the field and vanishes
/// after half a second. Any number may be in flight at once. The scatter is not the battle's random streams.
class DamageBubble : public engine::Node {
 public:
  static DamageBubble* create(BattleSide side);

  using Node::init;
  bool init(BattleSide side);
  /// A critical hit puts the crit picture before the number.
  void bubble(int value, bool crit);
  /// Keeps the numbers in flight inside the window as they are drawn: an arc near its edge is drawn narrower, and a
  /// number whose fighter carries it towards the edge, or above the top, stops there.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

 private:
  BattleSide side_ = BattleSide::Own;
};

}  // namespace velmora
