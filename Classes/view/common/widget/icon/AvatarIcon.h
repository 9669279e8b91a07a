#pragma once

#include <string>

#include "Classes/model/vo/hero/HeroQualityEnum.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/widget/Widget.h"

namespace velmora {

/// A hero's head in a frame of its quality's colour, with level, stars and marks ("avataricon"). Medium at first.
/// It takes touches only when its user switches them on.
class AvatarIcon : public lumo::Widget {
 public:
  using IconSize = velmora::IconSize;

  static AvatarIcon* create(IconSize size = IconSize::Medium);
  bool init() override;

  void setIconSize(IconSize size) { change(iconSize_, size); }
  /// The hero's row in the role table. It does not set the quality.
  void setCid(unsigned cid) { change(cid_, cid); }
  unsigned getCid() const { return cid_; }
  void setQuality(HeroQualityEnum quality) { change(quality_, quality); }
  /// 0 hides the level, as it does the stars.
  void setLevel(unsigned level) { change(level_, level); }
  void setStars(unsigned stars) { change(stars_, stars); }
  void showCaptain(bool show) { showMark(captainMark_, "comm1/text_captain.png", show); }
  void showExchange(bool show) { showMark(exchangeMark_, "comm1/icon_1.png", show); }

  static IconSize parseIconSize(const std::string& text) { return IconStyle::parseSize(text); }
  /// "white", "green", "green_1" and so on to "orange_4", in any case and spacing.
  static HeroQualityEnum parseQuality(const std::string& text);
  std::string getBgNameWithQuality() const;
  std::string getFrameNameWithQuality() const;

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;
  void onFocus() override;
  void onBlur() override;

 private:
  void showMark(lumo::Image*& mark, const char* picture, bool show);
  void updateFrame();
  void updateIcon();
  void updateLevel();
  void updateStar();
  void updateSizePos();

  IconSize iconSize_ = IconSize::Medium;
  HeroQualityEnum quality_ = HeroQualityEnum::None;
  unsigned cid_ = 0;
  unsigned level_ = 0;
  unsigned stars_ = 0;

  lumo::Image* background_ = nullptr;
  lumo::Image* head_ = nullptr;
  lumo::Image* frame_ = nullptr;
  lumo::Label* levelLabel_ = nullptr;
  lumo::RepeatImage* starRow_ = nullptr;
  // Made on first use.
  lumo::Image* captainMark_ = nullptr;
  lumo::Image* exchangeMark_ = nullptr;
};

}  // namespace velmora
