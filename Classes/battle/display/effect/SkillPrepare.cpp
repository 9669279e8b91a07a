#include "Classes/battle/display/effect/SkillPrepare.h"

#include <algorithm>
#include <array>

#include "Classes/base/Actions.h"
#include "Classes/battle/display/effect/BattleCover.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/scene/Drawing.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Image.h"

namespace velmora {
namespace {

/// The card of the design, and half of how far its outline leans over that height.
constexpr float kHeight = 800;
constexpr float kLean = 72.5f;

Armature* addEffect(engine::Node& parent, const char* movement, Vec2 position, int z) {
  auto* effect = Armature::create("battle_effect/pursueeffect/data.xml");
  effect->setName(movement);
  effect->setPosition(position);
  parent.addChild(effect, z);
  return effect;
}

}  // namespace

float SkillPrepare::widthOf(Size size) {
  switch (size) {
    case Size::Small: return 200;
    case Size::Medium: return 250;
    case Size::Large: return 300;
  }
  return 300;
}

SkillPrepare* SkillPrepare::create(const Size& size, uint8_t number) {
  return engine::makeWith<SkillPrepare>(static_cast<bool (SkillPrepare::*)(const Size&, uint8_t)>(&SkillPrepare::init),
                                        size, number);
}

bool SkillPrepare::init(const Size& size, uint8_t number) {
  if (!Node::init()) return false;
  width_ = widthOf(size);
  // From the top of what the window shows to its bottom, however the screen shakes: the design's card where that is
  // enough, and the same card drawn on, leaning alike, where a taller window shows more.
  const float height = std::max(kHeight, battleCoverSize().height);
  const float grown = height / kHeight;
  lean_ = kLean * grown;
  setContentSize({width_, height});
  setAnchorPoint(engine::kAnchorMiddle);

  auto* outline = engine::Drawing::create();
  const std::array<Vec2, 4> corners = {Vec2{lean_, height}, Vec2{width_ + lean_, height}, Vec2{width_ - lean_, 0},
                                       Vec2{-lean_, 0}};
  outline->drawPolygon(corners, Color::kWhite);
  clip_ = engine::StencilClip::create(outline);
  clip_->setContentSize({width_, height});
  clip_->setAnchorPoint(engine::kAnchorMiddle);
  clip_->setPosition(width_ * 0.5f, height / 2);
  addChild(clip_);

  // Where the bottom of what the window shows lies on a card centred on it.
  const float bottom = (height - shownRect().size.height) * 0.5f;
  background_ = lumo::Image::createWithFormat("battle/pursue_effect_bg%d.png", number);
  if (engine::Sprite* sprite = background_->getSprite()) sprite->setBlend(engine::Blend::Additive);
  background_->setScale(1.5f * grown, grown);
  background_->setPosition(width_ * 0.5f, height / 2);
  clip_->addChild(background_, 1);
  // The portrait and its light stand on the bottom of the window, where the outline's foot is.
  middle_ = addEffect(*clip_, "Middle", {width_ * 0.5f - lean_, bottom + 100}, 2);
  portrait_ = lumo::Image::create("blank.png");
  portrait_->setAnchorPoint({0.5f, 0});
  portrait_->setPosition(width_ * 0.5f - lean_, bottom);
  clip_->addChild(portrait_, 3);
  cover_ = addEffect(*clip_, "Cover", {width_ * 0.5f - lean_, bottom - 100}, 4);

  // The borders lean with the outline.
  for (const float x : {0.f, width_}) {
    auto* border = lumo::Image::create("battle/skillprepare_border.png");
    border->setScale(grown);
    border->setPosition(x, height / 2);
    addChild(border);
  }
  setVisible(false);
  return true;
}

void SkillPrepare::load(uint32_t cid, EnumRoleType type) {
  if (const RoledisplayCfg* display = BattleUtil::getDisplayCfg(cid, type)) {
    portrait_->setResSource(display->getSkill_avatar());
  }
}

void SkillPrepare::play() {
  setVisible(true);
  background_->stopAllActions();
  background_->setPositionX(width_ * 0.5f);
  background_->runAction(act::repeat(act::sequence(act::moveBy(0.1f, {50, 0}), act::moveBy(0.1f, {-50, 0})), 100));
  portrait_->stopAllActions();
  portrait_->setPositionX(width_ * 0.5f - lean_);
  portrait_->runAction(act::moveBy(2, {100, 0}));
  middle_->play("Middle");
  cover_->play("Cover");
}

void SkillPrepare::stop() {
  setVisible(false);
  middle_->stop();
  cover_->stop();
  portrait_->stopAllActions();
  background_->stopAllActions();
}

void SkillPrepare::handlerPlay() {
  background_->setVisible(false);
  portrait_->setVisible(false);
  cover_->setVisible(false);
  cover_->stop();
}

}  // namespace velmora
