#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace velmora {

class Armature;

/// The flash on a fighter struck by a pursuit; hides itself when it is over.
class BeenAtkWithPursueAnim : public engine::Node {
 public:
  static BeenAtkWithPursueAnim* create() { return engine::make<BeenAtkWithPursueAnim>(); }

  bool init() override;
  void play();
  void handlerArmature(Armature* armature, engine::MovementEventType event, const std::string& movement);

 private:
  Armature* armature_ = nullptr;
};

}  // namespace velmora
