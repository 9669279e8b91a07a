/*
 * Keeps one armature for several impacts: play() shows the node and starts the movement that the
 * caller names, and the completion event hides it until the next call.
 */
#include "Classes/battle/display/effect/GroundDashAnim.h"

#include "Classes/view/common/widget/Armature.h"

namespace velmora {

bool GroundDashAnim::init() {
  if (!Node::init()) return false;
  armature_ = Armature::create("battle_effect/layground/data.xml");
  armature_->setMovementEventCallfunc(
      [this](Armature* armature, engine::MovementEventType event, const std::string& movement) {
        handlerArmature(armature, event, movement);
      });
  addChild(armature_);
  setVisible(false);
  return true;
}

void GroundDashAnim::play(const std::string& movement) {
  setVisible(true);
  armature_->play(movement);
}

void GroundDashAnim::handlerArmature(Armature* armature, engine::MovementEventType event, const std::string&) {
  // The name is not compared, because the caller chooses it: whichever movement completes hides
  // the node.
  if (event != engine::MovementEventType::Complete) return;
  armature->stopAllActions();
  setVisible(false);
}

}  // namespace velmora
