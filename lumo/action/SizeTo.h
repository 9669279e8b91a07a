#pragma once

#include "engine/action/Action.h"
#include "lumo/core/Types.h"

namespace lumo {

/// Changes a node's content size linearly. On a widget each step is a size request.
class SizeTo : public engine::Action {
 public:
  static SizeTo* create(float duration, Size size) {
    return engine::makeWith<SizeTo>(&SizeTo::initWithDuration, duration, size);
  }
  static SizeTo* create(float duration, float width, float height) { return create(duration, {width, height}); }
  bool initWithDuration(float duration, Size size);

  SizeTo* clone() const override { return create(getDuration(), endSize_); }
  void start(engine::Node* target) override;
  void update(float t) override;

 private:
  Size startSize_;
  Size endSize_;
};

}  // namespace lumo
