#include "Classes/view/common/popup/ToastView.h"

#include "Classes/base/Actions.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {

ToastView::Shown ToastView::lastShown_;

void ToastView::Toast(const std::string& text, float seconds) {
  lastShown_ = {lastShown_.count + 1, text};
  ToastView* toast = SharedPopup<ToastView>::get();
  if (!toast) return;
  toast->setContent(text);
  toast->setDuration(seconds);
  toast->show();
}

bool ToastView::init() {
  if (!ViewPanel::init(kMessageOptions)) return false;
  constexpr float kMargin = 10;
  const Size size{engine::director().getWinSize().width * 0.8f, 100};
  setContentSize(size);
  setCascadeOpacityEnabled(true);

  auto* background = lumo::ScaleImage::create("comp/toast_bg.png", size);
  background->ignoreAnchorPointForPosition(true);
  addChild(background);

  label_ = lumo::Label::create(23);
  label_->setTextColor(Color::kWhite);
  label_->enableOutline(Color::kBlack, 2);
  label_->setDimensions(size.width - 2 * kMargin, size.height);
  label_->setHorizontalAlignment(engine::TextHAlign::Center);
  label_->setVerticalAlignment(engine::TextVAlign::Center);
  label_->ignoreAnchorPointForPosition(true);
  label_->setX(kMargin);
  addChild(label_);
  return true;
}

void ToastView::setContent(const std::string& text) { label_->setText(text); }

void ToastView::onShowAnimate() {
  constexpr Vec2 kRise{0, 50};
  setVisible(true);
  setPosition(messagePoint() - kRise);
  setOpacity(0);
  runTransition(
      act::sequence(act::spawn(act::fadeIn(0.1f), act::moveBy(0.1f, kRise)), act::call([this] { onShowComplete(); })));
}

void ToastView::onShowComplete() {
  ViewPanel::onShowComplete();
  hideAfter(duration_);
}

void ToastView::onHideAnimate() {
  runTransition(act::sequence(act::fadeOut(0.5f), act::hide(), act::call([this] { onHideComplete(); })));
}

}  // namespace velmora
