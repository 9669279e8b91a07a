#pragma once

#include <string>

#include "Classes/view/common/Layout.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/devscenes/LayoutViewer.h"

namespace velmora {

/// A development scene that shows any typed layout on white, with pixel rulers along the bottom and right edges. Its
/// small control panel can be dragged and slid away; the name last shown is remembered.
class UITest : public ViewScene {
 public:
  static constexpr const char* kCachedFile = "cached_uitest_file";
  static constexpr int kSlideTag = 1001;
  static constexpr float kSlide = 290;

  static UITest* create() { return engine::make<UITest>(); }
  bool init() override;
  /// The rulers run along the window's edges, as many marks as it has room for: they are drawn again for its new size.
  void onWindowResized(Size before) override;

  lumo::Widget* getPanel() const { return controls_.getRoot(); }
  Node* getLayoutNode() const { return layoutNode_; }
  Node* getGuides() const { return guides_; }

 private:
  void handBtn(const std::string& id);
  void slide(float distance, const char* shows, const char* hides);
  void addRulers(Size window);

  Layout controls_;
  LayoutViewer viewer_;
  WeakHandle<Node> layoutNode_;
  WeakHandle<Node> guides_;
};

}  // namespace velmora
