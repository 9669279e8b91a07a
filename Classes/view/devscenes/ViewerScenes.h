#pragma once

#include <string>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/devscenes/LayoutViewer.h"

namespace velmora {

/// Plays the gacha result effect 300 times, a new one every 1.4 s, with a counter. It asks the platform to check the
/// login as it opens, and takes no notice of the answer.
class TestScene : public ViewScene {
 public:
  static constexpr int kRuns = 300;
  static constexpr float kEvery = 1.4F;
  static TestScene* create() { return engine::make<TestScene>(); }
  bool init() override;
  int getTick() const { return tick_; }

 private:
  void handlerCallFunc(lumo::Widget* button);
  void tick();

  Layout layout_;
  int tick_ = 0;
};

/// Shows any layout whose name is typed into its field.
class TreasureTest : public ViewScene {
 public:
  static TreasureTest* create() { return engine::make<TreasureTest>(); }
  bool init() override;
  Node* getContainer() const { return container_; }

 private:
  void handBtn();

  Layout controls_;
  LayoutViewer viewer_;
  WeakHandle<Node> container_;
};

/// A dimmed star in the middle of the window, with the viewer of `TreasureTest` and no controls to feed it.
class HotpotTest : public ViewScene {
 public:
  static HotpotTest* create() { return engine::make<HotpotTest>(); }
  bool init() override;
  /// Shows the layout named in the controls' field when the widget is their "btn".
  void handBtn(const lumo::Widget* widget);

 private:
  Layout controls_;
  LayoutViewer viewer_;
  WeakHandle<Node> container_;
};

}  // namespace velmora
