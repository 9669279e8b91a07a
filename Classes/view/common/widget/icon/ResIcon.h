#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "lumo/widget/Widget.h"

namespace velmora {

class AvatarIcon;
class ItemIcon;
class PropIcon;

/// The icon of any reward or cost ("resicon"): it holds a PropIcon, an ItemIcon or an AvatarIcon in its middle and
/// passes its settings on. It takes no room until it is given a size.
class ResIcon : public lumo::Widget {
 public:
  using ResType = CommonResourceType;
  using ResSize = IconSize;
  using ResData = PrizeRes;
  using TipsType = velmora::TipsType;

  /// The node name of the inner icon.
  static constexpr char kIconName[] = "res_id";

  static ResIcon* create() { return engine::make<ResIcon>(); }
  bool init() override;

  /// Anything but a property, an item or a hero shows nothing.
  void setResData(const ResData& data);
  void setResData(ResType type, uint32_t object, uint32_t count) { setResData({type, object, count}); }
  const ResData& getResData() const { return data_; }
  void setResType(ResType type) { setResData(type, data_.object, data_.count); }
  void setResObject(uint32_t object) { change(data_.object, object); }
  void setResCount(uint32_t count) { change(data_.count, count); }
  void setResSize(ResSize size) { change(resSize_, size); }
  /// Whether a hero shows the stars that it starts with.
  void showStaticHeroStar(bool show) { change(showsHeroStars_, show); }
  /// Heroes have no tips.
  void setTipsType(TipsType type);
  /// The inner icon; null before the first resource.
  lumo::Widget* getIcon() const { return icon_; }

  // Each takes its words in any case and spacing.
  /// "props" and "hero"; any other word is an item.
  static ResType parseResType(const std::string& text);
  static ResSize parseResSize(const std::string& text) { return IconStyle::parseSize(text); }
  /// "float"; any other word is the introduction panel.
  static TipsType parseTipsType(const std::string& text);

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;
  void drawRenderer(bool resize) override;

 private:
  void updateResType();
  void fill(PropIcon& icon) const;
  void fill(ItemIcon& icon) const;
  void fill(AvatarIcon& icon) const;
  void updateTips();

  ResData data_;
  std::optional<ResSize> resSize_;
  TipsType tipsType_ = TipsType::None;
  bool showsHeroStars_ = false;
  lumo::Box* box_ = nullptr;
  lumo::Widget* icon_ = nullptr;
};

}  // namespace velmora
