#pragma once

#include "Classes/base/Actions.h"
#include "engine/scene/Node.h"

namespace velmora {

/// Shows a "tap to go on" mark and lets it dip and rise for ever.
inline void startBobbing(engine::Node& mark) {
  mark.setVisible(true);
  mark.runAction(act::repeatForever(
      act::sequence(act::sineIn(act::moveBy(0.4f, {0, -10})), act::sineOut(act::moveBy(0.8f, {0, 10})))));
}

}  // namespace velmora
