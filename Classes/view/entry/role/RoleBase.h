#pragma once

#include <functional>
#include <string>

#include "Classes/view/entry/role/HomeRole.h"

namespace velmora {

/// A character that walks and talks.
class RoleBase : public HomeRole {
 public:
  using HomeRole::init;
  /// The speed is in points a second.
  bool init(float speed, int height, int width);

  /// Walks there, in place of any walk under way, whose callbacks are then not called.
  void move(Vec2 target, std::function<void()> done = nullptr);
  /// Ends all actions and stands.
  void stop();
  /// Holds the node's actions, schedules and touches, and stands until `resumeMove`.
  void pauseMove();
  void resumeMove();
  bool isMoving() const { return moving_; }
  /// Called at the end of every completed walk, before that walk's own callback.
  void setCallfuncMoveEnd(std::function<void()> callback) { moveEndCallfunc_ = std::move(callback); }

  /// Shows the text in a bubble for some seconds; nothing before the load.
  void talk(const std::string& text);
  bool isTalking() const { return talking_; }
  /// The bubble that shows while the character talks; null before it first talks.
  const lumo::Box* getBubble() const { return bubble_; }
  const lumo::Label* getBubbleLabel() const { return bubbleLabel_; }

  /// Where the bubble is drawn: a node above all the figures of the map, so that a neighbour in front hides none of its
  /// words. It follows the figure there, and shows while the figure does. Without one, the figure draws its bubble.
  void setBubblePlane(engine::Node* plane) { bubblePlane_ = plane; }

  /// Keeps the bubble beside the name where a crowd has moved it.
  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;
  void setVisible(bool visible) override;
  /// The bubble leaves the plane with the figure.
  void onExit() override;

 protected:
  /// In seconds.
  float timeToWalk(Vec2 offset) const;

 private:
  class Walk;
  void createBubble();
  /// Sizes the bubble to its text, and places it.
  void fitBubble();
  void placeBubble();
  void setOff(Vec2 target);
  void arrive(const std::function<void()>& done);

  engine::Node* bubblePlane_ = nullptr;
  /// In the plane, what carries the bubble, and hides it while the figure is hidden.
  engine::Node* bubbleHolder_ = nullptr;
  lumo::Box* bubble_ = nullptr;
  lumo::ScaleImage* bubbleBackground_ = nullptr;
  lumo::Label* bubbleLabel_ = nullptr;
  bool moving_ = false;
  bool talking_ = false;
  float speed_ = 0;
  std::string pausedAction_;
  std::function<void()> moveEndCallfunc_;
};

}  // namespace velmora
