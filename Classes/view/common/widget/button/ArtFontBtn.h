#pragma once

#include <string>

#include "Classes/app/EngineTypes.h"
#include "lumo/widget/Button.h"

namespace velmora {

/// The game's standard button ("artfontbtn"): a stretched background with an icon and a caption side by side, all of
/// which follow its state. It is 100 wide at first, and as high as its background.
class ArtFontBtn : public lumo::Button {
 public:
  enum class BtnState { Up = 1, Down = 2, Disabled = 3 };

  /// A style sets the three backgrounds and the caption's outline at rest. The menu styles are tabs, whose disabled
  /// look is the selected one.
  enum class BtnType {
    None = 0,
    Custom = 1,  ///< keeps what has been set
    Menu = 2,
    Green = 3,
    Blue = 4,
    Orange = 5,
    Red = 6,
    GreenBorder = 7,
    BlueBorder = 8,
    OrangeBorder = 9,
    RedBorder = 10,
    OrangeDiamond = 11,
    RedDiamond = 12,
    Menu2 = 13,
    GreenSmall = 14,
    BlueSmall = 15,
    OrangeSmall = 16,
    RedSmall = 17,
    MenuHorizontal = 18,
    GoldPill = 19,
    BluePill = 20,
  };

  static ArtFontBtn* create() { return engine::make<ArtFontBtn>(); }
  bool init() override;

  void setBtnType(BtnType type);
  BtnType getBtnType() const { return type_; }
  /// A style's exact name ("btn_3" or "btn_blue"); anything else is the custom type.
  static BtnType parseType(const std::string& name);
  void setBtnWidth(float width);

  // A state without a picture keeps the one that is showing.
  void setUpBgSource(const std::string& picture) { change(up_.background, picture); }
  void setDownBgSource(const std::string& picture) { change(down_.background, picture); }
  void setDisabledBgSource(const std::string& picture) { change(disabled_.background, picture); }
  /// Without an up icon no icon is shown.
  void setUpIconSource(const std::string& picture) { change(up_.icon, picture); }
  void setDownIconSource(const std::string& picture) { change(down_.icon, picture); }
  void setDisabledIconSource(const std::string& picture) { change(disabled_.icon, picture); }
  void setUpIconScale(float scale) { change(iconScale_, scale); }

  void setText(const std::string& text) { change(text_, text); }
  const std::string& getText() const { return text_; }
  void setFontSize(float size) { change(fontSize_, size); }
  void setFontColor(Color color, BtnState state) { setStateColor(&Look::textColor, color, state); }
  void setFontColor(Color up, Color down, Color disabled) { setStateColors(&Look::textColor, up, down, disabled); }
  void setFontOutLineColor(Color color, BtnState state) { setStateColor(&Look::outlineColor, color, state); }
  void setFontOutLineColor(Color up, Color down, Color disabled) {
    setStateColors(&Look::outlineColor, up, down, disabled);
  }
  /// The width of the caption's outline.
  void setFontBorder(int width) { change(outlineWidth_, width); }

  /// The red dot at its upper right corner.
  void setRedTips(bool show);
  bool isRedTipsShown() const;

  // Two factors that layouts may give. They are kept, but scale nothing.
  void setOScaleX(float factor) { change(originScale_.x, factor); }
  void setOScaleY(float factor) { change(originScale_.y, factor); }
  void setOriginScale(float factor) { change(originScale_, {factor, factor}); }

  using Button::parseAttr;
  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;
  void onFocus() override;
  void onBlur() override;
  void onDisabled() override;
  void onClick() override;

 private:
  /// What one state shows.
  struct Look {
    Color textColor;
    Color outlineColor = Color::kBlack;
    std::string background = {};
    std::string icon = {};

    bool hasPicture() const { return !background.empty() || !icon.empty(); }
  };
  static constexpr Color kDimText{102, 102, 102};

  lumo::Box* createFace();
  void setStateColor(Color Look::*which, Color color, BtnState state);
  void setStateColors(Color Look::*which, Color up, Color down, Color disabled);
  void show(const Look& look, bool withColors);
  void updateBoxIconSize();

  BtnType type_ = BtnType::None;
  Look up_{Color::kWhite};
  Look down_{kDimText};
  Look disabled_{kDimText};
  std::string text_;
  float fontSize_ = 28;
  int outlineWidth_ = 2;
  float iconScale_ = 1;
  Vec2 originScale_{1, 1};

  lumo::ScaleImage* background_ = nullptr;
  lumo::Box* iconBox_ = nullptr;
  lumo::Image* icon_ = nullptr;
  lumo::Label* caption_ = nullptr;
  lumo::Image* redTips_ = nullptr;
};

}  // namespace velmora
