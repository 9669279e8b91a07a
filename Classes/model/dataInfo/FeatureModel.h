#pragma once

#include <memory>

namespace velmora {

/// What the feature models share. They are plain objects that the data manager owns, used on the main thread only.
/// Successful replies reach them through their parse, process and sync operations.
template <class Model>
class FeatureModel {
 public:
  static std::unique_ptr<Model> create() {
    auto model = std::make_unique<Model>();
    model->init();
    return model;
  }

  /// Models that have flags to reset hide this.
  bool init() { return true; }
};

}  // namespace velmora
