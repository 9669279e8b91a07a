#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node of the window's size whose position places its lower-left corner; it scales and turns about its middle.
class Layer : public Node {
 public:
  static Layer* create() { return make<Layer>(); }
  Layer();
};

}  // namespace engine
