#pragma once

#include <optional>
#include <string>

#include "lumo/widget/Widget.h"

namespace engine {
class Progress;
}

namespace lumo {

/// A picture revealed by a percentage (0 to 100), as a pie or a bar ("t:progresstimer").
///
/// Every redraw carries out the pending from/to/duration request, and without one puts the timer back to 0. So set the
/// percentage last, after the colour, the opacity and the size.
class ProgressTimer : public Widget {
 public:
  enum class Type { Radial, Bar };

  static ProgressTimer* create(const std::string& name = {}) { return engine::make<ProgressTimer>(name); }
  using Widget::init;
  virtual bool init(const std::string& name);

  /// Also gives the widget the picture's size.
  void setSource(const std::string& name);
  void setProcessType(Type type);
  void setReverseDirection(bool reverse);
  void setMidpoint(Vec2 midpoint);
  void setBarChangeRate(Vec2 rate);
  // These reach the picture, not the widget's own node.
  void setColor(const Color& color) override;
  void setOpacity(uint8_t opacity) override;

  /// At once, or over the duration when that is positive.
  void setPercentage(float percent, float duration = 0);
  void setPercentFromTo(float from, float to, float duration);
  /// What is shown at this moment.
  float getPercentage() const;

  // The request for the next redraw.
  void setFromPercentage(float percent);
  void setToPercentage(float percent);
  void setPercentDuration(float seconds);
  void updatePercentage();
  /// Hands a pending colour and opacity to the picture, once there is one.
  void updateSpriteAttr();

  engine::Progress* getTimer() const { return timer_; }

  void parseAttr(const AttrNames& names, const AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  struct Request {
    std::optional<float> from;
    std::optional<float> to;
    float duration = 0;
  };

  engine::Handle<engine::Progress> timer_;
  std::string source_;
  Request request_;
  std::optional<Color> pendingColor_;
  std::optional<uint8_t> pendingOpacity_;
};

}  // namespace lumo
