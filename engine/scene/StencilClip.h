#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where another node, the stencil, would draw. The stencil lives in this node's space and runs
/// its actions, but is no child and is not seen. Clips nest up to eight deep.
class StencilClip : public Node {
 public:
  using DrawnFromSettings = StencilClip;
  static StencilClip* create(Node* stencil = nullptr);
  ~StencilClip() override;

  /// No stencil, or a hidden one, covers nothing.
  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  /// Shows the children outside the stencil instead.
  void setInverted(bool inverted) { place(inverted_, inverted); }
  bool isInverted() const { return inverted_; }
  /// A pixel belongs to the stencil when its alpha is above this. At 1, the default, transparent pixels belong too.
  void setAlphaThreshold(float threshold) { place(alphaThreshold_, threshold); }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const Transform& parent) override;
  /// While the stencil is no other node's child and draws from its settings, which then tell this node of their
  /// changes: the mask is kept with what lies around it.
  bool drawsFromSettings() const override;

 private:
  void matchStencilToStage();

  Handle<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace engine
