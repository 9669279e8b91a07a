#include "Classes/view/common/widget/button/SoulBtn.h"

#include "Classes/base/util/Numbers.h"
#include "lumo/lxml/WidgetHelper.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr std::string_view kLabelId = "show_label";
constexpr std::string_view kPictureId = "img";
constexpr float kNodeY = 52;

}  // namespace

lumo::Box* SoulBtn::findBox() const { return lumo::WidgetHelper::findBoxByID(getUpState(), "box_show"); }
lumo::Label* SoulBtn::findLabel() const { return lumo::WidgetHelper::findLabelByID(findBox(), kLabelId); }

void SoulBtn::setInfo(bool always, const std::string& text) {
  info_ = text;
  resetBox(always);
  if (lumo::Label* label = findLabel()) {
    label->setVisible(true);
    label->setString(text);
  }
}

void SoulBtn::setNode(bool always, lumo::Widget* widget) {
  const engine::Handle<Widget> keepAlive(widget);
  resetBox(always);
  if (lumo::Label* label = findLabel()) label->setVisible(false);
  lumo::Box* box = findBox();
  if (!box || !widget) return;

  widget->ignoreAnchorPointForPosition(false);
  widget->setPercentX(50);
  widget->setY(kNodeY);
  box->addWidget(widget);
}

/// Shows or hides the box, and takes out the widget that it was given before.
void SoulBtn::resetBox(bool alwaysShown) {
  alwaysShown_ = alwaysShown;
  lumo::Box* box = findBox();
  if (!box) return;
  box->setVisible(alwaysShown);
  for (Widget* child : Widgets(box->getWidgetChildren())) {
    if (child->getId() != kLabelId && child->getId() != kPictureId) box->removeWidget(child);
  }
}

void SoulBtn::onFocus() {
  Button::onFocus();
  lumo::Box* box = findBox();
  if (!box) return;
  // The box keeps its size while the button shrinks.
  if (getScaleMode()) box->setScale(rules::safeRatio(1, getScaleModeFactor(), 1));
  if (alwaysShown_) return;
  box->setVisible(true);
  if (lumo::Label* label = findLabel()) label->setString(info_);
}

void SoulBtn::onBlur() {
  Button::onBlur();
  lumo::Box* box = findBox();
  if (!box) return;
  if (getScaleMode()) box->setScale(1);
  if (!alwaysShown_) box->setVisible(false);
}

}  // namespace velmora
