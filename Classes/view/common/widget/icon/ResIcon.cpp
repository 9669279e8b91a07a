/*
 * Keeps one inner icon in step with a stored resource. A change of type replaces the inner icon at
 * once in `updateResType`, while object, count and size reach it at the next `drawRenderer`,
 * through the `fill` overload for its class. The tips' type is passed on by `updateTips`, both
 * when it changes and when a new inner icon has been made.
 */
#include "Classes/view/common/widget/icon/ResIcon.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "lumo/widget/Box.h"

namespace velmora {
namespace {

lumo::Widget* createIcon(CommonResourceType type) {
  switch (type) {
    case CommonResourceType::Property: return PropIcon::create();
    case CommonResourceType::Item: return ItemIcon::create();
    case CommonResourceType::Hero: return AvatarIcon::create();
    default: return nullptr;
  }
}

}  // namespace

bool ResIcon::init() {
  if (!Widget::init()) return false;
  box_ = lumo::Box::create();
  box_->setContentSize({});
  addWidget(box_);
  return true;
}

void ResIcon::setResData(const ResData& data) {
  // The new data is stored first because `updateResType` reads its type from `data_`. A new object
  // or count of the same type keeps the inner icon and only redraws it.
  const ResData former = std::exchange(data_, data);
  if (former.type != data.type) updateResType();
  if (former != data) redraw();
}

void ResIcon::setTipsType(TipsType type) {
  if (std::exchange(tipsType_, type) != type) updateTips();
}

ResIcon::ResType ResIcon::parseResType(const std::string& text) {
  const std::string word = lumo::ParamUtil::normalize(text);
  return word == "props" ? ResType::Property : word == "hero" ? ResType::Hero : ResType::Item;
}

TipsType ResIcon::parseTipsType(const std::string& text) {
  return lumo::ParamUtil::normalize(text) == "float" ? TipsType::Floating : TipsType::Intro;
}

void ResIcon::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  using lumo::Attr;
  static const lumo::AttrTable<ResIcon> kAttributes{
      {"restype", [](ResIcon& icon, const Attr& attr) { icon.setResType(parseResType(attr.text)); }},
      {"ressize", [](ResIcon& icon, const Attr& attr) { icon.setResSize(parseResSize(attr.text)); }},
      {"resobj|resobject", &ResIcon::setResObject},
      {"resnum|rescount", &ResIcon::setResCount},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void ResIcon::drawRenderer(bool) {
  // Without a size this widget measures 0 by 0, but the inner icon keeps its own default size,
  // since `fill` passes on only a size that was set.
  const float side = resSize_ ? IconStyle::sideOf(*resSize_) : 0;
  setContentSize({side, side});
  box_->setPosition(getContentSize().center());

  // Before the first resource `icon_` is null; each cast then gives null and nothing is filled.
  if (auto* property = dynamic_cast<PropIcon*>(icon_)) fill(*property);
  if (auto* item = dynamic_cast<ItemIcon*>(icon_)) fill(*item);
  if (auto* hero = dynamic_cast<AvatarIcon*>(icon_)) fill(*hero);
}

void ResIcon::updateResType() {
  lumo::Widget* icon = createIcon(data_.type);
  // For a type that has no icon the former one stays in the hidden box, so `icon_` remains valid.
  box_->setVisible(icon != nullptr);
  if (!icon) return;

  // Replaced before the box is emptied, so that `icon_` never points to a removed icon.
  icon_ = icon;
  icon_->setName(kIconName);
  box_->removeAllWidget();
  box_->addWidget(icon_);
  // A new icon knows nothing of the tips set earlier. With None the call is left out, as it would
  // switch on the touches of a PropIcon.
  if (tipsType_ != TipsType::None) updateTips();
}

void ResIcon::fill(PropIcon& icon) const {
  if (resSize_) icon.setIconSize(*resSize_);
  icon.setPropType(static_cast<PropertyTypeEnum>(data_.object));
  icon.setNum(static_cast<int>(data_.count));
}

void ResIcon::fill(ItemIcon& icon) const {
  if (resSize_) icon.setSize(*resSize_);
  icon.setCid(static_cast<int>(data_.object));
  // Set again at each drawing, so a switch changed through `getIcon` does not last. A count of 1
  // thus stays hidden, as it does on a PropIcon.
  icon.setNumSwitch(true);
  icon.setNum(static_cast<int>(data_.count));
}

void ResIcon::fill(AvatarIcon& icon) const {
  if (resSize_) icon.setIconSize(*resSize_);
  icon.setCid(data_.object);
  // The stars come from the role table. With the switch off, or for an unknown hero, there are 0.
  const RoleCfg* hero = showsHeroStars_ ? cfgRow<RoleCfg>(static_cast<int>(data_.object)) : nullptr;
  icon.setStars(hero ? hero->getStar() : 0);
}

// The two classes take touches by different switches: a PropIcon needs its touches enabled, an
// ItemIcon its detail flag. An AvatarIcon matches neither branch.
void ResIcon::updateTips() {
  if (auto* property = dynamic_cast<PropIcon*>(icon_)) {
    property->setTouchEnabled(true);
    property->setTipsType(tipsType_);
  } else if (auto* item = dynamic_cast<ItemIcon*>(icon_)) {
    item->setShowDetail(true);
    item->setTipsType(tipsType_);
  }
}

}  // namespace velmora
