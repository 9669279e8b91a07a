#include "Classes/view/hero/common/SharedTips.h"

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

/// Above every panel of the scene.
constexpr int kTipsZ = 99999999;

}  // namespace

SharedTips::~SharedTips() {
  // The card may be up while the last cell that holds it goes; it goes with it.
  if (held_ && held_.use_count() == 1 && held_->getRoot()) held_->getRoot()->removeFromParent();
}

Layout& SharedTips::hold() {
  if (!held_) held_ = shared_.lock();
  if (!held_) {
    held_ = std::make_shared<Layout>(layout_);
    shared_ = held_;
  }
  return *held_;
}

void SharedTips::show(Vec2 position) {
  lumo::Widget* card = hold().getRoot();
  if (!card) return;
  card->removeFromParent();
  card->setLocalZOrder(kTipsZ);
  card->setPosition(position);
  if (engine::Scene* scene = engine::director().getRunningScene()) scene->addChild(card);
}

void SharedTips::hide() {
  if (held_ && held_->getRoot()) held_->getRoot()->removeFromParent();
}

Rect worldRectOf(const engine::Node& node) {
  const Size size = node.getContentSize();
  const engine::Node* parent = node.getParent();
  const Vec2 origin = parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
  return {origin.x - size.width / 2, origin.y - size.height / 2, size.width, size.height};
}

}  // namespace velmora
