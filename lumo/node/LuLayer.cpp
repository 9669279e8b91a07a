/*
 * Gives a layer its middle anchor before showLayout fills it; a failed init skips the layout.
 */
#include "lumo/node/LuLayer.h"

namespace lumo {

bool LuLayer::init() {
  if (!Layer::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);
  return true;
}

bool LuLayer::initWithLxml(const std::string& name) { return LuLayer::init() && showLayout(name); }

}  // namespace lumo
