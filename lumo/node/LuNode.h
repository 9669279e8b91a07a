#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "lumo/node/LayoutOwner.h"

namespace lumo {

/// A node that shows a layout file and takes its size. Its anchor is its centre.
class LuNode : public engine::Node, public LayoutOwner {
 public:
  static LuNode* create() { return engine::make<LuNode>(); }
  static LuNode* create(const std::string& name) { return engine::makeWith<LuNode>(&LuNode::initWithLxml, name); }
  LuNode() : LayoutOwner(static_cast<engine::Node&>(*this)) {}

  bool init() override;
  /// False when the layout cannot be read.
  virtual bool initWithLxml(const std::string& name);
};

}  // namespace lumo
