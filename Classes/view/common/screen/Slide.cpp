/*
 * Moves a node by adding a changing offset to a rest place, so that other movements of the node
 * shift the rest place and are not overwritten. A slide stays in one shared list from start until
 * stop or destruction, and liftSlides and landSlides walk that list around a refit. No slide may
 * be stepped between those two, since lifting moves the node without updating `last_`.
 */
#include "Classes/view/common/screen/Slide.h"

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Node.h"

namespace velmora {
namespace {

class Slide;

/// The slides that run now, in the order they started.
std::vector<Slide*>& running() {
  static std::vector<Slide*> slides;
  return slides;
}

class Slide final : public engine::Action {
 public:
  Slide(float duration, Offset from, Offset to) : Action(duration), from_(std::move(from)), to_(std::move(to)) {}
  Slide(const Slide& other) : Action(other), from_(other.from_), to_(other.to_) {}
  // The list holds bare pointers, so a slide destroyed without a stop has to leave it here.
  ~Slide() override { forget(); }

  Action* clone() const override { return engine::makePooled<Slide>(*this); }

  void start(Node* target) override {
    Action::start(target);
    // With the node at y 10 and a `from` of -90 the rest is 100; halfway to a zero offset the node
    // stands at 55.
    rest_ = target->getPosition() - from_(target->getPosition());
    last_ = target->getPosition();
    done_ = 0;
    lifted_ = false;
    if (std::ranges::find(running(), this) == running().end()) running().push_back(this);
  }
  void stop() override {
    forget();
    Action::stop();
  }
  void update(float t) override {
    done_ = t;
    if (Node* node = getTarget()) follow(*node);
  }

  void lift() {
    Node* node = getTarget();
    if (!node || lifted_) return;
    rest_ += node->getPosition() - last_;
    node->setPosition(rest_);
    lifted_ = true;
  }
  void land() {
    Node* node = getTarget();
    if (!node || !lifted_) return;
    lifted_ = false;
    // The fit has placed the rest.
    rest_ = node->getPosition();
    // Makes the difference that follow adds zero, so the fit's own move is not counted again.
    last_ = rest_;
    follow(*node);
  }

 private:
  void follow(Node& node) {
    // A node left at 55 and found at 58 was moved by something else, so the rest place rises by 3
    // first.
    rest_ += node.getPosition() - last_;
    node.setPosition(rest_ + from_(rest_).lerp(to_(rest_), done_));
    last_ = node.getPosition();
  }
  void forget() { std::erase(running(), this); }

  Offset from_;
  Offset to_;
  Vec2 rest_;
  Vec2 last_;  ///< where the slide left the node
  float done_ = 0;
  bool lifted_ = false;
};

}  // namespace

engine::Action* slide(float duration, Offset from, Offset to) {
  return engine::makePooled<Slide>(duration, std::move(from), std::move(to));
}

float roomAbove() {
  const engine::Director& director = engine::director();
  return std::max(0.f, director.getVisibleRect().getMaxY() - director.getWinSize().height);
}

float roomBelow() { return std::max(0.f, -engine::director().getVisibleRect().getMinY()); }

void liftSlides() {
  for (Slide* slide : running()) slide->lift();
}

void landSlides() {
  for (Slide* slide : running()) slide->land();
}

}  // namespace velmora
