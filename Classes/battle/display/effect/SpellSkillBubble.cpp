/*
 * Pops a spell's name picture up over its caster: load picks the picture by skill id, and bubble
 * plays one run of it, so load has to come first.
 */
#include "Classes/battle/display/effect/SpellSkillBubble.h"

#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kPlaceholder = "blank.png";

}  // namespace

bool SpellSkillBubble::init() {
  if (!Node::init()) return false;
  picture_ = lumo::Image::create(kPlaceholder);
  picture_->setVisible(false);
  addChild(picture_);
  return true;
}

bool SpellSkillBubble::load(uint32_t skillId) {
  const SkillCfg* skill = skillId != 0 ? cfgRow<SkillCfg>(static_cast<int>(skillId)) : nullptr;
  if (!skill || skill->getName_show().empty()) {
    // Puts the blank picture back, so that a name loaded earlier does not linger.
    picture_->setSource(kPlaceholder);
    return false;
  }
  picture_->setSourceWithFormat("res/%s", skill->getName_show().c_str());
  return true;
}

void SpellSkillBubble::bubble() {
  // A run takes 0.1 + 0.05 + 0.5 + 0.1 = 0.75 s; one still going is stopped and the start values
  // are set again, so it can be replayed at once.
  picture_->stopAllActions();
  picture_->setVisible(true);
  picture_->setOpacity(255);
  picture_->setScale(3.0f);
  picture_->setPosition(0, 50);
  picture_->runAction(
      act::sequence(act::spawn(act::sineOut(act::moveTo(0.1f, {0, 0})), act::sineOut(act::scaleTo(0.1f, 0.5f))),
                    act::sineIn(act::scaleTo(0.05f, 1.0f)), act::delay(0.5f),
                    act::spawn(act::sineOut(act::scaleTo(0.1f, 0.5f)), act::fadeOut(0.1f)), act::hide()));
}

}  // namespace velmora
