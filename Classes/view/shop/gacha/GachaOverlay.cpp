#include "Classes/view/shop/gacha/GachaOverlay.h"

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/Actions.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/view/shop/gacha/GachaCommon.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {

GachaOverlay::~GachaOverlay() {
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->unload(heldArmatures_);
}

bool GachaOverlay::initOverlay(const std::string& layout, uint32_t gachaId) {
  if (!Widget::init()) return false;
  for (const char* file : {kDrawArmature, kItemGlowArmature, kResultArmature}) {
    heldArmatures_.push_back(lumo::LumoMgr::getInstance()->getAnimFullPath(file));
  }
  ArmatureLoader::getInstance()->load(heldArmatures_);

  setContentSize(engine::director().getWinSize());
  body_ = Layout(layout);
  if (!body_.getRoot()) return false;
  addWidget(body_.getRoot());
  gachaId_ = gachaId;
  body_.setShown("vbox_bottom", false);
  body_.setShown("hbox_get", false);
  showCost();
  onReply(eMessageRole_PropChange_S, [this](CommData&) { showCost(); });
  return true;
}

void GachaOverlay::onEnter() {
  Replying::onEnter();
  setTouchEnabled(true);
  setSwallowTouch(true);
}

void GachaOverlay::showCost() const { showDrawCost(body_, gachaId_); }

void GachaOverlay::showExtraGain() const {
  const auto* draw = cfgRow<GachaCfg>(gachaId_);
  if (!draw || draw->getValue() == 0) return;
  body_.setShown("hbox_get", true);
  body_.setText("label_get", draw->getValue());
}

void GachaOverlay::raiseBottomBar(float hiddenY, float peakY, float y, std::function<void()> onRaised) const {
  lumo::Widget* bar = body_.find("vbox_bottom");
  if (!bar) return;
  bar->setVisible(true);
  bar->setBottom(hiddenY);
  // By, not to: a window resized during the rise moves the bar to its place in the new window, and the rest of the rise
  // goes on from there.
  const float from = bar->getPositionY();
  bar->runAction(act::sequence(act::moveBy(0.12f, {0, peakY - from}), act::moveBy(0.05f, {0, y - peakY}),
                               onRaised ? act::call(std::move(onRaised)) : nullptr));
}

void GachaOverlay::slideOut(lumo::Widget* header, float headerY, float bottomY) {
  if (std::exchange(closing_, true)) return;
  const auto slide = [](lumo::Widget* part, float y) {
    if (part) part->runAction(act::moveBy(0.12f, {0, y - part->getPositionY()}));
  };
  slide(header, headerY);
  slide(body_.find("vbox_bottom"), bottomY);
  scheduleOnce("HideAnimComplete", 0.14f, [this](float) { onHideAnimComplete(); });
}

void GachaOverlay::onHideAnimComplete() {
  const Handle<GachaOverlay> keepAlive(this);
  if (onClosed_) onClosed_();
  removeFromParent();
}

void GachaOverlay::drawAgain() {
  if (closing_) return;
  requestDraw(gachaId_, DrawMethod::Pay);
  removeFromParent();
}

}  // namespace velmora
