#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/view/common/DataProtocol.h"
#include "Classes/view/common/Layout.h"

namespace velmora {

/// Base of the two displays that reveal what was won. They are no panels: the opener adds one as its child, and it
/// fills the window, keeps touches from what lies beneath, and removes itself. Each shows the price of drawing again.
class GachaOverlay : public Replying<lumo::Widget> {
 public:
  ~GachaOverlay() override;

  /// Runs when the player closes the display, but not when it gives way to another draw.
  void setCallFunc(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  void onEnter() override;

 protected:
  /// The gacha id is 0 for what did not come from a draw.
  bool initOverlay(const std::string& layout, uint32_t gachaId);

  /// Shows what else the draw has earned, if anything.
  void showExtraGain() const;
  /// Raises the bottom bar from `hiddenY`, a little beyond `y` and back.
  void raiseBottomBar(float hiddenY, float peakY, float y, std::function<void()> onRaised = nullptr) const;
  /// Slides the header up and the bottom bar down until each lies that far beyond what the window shows, and closes.
  void slideOut(lumo::Widget* header, float headerBeyond, float bottomBeyond);
  /// Pays for the same draw once more. The draw screen shows its result.
  void drawAgain();

  Layout body_;
  uint32_t gachaId_ = 0;
  bool closing_ = false;

 private:
  void showCost() const;
  void onHideAnimComplete();

  std::vector<std::string> heldArmatures_;
  std::function<void()> onClosed_;
};

}  // namespace velmora
