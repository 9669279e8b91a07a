#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

class ArtFontBtn;

/// Base of the popups that announce rewards: a title pops in, a band opens below it, the subclass fills the band, and
/// an OK button appears. Touches elsewhere do not close it.
class CommonResult : public ViewPanel {
 public:
  /// With `Custom` there is no OK button, and the subclass closes the popup.
  enum class ExitType { Custom = 0, Button = 1 };

  using ViewPanel::init;
  /// The title picture may be 720×80 at most. The button appears `delay` seconds after the band is filled; `offsetY`
  /// raises the whole popup; the effect is the light behind the title.
  bool init(const std::string& titlePicture, float boxHeight, float delay = 0, ExitType exitType = ExitType::Button,
            float offsetY = 0, bool withEffect = true);

  /// Its id is "btn_ok". Null with a custom exit.
  ArtFontBtn* getPositiveButton() const { return positiveButton_; }

 protected:
  /// Called once, when the band has opened. The box is 910 wide and 14 higher than was asked for.
  virtual void showData(lumo::Box* /*box*/) {}

  /// Holds all the parts. Its origin lies 76 below the middle of the band's lower edge.
  Node* getContentNode() const { return content_; }

 private:
  float barTop() const;
  void addBar();
  void addTitle(const std::string& picture, bool withEffect, float delay);
  void addPositiveButton();
  void openBar(float delay);

  float boxHeight_ = 0;
  Node* content_ = nullptr;
  lumo::ScaleImage* bar_ = nullptr;
  lumo::Box* box_ = nullptr;
  ArtFontBtn* positiveButton_ = nullptr;
};

}  // namespace velmora
