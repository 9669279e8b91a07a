#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The root of the tree that the director runs.
class Scene : public Layer {
 public:
  static Scene* create() { return make<Scene>(); }
};

}  // namespace engine
