#include "Classes/view/common/widget/ArrowMove.h"

#include "Classes/base/Actions.h"
#include "lumo/widget/Image.h"

namespace velmora {

bool ArrowMove::init() {
  if (!Widget::init()) return false;
  image_ = lumo::Image::create();
  addAtOrigin(image_);
  return true;
}

void ArrowMove::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<ArrowMove> kAttributes{
      {"source", &ArrowMove::setSource},
      {"duration", &ArrowMove::setDuration},
      {"distance", &ArrowMove::setDistance},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

void ArrowMove::drawRenderer(bool) {
  if (parsing_ || source_.empty()) return;

  image_->setSource(source_);
  image_->stopAllActions();
  updateSizeFromContent(image_->getContentSize());
  engine::Action* rise = act::moveBy(duration_, {0, distance_});
  image_->runAction(act::repeatForever(act::sequence(rise, rise->reverse())));
}

}  // namespace velmora
