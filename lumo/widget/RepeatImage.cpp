/*
 * Draws copies of one texture through a sprite batch and lets LayoutUtil arrange them. The setters
 * store the count, the gaps and the direction, and drawRenderer builds the copies anew from these.
 * The batch is created by the first source that has a name, and until then nothing is drawn.
 */
#include "lumo/widget/RepeatImage.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "lumo/core/LumoMgr.h"

namespace lumo {

bool RepeatImage::init(const std::string& name) {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::RepeatImage;
  setSource(name);
  return true;
}

void RepeatImage::setSource(const std::string& name) {
  if (name.empty()) return;
  if (!batch_) {
    batch_ = engine::makeHandle<engine::SpriteBatch>();
    addConduit(batch_);
  }
  const std::string path = LumoMgr::getInstance()->getImageFullPath(name);
  batch_->setTexture(engine::Director::getInstance().getTextureCache().load(path));
  redraw();
}

void RepeatImage::setRepeatCnt(int64_t count) {
  // The limit is applied to the 64-bit value, before the narrowing. Cast first, 65537 would wrap
  // round to 1; this way it becomes 10 with the default limit, and -3 becomes 0.
  change(repeatCnt_, static_cast<uint16_t>(std::clamp<int64_t>(count, 0, mostCopies_)));
}

void RepeatImage::setMostCopies(uint16_t most) {
  mostCopies_ = most;
  // Applies the new limit to the stored count: 8 copies under a limit of 5 become 5, and raising
  // the limit later does not bring the 8 back.
  setRepeatCnt(repeatCnt_);
}

void RepeatImage::setDirection(ScrollDirection direction) {
  if (direction == ScrollDirection::Vertical) {
    // The whole layout is replaced, so the gaps are carried over by hand. Directions other than
    // the two handled here leave it as it was.
    param_ = {LayoutType::Vertical, param_.hGap, param_.vGap, HAlign::Middle, VAlign::Bottom};
  } else if (direction == ScrollDirection::Horizontal) {
    param_ = {LayoutType::Horizontal, param_.hGap, param_.vGap, HAlign::Left, VAlign::Middle};
  }
  redraw();
}

ScrollDirection RepeatImage::getDirection() const {
  return param_.type == LayoutType::Horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
}

void RepeatImage::setGap(int gap) {
  param_.hGap = param_.vGap = gap;
  redraw();
}

void RepeatImage::drawRenderer(bool resize) {
  if (parsing_ || !batch_) return;
  // Each draw replaces all the copies, so a pointer to one of them does not outlast the next draw.
  batch_->removeAllChildren();
  for (int i = 0; i < repeatCnt_; ++i) batch_->addChild(engine::Sprite::createWithTexture(batch_->getTexture()));

  const LayoutUtil::Nodes copies = batch_->getChildren();
  // A count of 0 skips the layout and gives an empty size.
  const Size content = copies.empty() ? Size() : LayoutUtil::layout(param_, {-1, -1}, copies);
  if (resize) updateSizeFromContent(content);
}

void RepeatImage::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<RepeatImage> kAttributes{
      {"source|src", &RepeatImage::setSource},
      {"texturerect|rect", &RepeatImage::setTextureRect},
      {"repeat|repeatcnt", &RepeatImage::setRepeatCnt},
      {"direction", &RepeatImage::setDirection},
      {"gap", &RepeatImage::setGap},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
