/*
 * Wraps one armature in a node that stays hidden until play() shows it and starts the movement.
 * The armature's own completion event hides the node again, so the caller needs no timer.
 */
#include "Classes/battle/display/effect/BeenAtkWithPursueAnim.h"

#include "Classes/view/common/widget/Armature.h"

namespace velmora {
namespace {

constexpr const char* kMovement = "Pursueatkeffect";

}  // namespace

bool BeenAtkWithPursueAnim::init() {
  if (!Node::init()) return false;
  armature_ = Armature::create("battle_effect/pursueatkeffect/data.xml");
  armature_->setMovementEventCallfunc(
      [this](Armature* armature, engine::MovementEventType event, const std::string& movement) {
        handlerArmature(armature, event, movement);
      });
  addChild(armature_);
  setVisible(false);
  return true;
}

void BeenAtkWithPursueAnim::play() {
  setVisible(true);
  armature_->play(kMovement);
}

void BeenAtkWithPursueAnim::handlerArmature(Armature* armature, engine::MovementEventType event,
                                            const std::string& movement) {
  // Other events, and the end of a movement with another name, leave the flash as it is.
  if (event != engine::MovementEventType::Complete || movement != kMovement) return;
  armature->stopAllActions();
  setVisible(false);
}

}  // namespace velmora
