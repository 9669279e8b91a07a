/*
 * Gives a node its middle anchor before showLayout fills it; a failed init skips the layout.
 */
#include "lumo/node/LuNode.h"

namespace lumo {

bool LuNode::init() {
  if (!Node::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);
  return true;
}

bool LuNode::initWithLxml(const std::string& name) { return LuNode::init() && showLayout(name); }

}  // namespace lumo
