#include "engine/scene/StencilClip.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

StencilClip* StencilClip::create(Node* stencil) {
  auto* clip = make<StencilClip>();
  clip->setStencil(stencil);
  return clip;
}

void StencilClip::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  const Handle<StencilClip> self = this;
  const Handle<Node> previous = std::exchange(stencil_, stencil);
  if (previous && !previous->getParent()) setOnStage(*previous, false);
  matchStencilToStage();
}

void StencilClip::onEnter() {
  Node::onEnter();
  matchStencilToStage();
}

void StencilClip::onExit() {
  Node::onExit();
  matchStencilToStage();
}

// A stencil that is also somebody's child enters and exits with that parent.
void StencilClip::matchStencilToStage() {
  if (stencil_ && !stencil_->getParent()) setOnStage(*stencil_, isRunning());
}

void StencilClip::cleanup() {
  const Handle<Node> stencil = stencil_;
  Node::cleanup();
  if (stencil && !stencil->getParent()) stencil->cleanup();
}

void StencilClip::visit(Renderer& renderer, const Transform& parent) {
  if (!isVisible()) return;
  const auto visitStencil = [&] {
    if (const Handle<Node> stencil = stencil_) stencil->visit(renderer, parent * getNodeToParentTransform());
  };
  renderer.addMasked(getGlobalZOrder(), {inverted_, alphaThreshold_}, visitStencil,
                     [&] { Node::visit(renderer, parent); });
}

}  // namespace engine
