#pragma once

#include <deque>
#include <string>

#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/popup/BubbleInfo.h"
#include "engine/base/Containers.h"

namespace velmora {

/// Floats reward bubbles up the screen, one after another. Once shown, the view stays on the scene.
class BubbleView : public ViewPanel {
 public:
  static constexpr float kDelay = 0.4f;
  static constexpr float kDuration = 2;

  /// The delay counts from the start of the bubble before it, or from now if none is waiting.
  static void bubble(BubbleInfo::Type type, uint32_t id, int count, float delay = kDelay, float duration = kDuration,
                     const std::string& text = {});
  static void bubble(const BubbleInfo::Parameters& parameters, float delay = kDelay, float duration = kDuration);

  static BubbleView* create() { return engine::make<BubbleView>(); }
  bool init() override;

  void exeBubble(BubbleInfo* bubble, float delay, float duration);

 protected:
  void onShowAnimate() override {}
  void onHideAnimate() override {}
  void onWindowResized(Size before) override;
  /// The window's middle, moved up or down as far as the bubbles keep clear of what they keep clear of.
  Vec2 placeInWindow() const override;

 private:
  /// Moves the bubbles, together, above or below the words of a guide's step and the figures that show, where they
  /// would rise over some; at every frame while they show, as the figures move about.
  void keepClear();
  void actionCall(BubbleInfo* bubble);
  void actionEnd();
  void pushUp(BubbleInfo* bubble);
  void handlerBubble(Node* bubble);

  engine::Vector<BubbleInfo> inFlight_;
  std::deque<Handle<engine::Action>> queue_;  ///< the first is running
  float duration_ = 0;
  bool shown_ = false;
  float shift_ = 0;  ///< up or down, of the bubbles from where they rise when nothing is in their way
};

}  // namespace velmora
