/*
 * Drives one shared busy view: showing sets its text and starts the wheel, hiding stops the wheel.
 * As there is no count of callers, a single hide ends the indicator however often it was shown.
 */
#include "Classes/view/common/popup/IndicatorView.h"

#include "Classes/base/Lang.h"
#include "Classes/view/common/popup/SharedPopup.h"
#include "Classes/view/common/widget/Armature.h"
#include "lumo/widget/Label.h"

namespace velmora {

void IndicatorView::ShowIndicator(const std::string& text) {
  IndicatorView* indicator = SharedPopup<IndicatorView>::get();
  if (!indicator) return;
  indicator->setText(text);
  indicator->show();
}

void IndicatorView::HideIndicator() {
  // Uses `existing` rather than `get`, so that hiding does not create a view just to hide it.
  if (IndicatorView* indicator = SharedPopup<IndicatorView>::existing()) indicator->hide();
}

bool IndicatorView::init() {
  if (!ViewPanel::init({.modalType = ModalType::Indicator})) return false;

  wheel_ = Armature::create("ui_effect/gameloading/data.xml");
  if (!wheel_) return false;
  wheel_->setScale(0.8f);
  addChild(wheel_);

  label_ = lumo::Label::create(20);
  label_->setTextColor(Color::kWhite);
  label_->setPositionY(-55);
  addChild(label_);
  // An empty text selects the default caption. The label has to exist by now, as `setText` uses it
  // unchecked.
  setText({});
  return true;
}

void IndicatorView::setText(const std::string& text) {
  label_->setText(text.empty() ? Lang::get("view", "indicator", "label", "loading") : text);
}

void IndicatorView::setOpacity(uint8_t opacity) { wheel_->setOpacity(opacity); }

void IndicatorView::exeShow(float) {
  // `ShowIndicator` calls `show` each time; with a parent already set, the view is up and must not
  // be added or animated again.
  if (!getParent()) ViewPanel::exeShow();
}

void IndicatorView::onShowAnimate() {
  wheel_->play("Gameloading");
  ViewPanel::onShowAnimate();
}

void IndicatorView::onHideAnimate() {
  wheel_->stop();
  ViewPanel::onHideAnimate();
}

}  // namespace velmora
