#pragma once

#include "engine/action/Action.h"

namespace lumo {

/// Changes an Image's radial-blur strength linearly. On any other node it does nothing.
class RadialBlurTo : public engine::Action {
 public:
  static RadialBlurTo* create(float duration, int strength) {
    return engine::makeWith<RadialBlurTo>(&RadialBlurTo::initWithDuration, duration, strength);
  }
  bool initWithDuration(float duration, int strength);

  RadialBlurTo* clone() const override { return create(getDuration(), endStrength_); }
  void start(engine::Node* target) override;
  void update(float t) override;

 private:
  int startStrength_ = 0;
  int endStrength_ = 0;
};

}  // namespace lumo
