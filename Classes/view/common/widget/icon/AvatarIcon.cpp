/*
 * Assembles a hero's head from layered parts and redraws them from a few fields. init() makes the
 * five fixed parts, setters such as setCid() just pass the new value to change(), and
 * drawRenderer() turns the fields into pictures, texts, visibility and places. The two marks take
 * another path: showMark() makes and shows them at once, while their place comes from
 * updateSizePos() in the draw. Picture names and sides come from IconStyle, the head's picture
 * from the role table.
 */
#include "Classes/view/common/widget/icon/AvatarIcon.h"

#include <algorithm>
#include <array>

#include "Classes/app/EngineTypes.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/GrowthRules.h"
#include "Classes/view/common/QualityColors.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/RepeatImage.h"

namespace velmora {
namespace {

/// Heads, marks and their places are drawn for this size.
constexpr float kFullSide = IconStyle::sideOf(IconSize::Large);

// getHeroQualityBand() folds the finer steps of a hero's quality into a band, since qualityName()
// has just six names to offer.
std::string_view bandName(HeroQualityEnum quality) {
  return IconStyle::qualityName(getHeroQualityBand(static_cast<int>(quality)));
}

}  // namespace

AvatarIcon* AvatarIcon::create(IconSize size) {
  AvatarIcon* icon = engine::make<AvatarIcon>();
  if (icon) icon->setIconSize(size);
  return icon;
}

bool AvatarIcon::init() {
  if (!Widget::init()) return false;
  // The draw uses these five parts without null checks, so they have to exist before the first
  // one.
  background_ = lumo::Image::create();
  head_ = lumo::Image::create();
  frame_ = lumo::Image::create();
  levelLabel_ = IconStyle::createNumberLabel(20);
  levelLabel_->setAnchorPoint({0, 0.5f});
  starRow_ = lumo::RepeatImage::create(IconStyle::kStarPicture);
  starRow_->setGap(-12);
  starRow_->setMostCopies(rules::kMaxHeroStars);
  for (Widget* part : std::initializer_list<Widget*>{background_, head_, frame_, levelLabel_, starRow_})
    addWidget(part);
  return true;
}

HeroQualityEnum AvatarIcon::parseQuality(const std::string& text) {
  // A word's place in this list is the enum's value, so "blue_1" gives 5, and the order has to
  // stay that of HeroQualityEnum.
  static constexpr std::array<std::string_view, 16> kWords = {
      "empty",    "white",    "green",    "green_1", "blue",     "blue_1",   "blue_2",   "purple",
      "purple_1", "purple_2", "purple_3", "orange",  "orange_1", "orange_2", "orange_3", "orange_4"};
  const auto* found = std::ranges::find(kWords, lumo::ParamUtil::normalize(text));
  return found == kWords.end() ? HeroQualityEnum::None : static_cast<HeroQualityEnum>(found - kWords.begin());
}

std::string AvatarIcon::getBgNameWithQuality() const {
  return IconStyle::backgroundPicture(bandName(quality_), iconSize_);
}

std::string AvatarIcon::getFrameNameWithQuality() const {
  return IconStyle::framePicture(bandName(quality_), iconSize_);
}

// The mark is passed by reference so that its field is filled when it is first shown. Hiding one
// that was never shown makes nothing.
void AvatarIcon::showMark(lumo::Image*& mark, const char* picture, bool show) {
  if (show && !mark) {
    mark = lumo::Image::create(picture);
    addWidget(mark);
  }
  if (mark) mark->setVisible(show);
}

void AvatarIcon::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<AvatarIcon> kAttributes{
      {"iconsize", [](AvatarIcon& icon, const Attr& attr) { icon.setIconSize(parseIconSize(attr.text)); }},
      {"quality", [](AvatarIcon& icon, const Attr& attr) { icon.setQuality(parseQuality(attr.text)); }},
      {"cid", &AvatarIcon::setCid},
      {"captain", &AvatarIcon::showCaptain},
      {"exchange", &AvatarIcon::showExchange},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void AvatarIcon::drawRenderer(bool) {
  updateFrame();
  updateIcon();
  updateLevel();
  updateStar();
  updateSizePos();
}

void AvatarIcon::updateFrame() {
  // Small icons shrink the medium pictures by 54 / 86, about 0.63. Large ones have pictures of
  // their own, so the cap keeps those at 1 instead of 96 / 86.
  const float scale = std::min(IconStyle::sideOf(iconSize_) / IconStyle::sideOf(IconSize::Medium), 1.f);
  background_->setSource(getBgNameWithQuality());
  background_->setScale(scale);
  frame_->setSource(getFrameNameWithQuality());
  frame_->setScale(scale);
}

void AvatarIcon::updateIcon() {
  const RoleCfg* hero = cid_ != 0 ? cfgRow<RoleCfg>(static_cast<int>(cid_)) : nullptr;
  head_->setSource(hero ? IconStyle::resPicture(hero->getHeadicon()) : IconStyle::kBlankPicture);
  head_->setScale(IconStyle::sideOf(iconSize_) / kFullSide);
}

void AvatarIcon::updateLevel() {
  levelLabel_->setVisible(level_ > 0);
  levelLabel_->setString(std::to_string(level_));
}

void AvatarIcon::updateStar() {
  starRow_->setVisible(stars_ > 0);
  starRow_->setRepeatCnt(stars_);
}

void AvatarIcon::updateSizePos() {
  const float side = IconStyle::sideOf(iconSize_);
  // The numbers below are meant for a side of 96. A medium icon scales them by 86 / 96, about 0.9,
  // which puts the level at about (7.2, 29.6) and cuts its font size from 17.9 to 17.
  const float scale = side / kFullSide;
  const Size size(side, side);
  setContentSize(size);

  for (lumo::Image* picture : {background_, head_, frame_}) picture->setPosition(size.center());
  levelLabel_->setPosition(Vec2(8, 33) * scale);
  levelLabel_->setFontSize(static_cast<int>(20 * scale));
  starRow_->setPosition(side / 2, 8 * scale);
  starRow_->setScale(0.7f * scale);
  if (captainMark_) {
    captainMark_->setPosition(24 * scale, side - 22 * scale);
    captainMark_->setScale(0.8f * scale);
  }
  if (exchangeMark_) {
    exchangeMark_->setPosition(side - 18 * scale, side - 20 * scale);
    exchangeMark_->setScale(scale);
  }
}

// Only the head changes colour; frame, level, stars and marks stay as they are.
void AvatarIcon::onFocus() { head_->setColor(kDarkTint); }
void AvatarIcon::onBlur() { head_->setColor(Color::kWhite); }

}  // namespace velmora
