#pragma once

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"
#include "lumo/node/LuLayer.h"

namespace velmora {

/// A layer that shows a layout and can listen to the server.
class DataLayer : public Replying<WithLayout<lumo::LuLayer>> {
 public:
  static DataLayer* create() { return engine::make<DataLayer>(); }
  static DataLayer* createWithLxml(const std::string& name) {
    return engine::makeWith<DataLayer>(&DataLayer::initWithLxml, name);
  }
};

}  // namespace velmora
