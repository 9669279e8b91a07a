#pragma once

#include <cstdint>

#include "Classes/app/EngineTypes.h"
#include "Classes/battle/BattleTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace engine {
class StencilClip;
}

namespace velmora {

class Armature;

/// One card of the pursuit overlay: a slanted panel with a shaking background, the role's skill portrait drifting
/// sideways, and two layers of effect.
class SkillPrepare : public engine::Node {
 public:
  /// 200, 250 and 300 wide; 800 high, or as tall as all that the window shows where that is more.
  enum class Size : int32_t { Small = 1, Medium = 2, Large = 3 };

  static SkillPrepare* create(const Size& size, uint8_t number);

  using Node::init;
  /// `number` counts from 1 and picks the background.
  bool init(const Size& size, uint8_t number);
  void load(uint32_t cid, EnumRoleType type);
  void play();
  void stop();
  void handlerPlay();

  float getWidth() const { return width_; }
  static float widthOf(Size size);

 private:
  engine::StencilClip* clip_ = nullptr;
  lumo::Image* background_ = nullptr;
  lumo::Image* portrait_ = nullptr;
  Armature* middle_ = nullptr;
  Armature* cover_ = nullptr;
  float width_ = 0;
  /// Half of how far the outline leans over the card's height.
  float lean_ = 0;
};

}  // namespace velmora
