/*
 * Sets a layer up from the window size that the Director reports at construction.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer::Layer() {
  Node::setContentSize(Director::getInstance().getWinSize());
  Node::setAnchorPoint(kAnchorMiddle);
  Node::ignoreAnchorPointForPosition(true);
}

}  // namespace engine
