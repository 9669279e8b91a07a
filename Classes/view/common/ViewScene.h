#pragma once

#include <vector>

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
    onIt_ = childrenNow();
  }
  /// So do those of what a scene lays on itself later, such as a battle's loading screen, its field and its result,
  /// from the first frame that shows them: the scene looks again whenever what lies on it has changed.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override {
    if (isRunning() && !stillOnIt()) {
      extendBackdropsToShown(*this);
      onIt_ = childrenNow();
    }
    DataLayer::visit(renderer, parent);
  }

 private:
  std::vector<const Node*> childrenNow() {
    std::vector<const Node*> children;
    children.reserve(getChildrenCount());
    forEachChild([&children](const Node* child) { children.push_back(child); });
    return children;
  }
  /// Whether what lies on the scene is what lay on it then, in the same order.
  bool stillOnIt() {
    size_t at = 0;
    bool same = getChildrenCount() == onIt_.size();
    if (same) forEachChild([&](const Node* child) { same = same && onIt_[at++] == child; });
    return same;
  }

  WindowFit windowFit_;
  /// What lay on the scene when its backdrops were last extended.
  std::vector<const Node*> onIt_;
};

}  // namespace velmora
