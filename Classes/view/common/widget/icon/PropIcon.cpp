/*
 * Draws a property as a background, a picture, an amount and a frame stacked in one box. `init`
 * makes the parts once; after that `drawRenderer` derives all they show from the stored size, type
 * and amount, so the setters need only store a value and ask for a redraw. The end of a touch goes
 * to the callback or else to the introduction panel.
 */
#include "Classes/view/common/widget/icon/PropIcon.h"

#include <algorithm>

#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/view/common/widget/icon/ItemIntroPanel.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

lumo::Image* createCentredImage() {
  lumo::Image* image = lumo::Image::create();
  image->setPercentPosition(50, 50);
  return image;
}

/// An image keeps its picture when it is given an empty name, so it is hidden then.
void showOrHide(lumo::Image& image, const std::string& picture) {
  image.setSource(picture);
  image.setVisible(!picture.empty());
}

}  // namespace

bool PropIcon::init(IconSize size) {
  if (!Widget::init()) return false;
  iconSize_ = size;
  background_ = createCentredImage();
  picture_ = createCentredImage();
  frame_ = createCentredImage();
  amountLabel_ = IconStyle::createNumberLabel(18);
  amountLabel_->setRight(15);
  amountLabel_->setBottom(5);

  box_ = lumo::Box::create();
  // Added from back to front: the frame comes last and lies over the edges of the picture and the
  // amount.
  for (Widget* part : std::initializer_list<Widget*>{background_, picture_, amountLabel_, frame_})
    box_->addWidget(part);
  addAtOrigin(box_);
  // Not earlier, since drawing uses the box and all its parts without null checks.
  redraw();
  return true;
}

std::string PropIcon::getBgImgSrc() const {
  return iconSize_ == IconSize::Small ? "" : IconStyle::backgroundPicture("empty", iconSize_);
}

// Each property gets the same frame colour, as no quality is read for it.
std::string PropIcon::getFrameImgSrc() const {
  return iconSize_ == IconSize::Small ? "" : IconStyle::framePicture("purple", iconSize_);
}

// A type without a table row, such as `kNoProperty`, gives an empty name, and the picture is then
// hidden.
std::string PropIcon::getIconImgSrc() const {
  const PropertyCfg* property = cfgRow<PropertyCfg>(static_cast<int>(propType_));
  return property ? IconStyle::resPicture(property->getBack_ico()) : "";
}

void PropIcon::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<PropIcon> kAttributes{
      {"iconsize", [](PropIcon& icon, const lumo::Attr& attr) { icon.setIconSize(parseSize(attr.text)); }},
      {"type|proptype", &PropIcon::setPropType},
      {"num", &PropIcon::setNum},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void PropIcon::drawRenderer(bool) {
  // Spares a redraw for each single attribute while a tag is being read.
  if (parsing_) return;
  const float side = IconStyle::sideOf(iconSize_);
  setContentSize({side, side});
  box_->setContentSize({side, side});

  showOrHide(*background_, getBgImgSrc());
  showOrHide(*frame_, getFrameImgSrc());
  showOrHide(*picture_, getIconImgSrc());
  // Fits the longer side of the picture to the background or, on a small icon, to the whole side.
  // With a square of 80, a picture of 100 by 160 is scaled by 0.5 to 50 by 80. The sources must be
  // set before this, as the widths come from them.
  const float square = background_->isVisible() ? background_->getWidth() : side;
  picture_->setScale(rules::safeRatio(square, std::max(picture_->getWidth(), picture_->getHeight()), 1));
  amountLabel_->setString(amount_ < 2 ? "" : std::to_string(amount_));
}

void PropIcon::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // The callback may remove the icon from its parent, which could otherwise destroy it in the
  // middle of this method.
  const Handle<PropIcon> keepAlive(this);
  Widget::onTouchEnded(touch, event);
  // Called through a copy, so that a callback may replace `callfunc` without destroying the
  // function that is running.
  if (const auto callback = callfunc) {
    callback(this);
  } else if (tipsType_ == TipsType::Intro) {
    ItemIntroPanel::open(CommonResourceType::Property, static_cast<uint32_t>(propType_));
  }
}

void PropIcon::onFocus() { picture_->setColor(IconStyle::kPressedTint); }
void PropIcon::onBlur() { picture_->setColor(Color::kWhite); }

}  // namespace velmora
