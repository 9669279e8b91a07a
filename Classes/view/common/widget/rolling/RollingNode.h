#pragma once

#include <deque>
#include <functional>

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/Widget.h"

namespace engine {
class RectClip;
}

namespace velmora {

/// A clipped window that rolls the node in view out and the next one in, page by page.
class RollingNode : public lumo::Widget {
 public:
  /// The way that the content moves.
  enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

  /// The speed is in points a second.
  static RollingNode* create(Size size, Node* first, Direction direction, unsigned speed) {
    return engine::make<RollingNode>(size, first, direction, speed);
  }
  using Widget::init;
  bool init(Size size, Node* first, Direction direction, unsigned speed);

  void setSize(Size size);
  /// Fits the window to the size.
  void drawStencil();
  Size getCurrentSize() const { return getContentSize(); }
  /// At 0 a roll takes no time.
  void setSpeed(unsigned speed) { speed_ = speed; }
  /// Called after each roll.
  void setCallFunc(std::function<void()> callback) { callback_ = std::move(callback); }

  /// Queues the node, or shows it in place of all others. Null is ignored, and so is appending a queued node.
  void pushNode(Node* node, bool append);
  void pushNodeAndPlay(Node* node);
  /// Rolls until the last queued node is in view.
  void play();
  /// How far one roll moves the content.
  Vec2 getMovePos() const;

 private:
  void createRootBox();
  void endRoll();

  engine::RectClip* clip_ = nullptr;
  lumo::Box* box_ = nullptr;
  std::deque<Handle<Node>> queue_;  ///< the first is in view
  unsigned speed_ = 0;
  Direction direction_ = Direction::Left;
  bool playing_ = false;
  std::function<void()> callback_;
};

}  // namespace velmora
