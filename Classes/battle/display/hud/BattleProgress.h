#pragma once

#include <cstdint>
#include <vector>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace engine {
class Progress;
}

namespace velmora {

/// The wave bar at the top of a battle of two waves or more: a point a wave, a marker on the wave reached,
/// "reached/all" below, and a fill that sweeps from wave to wave, a whole bar in half a second.
class BattleProgress : public engine::Node {
 public:
  static BattleProgress* create(uint16_t waves);

  using Node::init;
  bool init(uint16_t waves);
  /// Only forward: an index not beyond the reached one, or beyond the last, changes nothing.
  void progressTo(int wave);
  void percentageTo(float percent);
  void handlerTimer();

  void visit(engine::Renderer& renderer, const engine::Transform& parent) override;

  int getReached() const { return reached_; }
  float getPercentage() const;
  bool isAnimating() const { return animating_; }

 private:
  void sweepTo(float percent);
  Vec2 pointPosition(int wave) const;

  int reached_ = -1;
  uint16_t count_ = 0;
  int target_ = -1;
  lumo::Image* background_ = nullptr;
  engine::Progress* fill_ = nullptr;
  std::vector<lumo::Image*> points_;
  lumo::Image* marker_ = nullptr;
  lumo::Label* label_ = nullptr;
  bool animating_ = false;
  float elapsed_ = 0;
  float duration_ = 0;
  float from_ = 0;
  float delta_ = 0;
};

}  // namespace velmora
