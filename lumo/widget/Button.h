#pragma once

#include <string>

#include "lumo/widget/Widget.h"

namespace lumo {

/// The clickable widget ("t:button"). It shows one of three state widgets, takes its size from the up state, and can
/// shrink while pressed and refuse touches for a while after a click. In a scroll view it lets drags through.
/// The states are plain children: they are not found by id.
class Button : public Widget {
 public:
  static Button* create() { return engine::make<Button>(); }
  static Button* create(Widget* up, Widget* down = nullptr, Widget* disabled = nullptr) {
    return engine::makeWith<Button>(&Button::initWithStates, up, down, disabled);
  }
  bool init() override { return initWithStates(nullptr, nullptr, nullptr); }
  virtual bool initWithStates(Widget* up, Widget* down, Widget* disabled);

  // Null is ignored.
  void setUpState(Widget* state);
  void setDownState(Widget* state) { replaceState(downState_, state, false); }
  void setDisabledState(Widget* state) { replaceState(disabledState_, state, false); }
  Widget* getUpState() const { return upState_; }
  Widget* getDownState() const { return downState_; }
  Widget* getDisabledState() const { return disabledState_; }

  /// Whether the button shrinks while pressed, and to which part of its resting scale.
  void setScaleMode(bool shrinks) { scaleMode_ = shrinks; }
  bool getScaleMode() const { return scaleMode_; }
  void setScaleModeFactor(float factor) { scaleModeFactor_ = factor; }
  float getScaleModeFactor() const { return scaleModeFactor_; }
  /// Also sets the resting scale.
  void setScale(float scale) override;
  using Widget::setScale;

  /// For how long touches are refused after each click. Ends a running cool-down.
  void setCD(float seconds);
  /// Ends the cool-down.
  void detectiveCding(float dt);
  /// Swallows touches even inside a scroll view, from the next time the button enters the scene.
  void setForceSwallowTouch(bool force) { forceSwallowTouch_ = force; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void parseAttr(const std::string& name, const Widgets& widgets) override;
  void drawRenderer(bool resize) override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  /// Every touch that it claims, whoever hears its click.
  bool takesTouch(const engine::Touch&) const override { return true; }
  void onFocus() override;
  void onBlur() override;
  void onClick() override;
  void onDisabled() override;
  void onEnter() override;
  void onExit() override;

 protected:
  engine::Handle<Widget> upState_;
  engine::Handle<Widget> downState_;
  engine::Handle<Widget> disabledState_;
  bool clickValid_ = true;  ///< the current touch may still end in a click

 private:
  void replaceState(engine::Handle<Widget>& slot, Widget* state, bool visible);
  void scaleTowards(float scale);
  void endCoolDown();

  bool scaleMode_ = false;
  float scaleModeFactor_ = 0.95f;
  float originScale_ = 1;
  float cd_ = 0;
  bool inCD_ = false;
  bool inScrollView_ = false;
  bool forceSwallowTouch_ = false;
};

}  // namespace lumo
