#pragma once

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace lumo {

/// The quick change of scale with which buttons and cells answer a press. It replaces the one running under `tag`.
inline void runPressScale(engine::Node& node, float scale, int tag) {
  constexpr float kDuration = 0.06f;
  engine::Action* action = engine::act::scaleTo(kDuration, scale);
  action->setTag(tag);
  node.stopAllActionsByTag(tag);
  node.runAction(action);
}

}  // namespace lumo
