#include "Classes/view/common/widget/button/ArtFontBtn.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Classes/base/util/Numbers.h"
#include "Classes/view/common/widget/button/ButtonSound.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/HBox.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

using Type = ArtFontBtn::BtnType;

struct StyleInfo {
  Type type;
  std::array<std::string_view, 2> names;
  // The backgrounds, as the part of their names that `stylePicture` completes.
  std::string_view up;
  std::string_view down;
  std::string_view disabled;
  Color outline;
};

constexpr Color kOnGreen{34, 89, 0};
constexpr Color kOnBlue{15, 61, 91};
constexpr Color kOnOrange{92, 48, 0};
constexpr Color kOnRed{115, 38, 23};

/// Where two styles share a name, it selects the first.
constexpr StyleInfo kStyles[] = {
    {Type::Menu, {"btn_1", "btn_menu"}, "01_b", "01_b", "01_a", Color::kBlack},
    {Type::Green, {"btn_2", "btn_green"}, "02_a", "", "c_60", kOnGreen},
    {Type::Blue, {"btn_3", "btn_blue"}, "03_a", "", "c_60", kOnBlue},
    {Type::Orange, {"btn_4", "btn_orange"}, "04_a", "", "c_60", kOnOrange},
    {Type::Red, {"btn_5", "btn_red"}, "05_a", "", "c_60", kOnRed},
    {Type::GreenBorder, {"btn_6", "btn_green_border"}, "06_a", "06_b", "c_74", kOnGreen},
    {Type::BlueBorder, {"btn_7", "btn_blue_border"}, "07_a", "07_b", "c_74", kOnBlue},
    {Type::OrangeBorder, {"btn_8", "btn_orange_border"}, "08_a", "08_b", "c_74", kOnOrange},
    {Type::RedBorder, {"btn_9", "btn_red_border"}, "09_a", "09_b", "c_74", kOnRed},
    {Type::OrangeDiamond, {"btn_10", "btn_orange_diamond"}, "10_a", "", "c_74", kOnOrange},
    {Type::RedDiamond, {"btn_11", "btn_red_diamond"}, "11_a", "", "c_74", kOnRed},
    {Type::Menu2, {"btn_12", "btn_menu2"}, "12_a", "12_b", "12_a", Color::kBlack},
    {Type::GreenSmall, {"btn_13", "btn_green_small"}, "13_a", "", "c_50", kOnGreen},
    {Type::BlueSmall, {"btn_14", "btn_blue_small"}, "14_a", "", "c_50", kOnBlue},
    {Type::OrangeSmall, {"btn_15", "btn_orange_small"}, "15_a", "", "c_50", kOnOrange},
    {Type::RedSmall, {"btn_16", "btn_red_small"}, "16_a", "", "c_50", kOnRed},
    {Type::MenuHorizontal, {"btn_17", "btn_menu2"}, "17_b", "17_b", "17_a", Color::kBlack},
    {Type::GoldPill, {"btn_18", "btn_18"}, "18_a", "", "", {52, 31, 0}},
    {Type::BluePill, {"btn_19", "btn_19"}, "19_a", "", "", {0, 76, 129}},
};

std::string stylePicture(std::string_view name) {
  return name.empty() ? "" : "art_font_btn/btn_" + std::string(name) + ".png";
}

constexpr float kDefaultWidth = 100;
/// How much lower than the background the icon's square is.
constexpr float kIconMargin = 6;

}  // namespace

bool ArtFontBtn::init() {
  if (!initWithStates(createFace(), nullptr, nullptr)) return false;
  setWidth(kDefaultWidth);
  return true;
}

lumo::Box* ArtFontBtn::createFace() {
  background_ = lumo::ScaleImage::create();
  background_->setPercentWidth(100);
  background_->ignoreAnchorPointForPosition(true);

  icon_ = lumo::Image::create();
  icon_->setPercentPosition(50, 50);
  iconBox_ = lumo::Box::create();
  iconBox_->addWidget(icon_);

  caption_ = lumo::Label::create("", "kangtingliu", rules::truncate<int>(fontSize_));
  caption_->setTextColor(up_.textColor);
  caption_->enableOutline(up_.outlineColor, outlineWidth_);

  lumo::HBox* content = lumo::HBox::create();
  content->ignoreAnchorPointForPosition(true);
  content->setPercentWidth(100);
  content->setPercentHeight(100);
  content->setHAlign(lumo::HAlign::Middle);
  content->setVAlign(lumo::VAlign::Middle);
  content->setGap(2);
  content->addWidget(iconBox_);
  content->addWidget(caption_);

  redTips_ = lumo::Image::create("comm/tips_2.png");
  redTips_->setPercentPosition(95, 95);
  redTips_->setVisible(false);

  lumo::Box* face = lumo::Box::create();
  face->setPercentWidth(100);
  for (Widget* part : std::initializer_list<Widget*>{background_, content, redTips_}) face->addWidget(part);
  return face;
}

void ArtFontBtn::setBtnType(BtnType type) {
  if (std::exchange(type_, type) == type) return;
  if (const auto* style = std::ranges::find(kStyles, type, &StyleInfo::type); style != std::end(kStyles)) {
    up_.background = stylePicture(style->up);
    down_.background = stylePicture(style->down);
    disabled_.background = stylePicture(style->disabled);
    up_.outlineColor = style->outline;
  }
  redraw();
}

ArtFontBtn::BtnType ArtFontBtn::parseType(const std::string& name) {
  for (const StyleInfo& style : kStyles) {
    if (std::ranges::count(style.names, name) > 0) return style.type;
  }
  return BtnType::Custom;
}

void ArtFontBtn::setBtnWidth(float width) {
  setWidth(width);
  redraw();
}

void ArtFontBtn::setStateColor(Color Look::*which, Color color, BtnState state) {
  if (state == BtnState::Up) up_.*which = color;
  if (state == BtnState::Down) down_.*which = color;
  if (state == BtnState::Disabled) disabled_.*which = color;
  redraw();
}

void ArtFontBtn::setStateColors(Color Look::*which, Color up, Color down, Color disabled) {
  up_.*which = up;
  down_.*which = down;
  disabled_.*which = disabled;
  redraw();
}

void ArtFontBtn::setRedTips(bool show) { redTips_->setVisible(show); }
bool ArtFontBtn::isRedTipsShown() const { return redTips_->isVisible(); }

void ArtFontBtn::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static constexpr auto colorOf = [](Color Look::*which, BtnState state) {
    return [=](ArtFontBtn& button, const Attr& attr) { button.setStateColor(which, attr.as<Color>(), state); };
  };
  static const lumo::AttrTable<ArtFontBtn> kAttributes{
      {"type|btntype", [](ArtFontBtn& button, const Attr& attr) { button.setBtnType(parseType(attr.text)); }},
      {"upbg", &ArtFontBtn::setUpBgSource},
      {"downbg", &ArtFontBtn::setDownBgSource},
      {"disabledbg|disablebg", &ArtFontBtn::setDisabledBgSource},
      {"upicon", &ArtFontBtn::setUpIconSource},
      {"upiconscale", &ArtFontBtn::setUpIconScale},
      {"downicon", &ArtFontBtn::setDownIconSource},
      {"disabledicon|disableicon", &ArtFontBtn::setDisabledIconSource},
      {"text", &ArtFontBtn::setText},
      {"fontsize", &ArtFontBtn::setFontSize},
      {"upcolor", colorOf(&Look::textColor, BtnState::Up)},
      {"downcolor", colorOf(&Look::textColor, BtnState::Down)},
      {"disablecolor", colorOf(&Look::textColor, BtnState::Disabled)},
      {"upoutlinecolor", colorOf(&Look::outlineColor, BtnState::Up)},
      {"downoutlinecolor", colorOf(&Look::outlineColor, BtnState::Down)},
      {"disableoutlinecolor", colorOf(&Look::outlineColor, BtnState::Disabled)},
      {"fontborder|border", &ArtFontBtn::setFontBorder},
      {"btnwidth", &ArtFontBtn::setBtnWidth},
      {"oscalex", &ArtFontBtn::setOScaleX},
      {"oscaley", &ArtFontBtn::setOScaleY},
  };
  Button::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void ArtFontBtn::drawRenderer(bool resize) {
  if (parsing_) return;
  caption_->setVisible(!text_.empty());
  caption_->setString(text_);
  caption_->setFontSize(rules::truncate<int>(fontSize_));

  if (!isEnabled()) {
    onDisabled();
  } else if (isFocused()) {
    onFocus();
  } else {
    onBlur();
  }
  updateBoxIconSize();
  Button::drawRenderer(resize);
}

void ArtFontBtn::updateBoxIconSize() {
  iconBox_->setVisible(!up_.icon.empty());
  if (up_.icon.empty()) return;
  const float side = std::max(background_->getRenderContentSize().height - kIconMargin, 0.f);
  iconBox_->setContentSize({side, side});
  icon_->setScale(iconScale_);
}

void ArtFontBtn::show(const Look& look, bool withColors) {
  if (!look.background.empty()) background_->setSource(look.background);
  if (!look.icon.empty()) icon_->setSource(look.icon);
  if (!withColors) return;
  caption_->setTextColor(look.textColor);
  caption_->enableOutline(look.outlineColor, outlineWidth_);
}

void ArtFontBtn::onFocus() {
  Button::onFocus();
  show(down_, down_.hasPicture());
}

void ArtFontBtn::onBlur() {
  Button::onBlur();
  show(up_, up_.hasPicture());
}

/// The disabled look is a set of pictures, not the plain button's dark tint.
void ArtFontBtn::onDisabled() {
  Button::onBlur();
  show(disabled_, up_.hasPicture());
}

void ArtFontBtn::onClick() {
  Button::onClick();
  playButtonSound();
}

}  // namespace velmora
