#pragma once

#include <string>

#include "lumo/widget/Button.h"

namespace velmora {

/// A star of the soul screen, with an information box that shows always or only while it is pressed ("soulbtn").
///
/// Its layout gives it an up state with the box "box_show", which holds the label "show_label" and perhaps the
/// picture "img".
class SoulBtn : public lumo::Button {
 public:
  static SoulBtn* create() { return engine::make<SoulBtn>(); }

  /// The box shows a text or a widget, in place of what it showed before.
  void setInfo(bool always, const std::string& text);
  void setNode(bool always, lumo::Widget* widget);

  void onFocus() override;
  void onBlur() override;

 private:
  lumo::Box* findBox() const;
  lumo::Label* findLabel() const;
  void resetBox(bool alwaysShown);

  bool alwaysShown_ = false;
  std::string info_;
};

}  // namespace velmora
