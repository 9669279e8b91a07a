/*
 * Builds a popup from a content box and a corner close button; the framed variant loads a layout,
 * passes its size to the plain init, then fills the box that init made.
 */
#include "Classes/view/common/RightClosePanel.h"

#include "Classes/view/common/widget/button/ImgBtn.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Box.h"

namespace velmora {

bool RightClosePanel::init(const Size& size) {
  // An unset effect would mean no animation here, since only initPopup defaults to a pop.
  if (!ViewPanel::init(Options{.effect = Effect::Pop})) return false;
  setContentSize(size);

  contentBox_ = lumo::Box::create();
  contentBox_->setContentSize(size);
  contentBox_->ignoreAnchorPointForPosition(true);
  addChild(contentBox_);

  ImgBtn* button = ImgBtn::create();
  button->setId("btn_close");
  button->setSrc("comm/btn_close_a.png");
  button->setSrcDown("comm/btn_close_b.png");
  button->setTouchExtend(15);
  button->setPosition(size.width, size.height);
  button->setTouchCallfunc(std::bind_front(&RightClosePanel::closeFunc, this));
  // Order 2 keeps the button above the content box, whatever that holds.
  addChild(button, 2);
  closeButton_ = button;
  return true;
}

bool RightClosePanel::initFramed(const std::string& layout) {
  if (!showLayout(layout) || !init(Size(getContentSize()))) return false;
  contentBox_->addChild(getUIReader()->getRootWidget());
  // A layout may have a close button of its own too.
  if (lumo::Widget* close = findOptional("btn_close")) bindClick(close, [this] { hide(); });
  return true;
}

void RightClosePanel::closeFunc(lumo::Widget*, lumo::TouchType type) {
  // Other touch phases arrive here too and must not hide the popup.
  if (type == lumo::TouchType::Click) hide();
}

}  // namespace velmora
