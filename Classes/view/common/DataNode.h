#pragma once

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// A part of a screen that shows a layout and can listen to the server.
class DataNode : public Replying<ViewNode> {
 public:
  static DataNode* create() { return engine::make<DataNode>(); }
  static DataNode* createWithLxml(const std::string& name) {
    return engine::makeWith<DataNode>(&DataNode::initWithLxml, name);
  }
};

}  // namespace velmora
