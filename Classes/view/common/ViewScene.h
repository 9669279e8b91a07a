#pragma once

#include "Classes/view/common/DataLayer.h"
#include "Classes/view/common/WindowFit.h"
#include "Classes/view/common/screen/ShownCover.h"

namespace velmora {

/// Base of every scene. The view manager shows it and calls its hooks.
class ViewScene : public DataLayer {
 public:
  static ViewScene* create() { return engine::make<ViewScene>(); }
  static ViewScene* create(const std::string& name) {
    return engine::makeWith<ViewScene>(&ViewScene::initWithLxml, name);
  }

  /// The scene has been shown, or its last panel has closed.
  virtual void onFocus() {}
  /// A panel has opened over it, or the app has gone to the background.
  virtual void onBlur() {}
  /// The server's day has changed.
  virtual void onCrossDay() {}
  /// The design size has changed from `before`, or what the window shows of it, as a resized window changes them:
  /// the scene is laid out for its new size (`WindowFit`). A scene that places much by hand adds its own steps.
  virtual void onWindowResized(Size before) { windowFit_.refit(*this, before); }
  /// Its backdrops go on to the edges of what the window shows, however far beyond the design they lie.
  void onEnter() override {
    DataLayer::onEnter();
    extendBackdropsToShown(*this);
  }

 private:
  WindowFit windowFit_;
};

}  // namespace velmora
