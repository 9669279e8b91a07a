#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/WindowFit.h"

namespace engine {
class Action;
class ColorLayer;
class Event;
class Touch;
}  // namespace engine

namespace velmora {

/// Base of everything that opens over a scene, from feature panels to toasts. The panels on screen form one stack,
/// ordered by modal type and then by time of showing, and one black mask lies under the topmost panel that dims.
///
/// Feature panels are opened through the view manager, which gives them focus; anything else calls `show`.
class ViewPanel : public DataNode {
 public:
  /// The bands of the stack, by their lowest z.
  enum class ModalType : int32_t { Panel = 1001, Guide = 2001, Toast = 4001, Indicator = 5001, Alert = 6001 };
  enum class Effect : int32_t { None = 0, Pop = 1 };

  static constexpr uint8_t PANEL_MASK_OPACITY = 190;

  /// `initWithLxml("bag/use.xml", {.closeOutside = true, .effect = Effect::Pop})`
  struct Options {
    ModalType modalType = ModalType::Panel;
    uint8_t maskOpacity = PANEL_MASK_OPACITY;  ///< 0: does not dim
    bool swallow = true;                       ///< keeps all touches from what lies beneath; without it, hears none
    bool closeOutside = false;                 ///< hides on a touch that begins and ends outside
    std::optional<Effect> effect;              ///< unset: none for a panel, a pop for a popup
  };

  ~ViewPanel() override;

  using DataNode::init;
  using DataNode::initWithLxml;
  bool init(const Options& options);
  bool initWithLxml(const std::string& name, const Options& options);
  /// A popup: the layout, whose root gives the panel its size, pops in and out unless `options.effect` says
  /// otherwise, and its "btn_close", when it has one, hides the panel. With no layout named, the popup builds its
  /// content itself.
  bool initPopup(const std::string& layout, Options options);
  bool initPopup(const std::string& layout);

  /// Puts the panel at its place in the window and on top of its band. Cancels a hide that is pending or under way.
  virtual void show();
  virtual void hide();
  /// Hides after a while, unless the panel is shown again before that.
  void hideAfter(float seconds);
  bool isHiding() const { return hiding_; }

  ModalType getModalType() const { return options_.modalType; }
  uint8_t getMaskOpacity() const { return options_.maskOpacity; }
  void setMaskOpacity(uint8_t opacity);
  void setCloseOutside(bool closes) { options_.closeOutside = closes; }

  // Called by the view manager.
  /// The panel has become the top one.
  virtual void onFocus() {}
  /// Another panel covers it, or the app has gone to the background.
  virtual void onBlur() {}
  /// The server's day has changed.
  virtual void onCrossDay() {}
  /// The design size has changed from `before`, or what the window shows of it, as a resized window changes them: a
  /// popup stays in the middle, and a panel that covers the window, or a popup whose layout reads the window's size,
  /// is laid out for its new size (`WindowFit`).
  virtual void onWindowResized(Size before);
  /// Shrinks the popup's layout, as `fitLayoutToWindow` does, to fit the window with `margin` to spare; a resized
  /// window fits it again.
  void fitToWindow(Size margin);
  /// Orders the stack's z-values and lays the mask under the topmost panel that dims, over all the window shows.
  static void reorderModalVecZorder();

  /// Whether a touch that began at that window point would stop at the panel itself, past its widgets.
  bool takesTouchAt(Vec2 point) const {
    return isVisible() && (options_.swallow || Rect({}, getContentSize()).containsPoint(convertToNodeSpace(point)));
  }

  /// Whether the panel's own touch handling does something with a touch at that window point, as a panel that finds
  /// its places itself rather than through widgets.
  virtual bool handlesTouchAt(Vec2 /*point*/) const { return false; }

  /// Switched off on the lowest panel of the guide band while an alert is up, so that the alert can come above it.
  virtual void setForceSwallow(bool /*force*/) {}

  /// Saves a picture of an ordinary panel as "velmora_shoot.png" in the writable directory.
  void selfie();

  /// Whether an entrance or an exit is under way.
  bool isInTransition() const;

  /// The panels on screen, from the bottom up.
  static const std::vector<ViewPanel*>& getPanels() { return stack_; }
  static const std::vector<ViewPanel*>& getModalVec() { return stack_; }
  static engine::ColorLayer* getMask();

  void onEnter() override;
  void onExit() override;

 protected:
  /// Attaches the panel, restacks, and calls `onShowAnimate`.
  virtual void exeShow(float = 0);
  /// An override ends by calling `onShowComplete`, and animates with `runTransition`.
  virtual void onShowAnimate();
  /// Where the panel stands when nothing moves it: the window's middle, unless the panel stands by something of the
  /// screen beneath. It opens there, grows about there, and a resized window puts it there again, where a shake
  /// of it comes back to.
  virtual Vec2 placeInWindow() const;
  virtual void onShowComplete();
  /// An override ends by calling `onHideComplete`, and animates with `runTransition`.
  virtual void onHideAnimate();
  /// Takes the panel off the screen. An override calls this first.
  virtual void onHideComplete();
  /// Runs an entrance or exit in place of the one under way.
  void runTransition(engine::Action* action);
  /// An entrance for `onShowAnimate`: grows from a tenth at its place in the window, then `onShowComplete`, and then,
  /// another moment later, `settled` when it is given.
  void popIn(std::function<void()> settled = nullptr);
  /// An exit for `onHideAnimate`: shrinks, then `onHideComplete`.
  void popOut();

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  /// A touch that the system took away ends as any other does.
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
  bool isTouchIn(const engine::Touch* touch) const;

  void pushSelfToModalVec();

 private:
  std::optional<Size> fitMargin_;  ///< set when the layout is fitted to the window
  WindowFit windowFit_;
  void listenToTouches();
  void letAlertAboveGuide(bool alertIsUp) const;
  /// A popup closed by a tap keeps the second tap of a double tap from what lay beneath it.
  void shieldWhatItCovers() const;
  /// Not a toast, a guide or the busy indicator: a panel that the player works with.
  bool takesTaps() const;

  static inline std::vector<ViewPanel*> stack_;  // ascending by z; each panel takes itself out

  Options options_;
  bool hiding_ = false;
  bool touchBeganInside_ = false;
  bool touchBeganEarly_ = false;
  struct OpeningTap {
    Vec2 location;
    std::chrono::steady_clock::time_point at;
  };
  std::optional<OpeningTap> openedBy_;
};

}  // namespace velmora
