#pragma once

#include "Classes/app/EngineTypes.h"
#include "lumo/core/Forward.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace velmora {

/// Lets a figure, which is no widget, be tapped among widgets: it respects their state and their scroll views.
class Tappable {
 public:
  /// Replaces every listener of the node.
  void setTouchEnabled(bool enabled, bool swallow);
  /// Whether a world point lies on the figure, and inside the scroll view around it.
  bool hitTest(Vec2 worldPoint) const;

  // Each looks at the node and at all its ancestors. Null counts as visible and enabled.
  static bool isAncestorsVisible(const Node* node);
  static bool isAncestorsEnabled(const Node* node);
  /// The nearest scroll view goes to `scrollView`.
  static bool hasAncestorsSVParent(const Node* node, lumo::Widget** scrollView = nullptr);

 protected:
  explicit Tappable(Node& node) : node_(node) {}
  ~Tappable() = default;

  /// A touch has ended, or been cancelled, over the figure.
  virtual void onClick() = 0;

 private:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) const;
  void onTouchEnded(engine::Touch* touch, engine::Event* event);

  Node& node_;
};

}  // namespace velmora
