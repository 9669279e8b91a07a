#pragma once

#include <functional>
#include <string>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/RectClip.h"

namespace velmora {

class RichLabel;

/// A clipped strip through which a line of rich text passes from right to left.
class RollingText : public engine::RectClip {
 public:
  /// The line starts with its left edge at `startOffset`; the speed is in points a second. The second label, if there
  /// is one, stays where its owner puts it.
  static RollingText* create(Size size, RichLabel* rolling, RichLabel* second, int startOffset, int speed) {
    return engine::make<RollingText>(size, rolling, second, startOffset, speed);
  }
  using RectClip::init;
  bool init(Size size, RichLabel* rolling, RichLabel* second, int startOffset, int speed);

  /// Stops the line and puts the new one at the start.
  void setStr(const std::string& text);
  void resetLblPositions();
  /// Starts a pass from where the line stands.
  void play();
  /// The same, unless one has been started since the last `play`.
  void doMove();
  void stop();
  /// Called at the end of each pass.
  void setCallFunc(std::function<void()> callback) { callback_ = std::move(callback); }

 private:
  Handle<RichLabel> label_;
  int startOffset_ = 0;
  int speed_ = 0;
  bool moving_ = false;
  std::function<void()> callback_;
};

}  // namespace velmora
