#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "Classes/battle/BattleTypes.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace engine {
class ColorLayer;
}

namespace velmora {

class Armature;

/// The full-screen announcement of a pursuit chain: the screen dims, a banner plays near the top, and one card a
/// pursuer slides in from the right, one after another, and out to the left.
class PursueAtkAnim : public engine::Node {
 public:
  static PursueAtkAnim* create() { return engine::make<PursueAtkAnim>(); }
  ~PursueAtkAnim() override;

  bool init() override;
  /// The pursuers' configuration ids, front to back.
  void play(const std::vector<uint32_t>& cids, EnumRoleType type, float delay);
  void handlerArmature(Armature* banner, engine::MovementEventType event, const std::string& movement);
  void handlerComplete();

  engine::Node* getContainer() const { return container_; }
  engine::ColorLayer* getBackground() const { return background_; }

 private:
  engine::ColorLayer* background_ = nullptr;
  engine::Node* container_ = nullptr;
  bool holdsFiles_ = false;
};

}  // namespace velmora
