#pragma once

#include <memory>
#include <string>

#include "Classes/view/common/Layout.h"

namespace velmora {

/// The card that the cells of one kind show while the finger rests on one of them. They share a single card: it is
/// read when a cell first needs it, lives while any cell that has shown it does, and leaves the scene with the last.
///
///     static inline std::weak_ptr<Layout> sharedTips_;
///     SharedTips tips_{sharedTips_, "hero/hero_skill_tips.xml"};
class SharedTips {
 public:
  SharedTips(std::weak_ptr<Layout>& shared, std::string layout) : shared_(shared), layout_(std::move(layout)) {}
  SharedTips(const SharedTips&) = delete;
  SharedTips& operator=(const SharedTips&) = delete;
  ~SharedTips();

  /// The card, read on first use; its root is null when the layout cannot be read.
  Layout& hold();
  /// Stands the card at the position on the running scene, above everything else.
  void show(Vec2 position);
  /// Takes the card off the scene, if this cell has shown it.
  void hide();

 private:
  std::weak_ptr<Layout>& shared_;
  std::string layout_;
  std::shared_ptr<Layout> held_;
};

/// The node's rectangle in world coordinates, for a node that stands on its middle.
Rect worldRectOf(const engine::Node& node);

}  // namespace velmora
