#pragma once

#include "engine/scene/Scene.h"

namespace velmora {

/// A root scene with nothing in it but one empty node.
class BlankScene : public engine::Scene {
 public:
  static BlankScene* create() { return engine::make<BlankScene>(); }

  bool init() override {
    addChild(Node::create());
    return Scene::init();
  }
};

}  // namespace velmora
