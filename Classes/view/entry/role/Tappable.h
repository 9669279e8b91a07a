#pragma once

#include <functional>
#include <utility>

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
  bool isTouchEnabled() const { return touchEnabled_; }
  /// Whether a world point lies on the figure, and inside the scroll view around it.
  bool hitTest(Vec2 worldPoint) const;
  /// A touch at a world point for which this says true is left to what lies beneath, as a figure that stands over
  /// another whose touch matters more leaves it that touch.
  void setGivesWay(std::function<bool(Vec2 worldPoint)> givesWay) { givesWay_ = std::move(givesWay); }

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
  /// Where the figure stood, in its parent's space, as long ago as a player takes to aim at what he sees; a
  /// figure on the move also takes a touch on the way it has just come. Its present position by default.
  virtual Vec2 getRecentPosition() const;

 private:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) const;
  void onTouchEnded(engine::Touch* touch, engine::Event* event);

  Node& node_;
  bool touchEnabled_ = false;
  std::function<bool(Vec2)> givesWay_;
};

}  // namespace velmora
