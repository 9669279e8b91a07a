#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "lumo/node/LayoutOwner.h"

namespace lumo {

/// A layer that shows a layout file and takes its size. Its anchor is its centre.
class LuLayer : public engine::Layer, public LayoutOwner {
 public:
  static LuLayer* create() { return engine::make<LuLayer>(); }
  static LuLayer* create(const std::string& name) { return engine::makeWith<LuLayer>(&LuLayer::initWithLxml, name); }
  LuLayer() : LayoutOwner(static_cast<engine::Node&>(*this)) {}

  bool init() override;
  /// False when the layout cannot be read.
  virtual bool initWithLxml(const std::string& name);
};

}  // namespace lumo
