#pragma once

#include <cstdint>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace velmora {

/// The name of a spell, popping up over its caster.
class SpellSkillBubble : public engine::Node {
 public:
  static SpellSkillBubble* create() { return engine::make<SpellSkillBubble>(); }

  bool init() override;
  /// False, with an empty picture, when the skill has no name picture; then it is not to be shown.
  bool load(uint32_t skillId);
  void bubble();

  lumo::Image* getPicture() const { return picture_; }

 private:
  lumo::Image* picture_ = nullptr;
};

}  // namespace velmora
