#pragma once

#include <string>

#include "lumo/widget/Button.h"

namespace velmora {

class Armature;

/// A button of the home screen, with a red mark and a shine that call for attention ("homebtn"). Its states come from
/// its layout.
class HomeBtn : public lumo::Button {
 public:
  static HomeBtn* create() { return engine::make<HomeBtn>(); }
  bool init() override;

  void setTipsImg(const std::string& picture);
  void setTipsPos(engine::Vec2 position);
  void setTipsShow(bool show);
  bool isTipsShown() const;
  /// The shine is made for a button of about 74 by 68.
  void showShine(bool show);
  bool isShining() const;
  /// Where the shine's lights may come, in the button's space: they circle its middle at 44.
  static engine::Rect shineReach();

  using Button::parseAttr;
  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void onClick() override;

 private:
  lumo::Image* tips_ = nullptr;
  Armature* shine_ = nullptr;  ///< made on first use
};

}  // namespace velmora
