#include "Classes/view/common/popup/ToastView.h"

#include "Classes/base/Actions.h"
#include "Classes/view/common/NewbieOverlay.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/common/screen/Slide.h"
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

namespace {

constexpr float kMargin = 10;
constexpr float kHeight = 100;
constexpr Vec2 kRise{0, 50};

}  // namespace

bool ToastView::init() {
  if (!ViewPanel::init(kMessageOptions)) return false;
  setCascadeOpacityEnabled(true);

  background_ = lumo::ScaleImage::create("comp/toast_bg.png", {1, kHeight});
  background_->ignoreAnchorPointForPosition(true);
  addChild(background_);

  label_ = lumo::Label::create(23);
  label_->setTextColor(Color::kWhite);
  label_->enableOutline(Color::kBlack, 2);
  label_->setHorizontalAlignment(engine::TextHAlign::Center);
  label_->setVerticalAlignment(engine::TextVAlign::Center);
  label_->ignoreAnchorPointForPosition(true);
  label_->setX(kMargin);
  addChild(label_);
  layOut();
  return true;
}

void ToastView::layOut() {
  // Most of the window's width, whatever window it shows in.
  const Size size{engine::director().getWinSize().width * 0.8f, kHeight};
  setContentSize(size);
  background_->setContentSize(size);
  label_->setDimensions(size.width - 2 * kMargin, size.height);
}

Vec2 ToastView::restingPoint() const {
  const Vec2 point = messagePoint();
  const Size size = getContentSize();
  const Vec2 below = point - Vec2{size.width * getAnchorPoint().x, size.height * getAnchorPoint().y};
  const Rect window = engine::director().getVisibleRect();
  // A guide's step says what to do: a message over its words, as why a touch beside its hole does nothing, would hide
  // what the player is to do instead. It goes above them, or else below them, where the window has room.
  for (const ViewPanel* panel : getPanels()) {
    const auto* guide = dynamic_cast<const NewbieOverlay*>(panel);
    const Rect words = guide ? guide->wordsShown() : Rect();
    if (words.size.width <= 0 || !Rect(below, size).intersectsRect(words)) continue;
    if (words.getMaxY() + kMargin + size.height <= window.getMaxY()) {
      return {point.x, point.y + words.getMaxY() + kMargin - below.y};
    }
    if (words.getMinY() - kMargin - size.height >= window.getMinY()) {
      return {point.x, point.y - (below.y + size.height - (words.getMinY() - kMargin))};
    }
  }
  return point;
}

void ToastView::onWindowResized(Size) {
  layOut();
  // Where a toast shows in this window; one that still rises goes on rising to it.
  setPosition(restingPoint());
}

void ToastView::setContent(const std::string& text) { label_->setText(text); }

void ToastView::onShowAnimate() {
  setVisible(true);
  setPosition(restingPoint() - kRise);
  setOpacity(0);
  runTransition(act::sequence(act::spawn(act::fadeIn(0.1f), slide(0.1f, fixedOffset(-kRise), fixedOffset({}))),
                              act::call([this] { onShowComplete(); })));
}

void ToastView::onShowComplete() {
  ViewPanel::onShowComplete();
  hideAfter(duration_);
}

void ToastView::onHideAnimate() {
  runTransition(act::sequence(act::fadeOut(0.5f), act::hide(), act::call([this] { onHideComplete(); })));
}

}  // namespace velmora
