#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace velmora {

class Armature;

/// The impact under a fighter knocked to the ground ("Layground") or thrown against the wall ("HitWall").
class GroundDashAnim : public engine::Node {
 public:
  static GroundDashAnim* create() { return engine::make<GroundDashAnim>(); }

  bool init() override;
  void play(const std::string& movement);
  void handlerArmature(Armature* armature, engine::MovementEventType event, const std::string& movement);

 private:
  Armature* armature_ = nullptr;
};

}  // namespace velmora
