#pragma once

#include <typeinfo>

#include "engine/scene/Layer.h"

namespace engine {

/// The root of the tree that the director runs.
class Scene : public Layer {
 public:
  bool drawsFromSettings() const override { return typeid(*this) == typeid(Scene); }
  static Scene* create() { return make<Scene>(); }
};

}  // namespace engine
