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

 private:
  void actionCall(BubbleInfo* bubble);
  void actionEnd();
  void pushUp(BubbleInfo* bubble);
  void handlerBubble(Node* bubble);

  engine::Vector<BubbleInfo> inFlight_;
  std::deque<Handle<engine::Action>> queue_;  ///< the first is running
  float duration_ = 0;
  bool shown_ = false;
};

}  // namespace velmora
