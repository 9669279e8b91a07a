/*
 * Builds the popup under one content node and runs its entrance as a chain of actions: the end of
 * the title's scaling opens the band, the end of the opening calls `showData`, and the OK button
 * shows last. Heights are counted upwards from the content node's origin: button area, band, title
 * area.
 */
#include "Classes/view/common/reward/CommonResult.h"

#include "Classes/base/Actions.h"
#include "Classes/base/Lang.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "engine/scene/RectClip.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

// The popup's three storeys, from the top.
constexpr Size kTitleArea{720, 200};
constexpr Size kClosedBar{910, 14};
constexpr float kButtonArea = 76;

}  // namespace

bool CommonResult::init(const std::string& titlePicture, float boxHeight, float delay, ExitType exitType, float offsetY,
                        bool withEffect) {
  if (!ViewPanel::init({.maskOpacity = 220, .effect = Effect::Pop})) return false;
  // The closed bar's height comes on top, so the band grows by just what was asked for: 250 gives
  // 264, opened from 14.
  boxHeight_ = boxHeight + kClosedBar.height;

  content_ = Node::create();
  // For a band of 250, `barTop()` is 340 and the three storeys are 540 high, so the origin goes
  // 243 down and the top edge lies 297 up, a little above the middle.
  content_->setPositionY((barTop() + kTitleArea.height) * -0.45f + offsetY);
  addChild(content_);

  addTitle(titlePicture, withEffect, delay);
  addBar();
  if (exitType == ExitType::Button) addPositiveButton();
  return true;
}

float CommonResult::barTop() const { return boxHeight_ + kButtonArea; }

void CommonResult::addTitle(const std::string& picture, bool withEffect, float delay) {
  const float middle = kTitleArea.width / 2;
  auto* clip = engine::RectClip::create(Rect({}, kTitleArea));
  clip->setPosition(-middle, barTop());
  content_->addChild(clip);

  if (Armature* light = withEffect ? Armature::create("ui_effect/itemupgrade/data.xml") : nullptr) {
    light->setPosition(middle, 20);
    clip->addChild(light);
    light->play("ItemUpgrade");
  }

  lumo::Image* title = lumo::Image::create(picture);
  title->setPosition(middle, 40);
  title->setScale(0.7f);
  clip->addChild(title);
  // `bar_` is still null here, as `init` adds the bar after the title. The call comes after both
  // scalings, 0.4 seconds in, when the bar exists.
  title->runAction(
      act::sequence(act::scaleTo(0.2f, 1.2f), act::scaleTo(0.2f, 1), act::call([this, delay] { openBar(delay); })));
}

void CommonResult::addBar() {
  bar_ = lumo::ScaleImage::create("comm1/bg_9.png", kClosedBar, Rect(455, 7, 1, 12));
  // Held by its top edge, the bar grows downwards and stays put under the title.
  bar_->setAnchorPoint({0.5f, 1});
  bar_->setPosition(0, barTop());
  content_->addChild(bar_);

  box_ = lumo::Box::create();
  box_->setContentSize({kClosedBar.width, boxHeight_});
  bar_->addWidget(box_);
  box_->setLeft(0);
  box_->setBottom(0);
}

void CommonResult::addPositiveButton() {
  positiveButton_ = ArtFontBtn::create();
  positiveButton_->setId("btn_ok");
  positiveButton_->setBtnType(ArtFontBtn::BtnType::Orange);
  positiveButton_->setScaleMode(true);
  positiveButton_->setScaleModeFactor(0.9f);
  positiveButton_->setText(Lang::get("view", "arena", "label", "ok"));
  positiveButton_->setFontSize(22);
  positiveButton_->setBtnWidth(148);
  positiveButton_->setPosition(0, kButtonArea / 2);
  positiveButton_->setVisible(false);
  bindClick(positiveButton_, [this] { hide(); });
  content_->addChild(positiveButton_);
}

void CommonResult::openBar(float delay) {
  const auto grow = [this](float part) {
    // Part 0 gives the closed height and part 1 the full one; `backOut` runs a little past 1
    // before it settles, so the band briefly stands taller than `boxHeight_`.
    bar_->setHeight(kClosedBar.height + (boxHeight_ - kClosedBar.height) * part);
  };
  const auto offerExit = [this] {
    if (positiveButton_) positiveButton_->setVisible(true);
  };
  bar_->runAction(act::sequence(act::backOut(act::tween(0.3f, grow)), act::call([this] { showData(box_); }),
                                act::delay(delay), act::call(offerExit)));
}

}  // namespace velmora
