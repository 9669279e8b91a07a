#pragma once

#include <functional>
#include <string>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// A currency or another of the role's numbers as an icon with an amount ("propicon"). A small one is the bare picture.
/// It takes touches only when its user switches them on.
class PropIcon : public lumo::Widget {
 public:
  using IconSize = velmora::IconSize;
  using TipsType = velmora::TipsType;

  /// Runs at the end of every touch that began on the icon, wherever it ends, in place of the tips.
  std::function<void(PropIcon*)> callfunc;

  static PropIcon* create(IconSize size = IconSize::Large) { return engine::make<PropIcon>(size); }
  using Widget::init;
  bool init(IconSize size);

  void setIconSize(IconSize size) { change(iconSize_, size); }
  static IconSize parseSize(const std::string& text) { return IconStyle::parseSize(text); }
  void setPropType(PropertyTypeEnum type) { change(propType_, type); }
  PropertyTypeEnum getPropType() const { return propType_; }
  /// Shown from 2 on.
  void setNum(int amount) { change(amount_, amount); }
  int getNum() const { return amount_; }
  /// Only the introduction panel exists for properties.
  void setTipsType(TipsType type) { tipsType_ = type; }

  // Empty where there is no picture.
  std::string getBgImgSrc() const;
  std::string getFrameImgSrc() const;
  std::string getIconImgSrc() const;

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  /// When it has a callback or its introduction to open.
  bool takesTouch(const engine::Touch& touch) const override {
    return callfunc || tipsType_ == TipsType::Intro || Widget::takesTouch(touch);
  }
  void onFocus() override;
  void onBlur() override;

 private:
  /// Lies beyond the property table, so a new icon shows no picture.
  static constexpr auto kNoProperty = static_cast<PropertyTypeEnum>(19);

  IconSize iconSize_ = IconSize::Large;
  PropertyTypeEnum propType_ = kNoProperty;
  int amount_ = 0;
  TipsType tipsType_ = TipsType::None;

  lumo::Box* box_ = nullptr;
  lumo::Image* background_ = nullptr;
  lumo::Image* picture_ = nullptr;
  lumo::Label* amountLabel_ = nullptr;
  lumo::Image* frame_ = nullptr;
};

}  // namespace velmora
