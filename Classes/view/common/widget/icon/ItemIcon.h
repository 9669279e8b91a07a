#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/widget/Widget.h"

namespace engine {
class Sprite;
class StencilClip;
}  // namespace engine

namespace velmora {

class Armature;
class BaseItemVO;
class ItemIconTips;

/// An item wherever the game shows one ("itemicon"): its picture on a tile in a frame of its quality's colour, with a
/// count, a level, stars, a fragment mark and a selection frame as needed. Large at first.
///
/// A tap runs the click callback or, without one, shows the tips. The widget's touch callback hears of no click.
class ItemIcon : public lumo::Widget {
 public:
  using IconSize = velmora::IconSize;
  using Callfunc = std::function<void(ItemIcon*)>;

  static ItemIcon* create() { return engine::make<ItemIcon>(); }
  bool init() override;

  void setSize(IconSize size);
  static IconSize parseSize(const std::string& text) { return IconStyle::parseSize(text); }

  /// Shows a row of the item table in its quality; 0 shows an empty slot. Clears the level and the stars.
  void setCid(int cid);
  int getCid() const { return cid_; }
  /// Shows one of the player's items with its own quality, level and stars, but not its count. Null is ignored.
  void setData(const BaseItemVO* item);
  /// Shows any picture of the image directory. Clears the level, the stars and the fragment mark.
  void setIcon(const std::string& picture);
  /// Whether the picture's width is fitted to the tile. The extra scale comes on top.
  void setAutoScale(bool fit);
  void setExtraScale(float scale);
  /// Colours frame and tile, as long as the icon shows a row of the item table.
  void setQuality(int quality);
  int getQuality() const { return quality_; }

  void setNum(int count) { changeCount(count_, count); }
  int getNum() const { return count_; }
  void setNumFontSize(unsigned size) { changeCount(countFontSize_, size); }
  /// While on, as at first, only counts above 1 are shown.
  void setNumSwitch(bool on) { changeCount(hidesSingles_, on); }
  /// Shown as "+5" where `setShowLevel` allows it.
  void setLevel(unsigned level);
  void setShowLevel(bool show);
  void setShowStar(bool show);
  /// Counts only while the stars are shown.
  void setStar(int stars);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  /// Lets the tips react to touches.
  void setShowDetail(bool show) { showDetail_ = show; }
  /// The tips follow the icon from item to item.
  void setTipsType(TipsType type);
  void setCallfunc(Callfunc callback) { callfunc_ = std::move(callback); }

  // The names in the pictures of frame and tile, and in the selection's movement.
  std::string getQualityStr() const;
  std::string getQualityBgStr() const { return getQualityStr(); }
  std::string getQualitySelected() const;

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  /// When it has a callback or tips to show; a bare icon only darkens while pressed.
  bool takesTouch(const engine::Touch& touch) const override;
  void onFocus() override { tint(IconStyle::kPressedTint); }
  void onBlur() override { tint(engine::Color::kWhite); }

 private:
  template <class T>
  void changeCount(T& setting, T value) {
    if (std::exchange(setting, value) != value) updateCount();
  }

  void createTile();
  void createMarks();
  void updateLayout();
  void updateFrame();
  void updateBg();
  void updateIcon();
  void updateAnim();
  void updateDeBris();
  void updateLevel();
  void updateCount();
  void placeStars();
  void tint(engine::Color color);
  bool isUnder(const engine::Touch& touch) const;
  bool hasTips(TipsType type) const;

  IconSize iconSize_ = IconSize::Large;
  int cid_ = 0;
  int quality_ = 0;
  int count_ = 0;
  unsigned countFontSize_ = 20;
  unsigned level_ = 0;
  float extraScale_ = 1;
  bool autoScale_ = true;
  bool hidesSingles_ = true;
  bool selected_ = false;
  bool showDetail_ = false;
  bool showLevel_ = false;
  Callfunc callfunc_;

  engine::Sprite* background_ = nullptr;
  engine::StencilClip* clip_ = nullptr;
  engine::Sprite* stencil_ = nullptr;
  engine::Sprite* picture_ = nullptr;
  engine::Sprite* frame_ = nullptr;
  engine::Sprite* fragmentMark_ = nullptr;
  lumo::Label* countLabel_ = nullptr;
  lumo::Label* levelLabel_ = nullptr;
  // Made on first use.
  lumo::RepeatImage* stars_ = nullptr;
  Armature* selection_ = nullptr;
  ItemIconTips* tips_ = nullptr;
};

}  // namespace velmora
