/*
 * Hangs the children under a clip node that draws them through the stencil and lists them in
 * widgetChildren_ as well, so inserting and removing have to change both.
 */
#include "lumo/widget/ClipView.h"

#include <algorithm>

#include "engine/scene/StencilClip.h"

namespace lumo {

bool ClipView::init() {
  if (!Widget::init()) return false;
  widgetType_ = WidgetType::ClipView;
  clip_ = engine::StencilClip::create();
  addConduit(clip_);
  return true;
}

void ClipView::setStencil(Widget* stencil) {
  if (!stencil) return;
  // The stencil's lower left corner, not its anchor point, goes to the view's origin.
  stencil->ignoreAnchorPointForPosition(true);
  stencil->setPosition(0, 0);
  clip_->setStencil(stencil);
  redraw();
}

void ClipView::setAlphaThreshold(float threshold) { clip_->setAlphaThreshold(threshold); }

void ClipView::setInverted(bool inverted) { clip_->setInverted(inverted); }

void ClipView::insertWidget(Widget* widget, size_t index) {
  if (!widget) return;
  clip_->addChild(widget);
  // An index past the end appends: 9 in a list of 2 becomes 2. It orders the list alone, as
  // addChild above is not told of it.
  widgetChildren_.insert(widgetChildren_.begin() + std::min(index, widgetChildren_.size()), widget);
}

void ClipView::removeWidget(Widget* widget, bool cleanup) {
  clip_->removeChild(widget, cleanup);
  std::erase(widgetChildren_, widget);
}

void ClipView::removeAllWidget() {
  clip_->removeAllChildren();
  widgetChildren_.clear();
}

void ClipView::parseAttr(const std::string& name, const Widgets& widgets) {
  if (name == "stencil" && !widgets.empty()) setStencil(widgets.front());
}

void ClipView::parseAttr(const AttrNames& names, const AttrValues& values) {
  static const AttrTable<ClipView> kAttributes{
      {"alphathreshold", &ClipView::setAlphaThreshold},
      {"inverted", &ClipView::setInverted},
  };
  Widget::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace lumo
