#pragma once

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace velmora {

/// Speed lines that pulse and flicker over the whole field while a pursuit runs.
class PursueEffect : public engine::Node {
 public:
  static PursueEffect* create() { return engine::make<PursueEffect>(); }

  bool init() override;
  void play();
  void handlerPlay();
  void handlerScale(float = 0);
  void stop();

 private:
  /// Back to the scale it fades in and out at.
  void rest();
  /// The next pulse's scale, at random.
  engine::Action* pulse() const;

  lumo::Image* first_ = nullptr;
  lumo::Image* second_ = nullptr;
};

}  // namespace velmora
