#include "Classes/battle/display/hud/BattleProgress.h"

#include <cmath>

#include "Classes/base/Actions.h"
#include "engine/core/Services.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Sprite.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

/// How far the first and the last point lie from the ends of the bar.
constexpr float kInset = 20;
/// A sweep over the whole bar.
constexpr float kFullSweep = 0.5f;
/// From the marker's lower edge to the middle of the wave count under it.
constexpr float kLabelGap = 12;

}  // namespace

BattleProgress* BattleProgress::create(uint16_t waves) {
  return engine::makeWith<BattleProgress>(static_cast<bool (BattleProgress::*)(uint16_t)>(&BattleProgress::init),
                                          waves);
}

bool BattleProgress::init(uint16_t waves) {
  if (!Node::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);
  count_ = waves;

  background_ = lumo::Image::create("battle/progress_bg.png");
  background_->ignoreAnchorPointForPosition(true);
  background_->setPosition(0, 0);
  addChild(background_);
  const Size size = background_->getContentSize();
  setContentSize(size);

  fill_ = engine::Progress::create(lumo::Image::createSprite("battle/progress_fg.png"));
  fill_->ignoreAnchorPointForPosition(true);
  fill_->setPosition(0, 0);
  fill_->setType(engine::Progress::Type::Bar);
  fill_->setBarChangeRate({1, 0});
  fill_->setMidpoint({0, 0});
  fill_->setPercentage(0);
  addChild(fill_);

  for (int i = 0; i < count_; ++i) {
    auto* point = lumo::Image::create("battle/progress_point_grey.png");
    point->setPosition(pointPosition(i));
    addChild(point);
    points_.push_back(point);
  }

  marker_ = lumo::Image::create("battle/progress_point_crt.png");
  marker_->setVisible(false);
  addChild(marker_);

  label_ = lumo::Label::create(lumo::StringUtil::format("%d/%d", 0, static_cast<int>(count_)), 20);
  label_->setTextColor(Color::kWhite);
  label_->enableOutline(Color::kBlack, 2);
  // Under the marker, which stands on the bar's middle point while the waves are three.
  label_->setPosition(size.width * 0.5f, size.height * 0.5f - marker_->getContentSize().height * 0.5f - kLabelGap);
  addChild(label_);
  return true;
}

Vec2 BattleProgress::pointPosition(int wave) const {
  const Size size = getContentSize();
  // A bar of one wave has its only point at the start.
  const float spacing = count_ > 1 ? (size.width - 2 * kInset) / static_cast<float>(count_ - 1) : 0;
  return {kInset + static_cast<float>(wave) * spacing, size.height * 0.5f};
}

float BattleProgress::getPercentage() const { return fill_->getPercentage(); }

void BattleProgress::progressTo(int wave) {
  if (wave <= reached_ || wave >= count_) return;
  target_ = wave;
  if (reached_ >= 0) {
    points_[reached_]->setSource("battle/progress_point_green.png");
    marker_->runAction(act::sequence(act::backIn(act::scaleTo(0.1f, 0.1f)), act::hide()));
  }
  const float width = getContentSize().width;
  const bool last = wave + 1 == count_;
  sweepTo(last || width <= 0 ? 100 : pointPosition(wave).x / width * 100);
}

void BattleProgress::percentageTo(float percent) { sweepTo(percent); }

void BattleProgress::sweepTo(float percent) {
  from_ = fill_->getPercentage();
  delta_ = percent - from_;
  animating_ = true;
  elapsed_ = 0;
  duration_ = std::fabs(delta_) / 100 * kFullSweep;
}

void BattleProgress::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  if (animating_) {
    elapsed_ = std::min(elapsed_ + engine::director().getDeltaTime(), duration_);
    fill_->setPercentage(duration_ > 0 ? from_ + elapsed_ / duration_ * delta_ : from_ + delta_);
    if (lumo::MathUtil::cmpFloat(elapsed_, duration_, 1e-6f)) {
      animating_ = false;
      handlerTimer();
    }
  }
  Node::visit(renderer, parent);
}

void BattleProgress::handlerTimer() {
  // A sweep of the fill alone, before any wave was aimed at, marks nothing.
  if (target_ < 0) return;
  reached_ = target_;
  marker_->stopAllActions();
  marker_->setScale(0.1f);
  marker_->setPosition(pointPosition(reached_));
  marker_->runAction(act::sequence(act::show(), act::scaleTo(0.1f, 1.5f), act::scaleTo(0.03f, 1.0f)));
  label_->setString(lumo::StringUtil::format("%d/%d", reached_ + 1, static_cast<int>(count_)));
}

}  // namespace velmora
