#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class Armature;

/// The busy indicator, which dims the screen and swallows every touch. It does not count its callers.
class IndicatorView : public ViewPanel {
 public:
  /// An empty text gives the default one. While the indicator is up, only its text changes.
  static void ShowIndicator(const std::string& text = {});
  static void HideIndicator();

  static IndicatorView* create() { return engine::make<IndicatorView>(); }
  bool init() override;

  void setText(const std::string& text);
  /// Reaches the wheel only.
  void setOpacity(uint8_t opacity) override;

 protected:
  void exeShow(float = 0) override;
  void onShowAnimate() override;
  void onHideAnimate() override;

 private:
  Armature* wheel_ = nullptr;
  lumo::Label* label_ = nullptr;
};

}  // namespace velmora
