#include "Classes/view/common/popup/ToastView.h"

#include "Classes/base/Actions.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/popup/KeptClear.h"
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
constexpr const char* kKeepClearKey = "ToastView::keepClear";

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

Vec2 ToastView::restingPoint(bool* risesClear) const {
  const Vec2 point = messagePoint();
  const Size size = getContentSize();
  const Vec2 below = point - Vec2{size.width * getAnchorPoint().x, size.height * getAnchorPoint().y};
  // A guide's step says what to do: a message over its words, as why a touch beside its hole does nothing, would hide
  // what the player is to do instead. Nor does it hide the figures that the screens beneath place, such as the
  // player's own ship at sea, which one window shape or another brings under the message point, also while a popup
  // over them closes. It goes above or below them where the window has room, the guide's words first. Where it has
  // to move, it keeps clear of the screen's buttons and texts too, where it can.
  const Vec2 low = clearPlaceNow(below, size, kMargin);
  if (risesClear) *risesClear = keepsClear({low - kRise, Size{size.width, size.height + kRise.y}}, keptClearNow());
  return point + (low - below);
}

void ToastView::onWindowResized(Size) {
  layOut();
  // Where a toast shows in this window; one that still rises goes on rising to it.
  restsAt_ = restingPoint();
  setPosition(restsAt_);
}

void ToastView::keepClear() {
  // A ship sails on, a figure walks up: what the toast keeps clear of may come under it while it shows.
  const Vec2 place = restingPoint();
  if (place == restsAt_) return;
  setPosition(getPosition() + (place - restsAt_));
  restsAt_ = place;
}

void ToastView::setContent(const std::string& text) { label_->setText(text); }

void ToastView::onShowAnimate() {
  setVisible(true);
  // It rises into place, unless it would pass over what it keeps clear of on the way: then it only fades in.
  bool risesClear = true;
  restsAt_ = restingPoint(&risesClear);
  const Vec2 rise = risesClear ? kRise : Vec2{};
  setPosition(restsAt_ - rise);
  schedule(kKeepClearKey, 0, [this](float) { keepClear(); });
  setOpacity(0);
  runTransition(act::sequence(act::spawn(act::fadeIn(0.1f), slide(0.1f, fixedOffset(-rise), fixedOffset({}))),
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
