/*
 * Keeps a stencil that is no child in step with this node: it enters, exits and is cleaned up
 * along with it, and reports its changes here. When drawn, the renderer gets two callbacks, one
 * for the mask and one for the children.
 */
#include "engine/scene/StencilClip.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

StencilClip* StencilClip::create(Node* stencil) {
  auto* clip = make<StencilClip>();
  clip->setStencil(stencil);
  return clip;
}

StencilClip::~StencilClip() {
  if (stencil_ && reportsTo(*stencil_) == this) reportChanges(*stencil_, nullptr);
}

void StencilClip::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  // Declared first and so released last, this keeps the node alive until the previous stencil has
  // been let go.
  const Handle<StencilClip> self = this;
  const Handle<Node> previous = std::exchange(stencil_, stencil);
  // Another clip may have taken over the reports of this stencil since; those must stay as they
  // are.
  if (previous && reportsTo(*previous) == this) reportChanges(*previous, nullptr);
  if (previous && !previous->getParent()) setOnStage(*previous, false);
  if (stencil_) reportChanges(*stencil_, this);
  changed();
  matchStencilToStage();
}

bool StencilClip::drawsFromSettings() const {
  return Node::drawsFromSettings() &&
         (!stencil_ || (!stencil_->getParent() && reportsTo(*stencil_) == this && stencil_->drawsFromSettings()));
}

void StencilClip::onEnter() {
  Node::onEnter();
  matchStencilToStage();
}

void StencilClip::onExit() {
  // The base call comes first because matchStencilToStage reads isRunning().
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
  // Its stencil may change unseen.
  if (!drawsFromSettings()) renderer.keepNothing();
  const auto visitStencil = [&] {
    // The stencil lives in this node's space, so the node's transform is applied here; Node::visit
    // below gets the bare parent transform.
    if (const Handle<Node> stencil = stencil_) stencil->visit(renderer, parent * getNodeToParentTransform());
  };
  renderer.addMasked(getGlobalZOrder(), {inverted_, alphaThreshold_}, visitStencil,
                     [&] { Node::visit(renderer, parent); });
}

}  // namespace engine
