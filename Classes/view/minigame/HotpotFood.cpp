/*
 * Builds the pot's foods and the rows of the food list, each from a food's table row, without
 * which init fails. A food starts transparent, with its effect hidden, until show() reveals both.
 * Its jiggle runs as a chain of short actions about a fixed home, and a touch beginning in its tap
 * square goes to the callback.
 */
#include "Classes/view/minigame/HotpotFood.h"

#include <functional>

#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/view/common/widget/Armature.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/IntLabel.h"

namespace velmora {
namespace {

constexpr const char* kFoodEffect = "ui_effect/hotpot/data.xml";

}  // namespace

bool HotpotFood::init(uint32_t foodId) {
  foodCfg_ = cfgRow<HotpotFoodCfg>(static_cast<int>(foodId));
  if (!foodCfg_ || !lumo::Box::init()) return false;

  picture_ = lumo::Image::createWithFormat("hotpot/food_%d.png", foodCfg_->getId());
  picture_->setOpacity(0);
  picture_->ignoreAnchorPointForPosition(true);
  addWidget(picture_);
  // The food takes the picture's size, which the effect's centre below and the tap square are
  // worked out from.
  setContentSize(picture_->getContentSize());

  effect_ = Armature::create(kFoodEffect, false);
  if (effect_) {
    effect_->setVisible(false);
    effect_->setPosition({getWidth() / 2, getHeight() / 2});
    addWidget(effect_);
  }

  auto* listener = engine::TouchListener::create();
  // Touches are not swallowed, so one that begins on this food can still reach listeners behind
  // it.
  listener->setSwallowTouches(false);
  listener->onBegan = std::bind_front(&HotpotFood::onTouchBegan, this);
  listener->onEnded = std::bind_front(&HotpotFood::onTouchEnded, this);
  engine::eventDispatcher().addListener(listener, this);
  return true;
}

void HotpotFood::show() {
  setVisible(true);
  if (effect_) {
    effect_->setVisible(true);
    effect_->play("FadeIn", -1, -1);
  }
  picture_->runAction(act::fadeIn(0.1f));
}

void HotpotFood::shake() {
  // Home is recorded once, so the food must be in its place before this call. Steps aim at home
  // plus an offset, not at the last position, so the food cannot drift away.
  home_ = getPosition();
  handlerRepeat();
}

void HotpotFood::handlerRepeat() {
  using lumo::MathUtil;
  const Vec2 offset{static_cast<float>(MathUtil::random(-kJiggleReach, kJiggleReach)),
                    static_cast<float>(MathUtil::random(-kJiggleReach, kJiggleReach))};
  // The random number is whole, so it is drawn in hundredths: 50 gives 0.5 * 3 = 1.5 degrees.
  const float angle = static_cast<float>(MathUtil::random(-100, 100)) / 100.f * kJiggleDegrees;
  runAction(act::sequence(act::spawn(act::moveTo(0.2f, home_ + offset), act::rotateTo(0.2f, angle)),
                          act::call([this] { handlerRepeat(); })));
}

uint32_t HotpotFood::getFoodCfgId() const { return foodCfg_ ? static_cast<uint32_t>(foodCfg_->getId()) : 0; }

bool HotpotFood::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // In the food's own coordinates the square may reach past its edges: a food 90 wide gets x from
  // (90 - 150) / 2 = -30 to 120.
  const Rect area{(getWidth() - kTapSide) * 0.5f, (getHeight() - kTapSide) * 0.5f, kTapSide, kTapSide};
  const bool inside = isVisible() && area.containsPoint(convertToNodeSpace(touch->getLocation()));
  if (inside && tapCallback_) tapCallback_(this);
  return inside;
}

bool FoodListItem::init(uint32_t foodId, uint16_t count) {
  if (!lumo::Box::init()) return false;
  foodCfg_ = cfgRow<HotpotFoodCfg>(static_cast<int>(foodId));
  count_ = count;
  // The reader is kept as a member because setCount() looks up the number label through it later.
  reader_ = lumo::WidgetReader::create("hotpot/foodlistitem.xml");
  lumo::Widget* root = reader_ ? reader_->getRootWidget() : nullptr;
  if (!foodCfg_ || !root) return false;
  setHeight(kHeight);
  setPercentWidth(100);
  addWidget(root);

  if (auto* icon = reader_->find<lumo::Image>("imgIcon"))
    icon->setSourceWithFormat("hotpot/icon_%d.png", foodCfg_->getId());
  if (auto* name = reader_->find<lumo::Label>("labelFood")) name->setText(foodCfg_->getName());
  setCount(count);
  return true;
}

void FoodListItem::setCount(uint16_t count) {
  count_ = count;
  if (auto* number = reader_->find<lumo::IntLabel>("labelNum")) number->setNumber(count);
}

}  // namespace velmora
