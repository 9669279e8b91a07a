/*
 * Switches between the state widgets by showing one and hiding the others, and guards the click
 * with two flags. onTouchBegan turns touches away while inCD_ is set and arms clickValid_, a drag
 * inside a scroll view disarms it, and onClick runs the handler before it starts the cool-down.
 * originScale_ holds the resting scale that onFocus departs from and onBlur returns to.
 */
#include "lumo/widget/Button.h"

#include "engine/core/Director.h"
#include "lumo/action/PressScale.h"

namespace lumo {
namespace {

constexpr int kPressActionTag = 999901;
constexpr float kDefaultLongPressInterval = 1;
constexpr std::string_view kCoolDownKey = "Button_coolDown";

void setShown(Widget* state, bool shown) {
  if (state) state->setVisible(shown);
}

}  // namespace

bool Button::initWithStates(Widget* up, Widget* down, Widget* disabled) {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::Button;
  setLongPressInterval(kDefaultLongPressInterval);
  replaceState(upState_, up, true);
  replaceState(downState_, down, false);
  replaceState(disabledState_, disabled, false);
  setTouchEnabled(true);
  setSwallowTouch(true);
  if (upState_) drawRenderer(true);
  return true;
}

void Button::setUpState(Widget* state) {
  replaceState(upState_, state, true);
  redraw();
}

// The slot takes the new state before the old one leaves its parent, and the local handle keeps
// the old one alive through the removal. Passing the state that is there already removes it and
// adds it again.
void Button::replaceState(engine::Handle<Widget>& slot, Widget* state, bool visible) {
  if (!state) return;
  if (const engine::Handle<Widget> former = std::exchange(slot, state)) former->removeFromParent();
  addAtOrigin(state);
  if (!visible) state->setVisible(false);
}

void Button::setScale(float scale) {
  Node::setScale(scale);
  originScale_ = scale;
}

void Button::setCD(float seconds) {
  cd_ = seconds;
  endCoolDown();
}

void Button::detectiveCding(float) { inCD_ = false; }

void Button::endCoolDown() {
  unschedule(kCoolDownKey);
  inCD_ = false;
}

void Button::drawRenderer(bool resize) {
  const Size size = requestedSizeOr(upState_ ? upState_->getContentSize() : Size());
  // The states are stretched to the button just when a width was set; otherwise they keep their
  // own sizes.
  if (size_.width >= 0) {
    for (Widget* state : {upState_.get(), downState_.get(), disabledState_.get()}) {
      if (state) state->updateSizeFromParent(size);
    }
  }
  if (resize) updateSizeFromContent(size);
}

bool Button::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  clickValid_ = true;
  return !inCD_ && Widget::onTouchBegan(touch, event);
}

void Button::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  Widget::onTouchMoved(touch, event);
  if (inScrollView_ && isDrag(*touch)) clickValid_ = false;
}

void Button::onClick() {
  if (!clickValid_) return;
  // The click handler may drop the last other reference to the button, and the lines after it
  // still use its members.
  const engine::Handle<Button> keepAlive(this);
  Widget::onClick();
  // Read after the handler, so a setCD() made in it counts for this click.
  if (cd_ > 0) {
    inCD_ = true;
    scheduleOnce(kCoolDownKey, cd_, [this](float dt) { detectiveCding(dt); });
  }
}

void Button::onFocus() {
  if (downState_) {
    setShown(downState_, true);
    setShown(upState_, false);
  }
  // A resting scale of 2 with the factor 0.95 goes to 1.9.
  scaleTowards(scaleModeFactor_ * originScale_);
}

void Button::onBlur() {
  setShown(downState_, false);
  setShown(disabledState_, false);
  setShown(upState_, true);
  if (darkMode_ && upState_) upState_->setColor(Color::kWhite);
  scaleTowards(originScale_);
}

void Button::onDisabled() {
  if (!upState_) return;
  setShown(downState_, false);
  setShown(upState_, !disabledState_);
  setShown(disabledState_, true);
  if (!disabledState_ && darkMode_) upState_->setColor(kDarkTint);
}

void Button::scaleTowards(float scale) {
  if (!scaleMode_) return;
  if (engine::Director::getInstance().isPaused()) {
    // Node's version, as the button's own would store the pressed scale as the resting one.
    Node::setScale(scale);  // actions stand still
  } else {
    runPressScale(*this, scale, kPressActionTag);
  }
}

void Button::onEnter() {
  Widget::onEnter();
  if (!enabled_) onDisabled();
  // Looked up on entering, when the ancestors are known; onTouchMoved relies on the answer.
  inScrollView_ = hasAncestorsSVParent(this);
  setSwallowTouch(!inScrollView_ || forceSwallowTouch_);
}

void Button::onExit() {
  Widget::onExit();
  // Clears inCD_ along with the timer: without the timer nothing would clear it later, and the
  // button would go on refusing touches.
  endCoolDown();
}

void Button::parseAttr(const std::string& name, const Widgets& widgets) {
  if (widgets.empty()) return;
  if (name == "up") setUpState(widgets.front());
  if (name == "down") setDownState(widgets.front());
  if (name == "disabled") setDisabledState(widgets.front());
}

void Button::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<Button> kAttributes{
      {"scalemode", &Button::setScaleMode},
      {"scalemodefactor", &Button::setScaleModeFactor},
      {"enablelongpress|longpressenabled|longpressenable", &Button::enableLongPress},
      {"cd|touchcd", &Button::setCD},
      {"originscale", [](Button& button, const Attr& attr) { button.setScale(attr.as<float>()); }},
      {"forceswallowtouch|forceswallow", &Button::setForceSwallowTouch},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
