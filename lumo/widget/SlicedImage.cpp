#include "lumo/widget/SlicedImage.h"

#include "engine/scene/NineSlice.h"
#include "lumo/core/LumoMgr.h"

namespace lumo {

bool SlicedImage::initSlices(const std::string& name, const Rect& textureRect, const Rect& capInsets) {
  if (!Widget::init()) return false;
  slices_ = engine::NineSlice::create();
  slices_->ignoreAnchorPointForPosition(true);
  slices_->setAnchorPoint({});
  showPicture(name, textureRect, capInsets);
  return true;
}

void SlicedImage::setSource(const std::string& name, const Rect& capInsets) {
  if (name == source_) return;
  showPicture(name, {}, capInsets);
  redraw();
}

void SlicedImage::showPicture(const std::string& name, const Rect& textureRect, const Rect& capInsets) {
  source_ = name;
  if (name.empty()) {
    slices_->setTexture(nullptr);
  } else {
    slices_->setTexture(LumoMgr::getInstance()->getImageFullPath(name), textureRect, capInsets);
  }
}

Size SlicedImage::getRenderContentSize() const { return slices_->getContentSize(); }

Size SlicedImage::stretchSlices() {
  slices_->setContentSize(requestedSizeOr(getRenderContentSize()));
  return getRenderContentSize();
}

void SlicedImage::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<SlicedImage> kAttributes{
      {"source|src",
       [](SlicedImage& image, const Attr& attr) { image.setSource(attr.text, attr.sibling<Rect>("capinsets")); }},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
  mentionAttributes("capinsets");
}

}  // namespace lumo
