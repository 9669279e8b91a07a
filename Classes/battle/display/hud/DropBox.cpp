/*
 * Builds a hidden box with an animated effect over its middle and, for each drop, runs one action
 * sequence that carries it from start to end. The effect's files are held from init until the
 * destructor gives them back. The box is hidden until a drop starts and again when it ends, just
 * before the callback.
 */
#include "Classes/battle/display/hud/DropBox.h"

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/Actions.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/scene/Sprite.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

constexpr const char* kEffectFile = "ui_effect/combattreasure/data.xml";

std::string effectPath() { return lumo::LumoMgr::getInstance()->getAnimFullPath(kEffectFile); }

}  // namespace

bool DropBox::init() {
  if (!Node::init()) return false;
  if (engine::Sprite* box = lumo::Image::createSprite("battle/icon_treasure_large.png")) {
    box->ignoreAnchorPointForPosition(true);
    box->setPosition(0, 0);
    setContentSize(box->getContentSize());
    addChild(box);
  }
  // Loaded before Armature::create asks for the effect. holdsEffect_ records the load, so a box
  // whose init failed earlier unloads nothing.
  ArmatureLoader::getInstance()->load(effectPath());
  holdsEffect_ = true;
  auto* effect = Armature::create(kEffectFile);
  effect->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(effect);
  effect->play("Anim2");

  // The points given to dropdown are thus places of the box's centre, and it turns and scales
  // about that centre.
  setAnchorPoint(engine::kAnchorMiddle);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  setVisible(false);
  return true;
}

DropBox::~DropBox() {
  // At the end of the process the loader may have gone first, and taken the files with it.
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && holdsEffect_) loader->unload(effectPath(), true);
}

void DropBox::dropdown(Vec2 start, Vec2 end, const std::function<void()>& callback) {
  // An interrupted drop never reaches its last step, so its callback is not called. The resets
  // below are needed because a finished drop leaves scale 0.2 and angle 25.
  stopAllActions();
  setPosition(start);
  setRotation(-15);
  setScale(0.2f);

  const Vec2 lift{-65, 52};
  // Absolute, unlike lift, which is relative to start: for end (500, 300) the control point is
  // (290, 184) and the box vanishes at (510, 300).
  const Vec2 swoop{end.x - 210, end.y - 116};
  runAction(act::sequence(act::show(),
                          // Out of the monster, up and to the left, then down.
                          act::spawn(act::scaleTo(0.4f, 1.0f), act::bezierBy(0.4f, lift, lift, {-165, -90}),
                                     act::sequence(act::delay(0.1f), act::rotateTo(0.3f, 0))),
                          // A bounce and a wobble.
                          act::spawn(act::moveBy(0.08f, {0, 20}), act::rotateTo(0.08f, -10)), act::rotateTo(0.04f, 0),
                          act::spawn(act::moveBy(0.08f, {0, -20}), act::rotateTo(0.08f, -10)), act::rotateTo(0.04f, -5),
                          act::rotateTo(0.04f, 3), act::rotateTo(0.04f, 0), act::delay(0.2f),
                          // Into the treasure mark.
                          act::spawn(act::sineOut(act::scaleTo(0.6f, 0.2f)),
                                     act::sineOut(act::bezierTo(0.6f, swoop, swoop, {end.x + 10, end.y})),
                                     act::sequence(act::delay(0.2f), act::rotateTo(0.4f, 25))),
                          act::hide(), act::call([callback] {
                            // The callback is copied into the lambda, as the sequence outlasts the
                            // call to dropdown. Calling an empty std::function would throw.
                            if (callback) callback();
                          })));
}

}  // namespace velmora
