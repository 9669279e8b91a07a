/*
 * Shows one node in a clipped box and slides the next one in. pushNode fills a queue whose front
 * is the node in view; play moves the first two together, and endRoll drops the old front, reports
 * and calls play again until one node is left. playing_ keeps a second roll from starting during
 * the first.
 */
#include "Classes/view/common/widget/rolling/RollingNode.h"

#include <algorithm>
#include <cmath>

#include "Classes/base/Actions.h"
#include "engine/scene/RectClip.h"
#include "lumo/widget/Box.h"

namespace velmora {

bool RollingNode::init(Size size, Node* first, Direction direction, unsigned speed) {
  if (!Widget::init()) return false;
  direction_ = direction;
  speed_ = speed;
  // Needed before setSize, which reaches clip_ through drawStencil.
  createRootBox();
  setSize(size);
  pushNode(first, false);
  return true;
}

void RollingNode::createRootBox() {
  clip_ = engine::RectClip::create();
  addAtOrigin(clip_);
  box_ = lumo::Box::create();
  box_->ignoreAnchorPointForPosition(true);
  clip_->addChild(box_);
}

void RollingNode::setSize(Size size) {
  setContentSize(size);
  drawStencil();
}

void RollingNode::drawStencil() {
  clip_->setClippingRegion(Rect({}, getContentSize()));
  clip_->setContentSize(getContentSize());
}

void RollingNode::pushNode(Node* node, bool append) {
  if (!node) return;
  // Clearing the queue and the box could otherwise release the last hold on this very node.
  const Handle<Node> pushed = node;
  if (!append) {
    queue_.clear();
    box_->removeAllChildren();
    playing_ = false;  // a roll under way has gone with its nodes
  }
  if (std::ranges::find(queue_, node, &Handle<Node>::get) != queue_.end()) return;

  // Later nodes stay outside the box until their roll; the queue's handles keep them alive.
  if (queue_.empty()) box_->addChild(node);
  queue_.push_back(pushed);
}

void RollingNode::pushNodeAndPlay(Node* node) {
  pushNode(node, true);
  play();
}

Vec2 RollingNode::getMovePos() const {
  const auto [width, height] = getContentSize();
  switch (direction_) {
    case Direction::Left: return {-width, 0};
    case Direction::Right: return {width, 0};
    case Direction::Up: return {0, height};
    case Direction::Down: return {0, -height};
  }
  return {};
}

void RollingNode::play() {
  // The size is tested first, so playing_ is not set when there is nothing to roll to.
  if (queue_.size() < 2 || std::exchange(playing_, true)) return;
  stopAllActions();

  const Vec2 move = getMovePos();
  const float seconds = speed_ == 0 ? 0 : std::hypot(move.x, move.y) / static_cast<float>(speed_);
  Node* leaving = queue_[0];
  Node* coming = queue_[1];
  // For Left in a window 300 wide, move is (-300, 0): the next node starts at 300 and ends at 0,
  // which takes 2 seconds at speed 150.
  coming->setPosition(Vec2() - move);
  box_->addChild(coming);
  coming->runAction(act::moveBy(seconds, move));
  leaving->runAction(act::sequence(act::moveBy(seconds, move), act::call([this] { endRoll(); })));
}

void RollingNode::endRoll() {
  const Handle<RollingNode> alive = this;
  queue_.front()->removeFromParent();
  queue_.pop_front();
  // Cleared before the callback, which may start a roll itself; the play below then does nothing.
  playing_ = false;
  if (const std::function<void()> callback = callback_) callback();
  play();
}

}  // namespace velmora
