/*
 * Shows part of a nine-slice picture by putting the slices under a clip node and drawing a
 * rectangle of the wanted width into its stencil, so the percentage cuts the picture and does not
 * squeeze it.
 */
#include "lumo/widget/ProgressImage.h"

#include <algorithm>

#include "engine/scene/Drawing.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/StencilClip.h"

namespace lumo {

bool ProgressImage::init(const std::string& name, const Rect& textureRect, const Rect& capInsets) {
  if (!initSlices(name, textureRect, capInsets)) return false;
  widgetType_ = WidgetType::ProgressImage;
  stencil_ = engine::Drawing::create();
  clip_ = engine::StencilClip::create(stencil_);
  clip_->addChild(slices_);
  addConduit(clip_);
  return true;
}

// A NaN fails the comparison and becomes 0, as a negative value does.
void ProgressImage::setPercent(float percent) { change(percent_, percent > 0 ? std::min(percent, 100.f) : 0); }

void ProgressImage::drawRenderer(bool resize) {
  if (parsing_) return;
  const Size size = stretchSlices();
  clip_->setContentSize(size);
  // The old rectangle goes first, so that the bar can also shrink. A width of 200 at 25 percent
  // gives a rectangle 50 wide.
  stencil_->clear();
  stencil_->drawSolidRect({}, {size.width * percent_ / 100, size.height}, Color::kWhite);
  if (resize) updateSizeFromContent(size);
}

void ProgressImage::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ProgressImage> kAttributes{
      {"percent", &ProgressImage::setPercent},
  };
  SlicedImage::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
