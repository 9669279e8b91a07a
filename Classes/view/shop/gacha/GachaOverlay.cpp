#include "Classes/view/shop/gacha/GachaOverlay.h"

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/base/Actions.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/shop/gacha/GachaCommon.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

constexpr float kSlideOutSeconds = 0.12f;

}  // namespace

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
  // It rests at `y` and rises to it from beyond the window's foot, a little past it and back, measured from the rest.
  bar->setBottom(hiddenY);
  const float hidden = bar->getPositionY() - y;
  bar->setPositionY(y + hidden - roomBelow());
  const Offset below = [hidden](Vec2) { return Vec2{0, hidden - roomBelow()}; };
  bar->runAction(act::sequence(slide(0.12f, below, fixedOffset({0, peakY - y})),
                               slide(0.05f, fixedOffset({0, peakY - y}), fixedOffset({})),
                               onRaised ? act::call(std::move(onRaised)) : nullptr));
}

void GachaOverlay::slideOut(lumo::Widget* header, float headerBeyond, float bottomBeyond) {
  if (std::exchange(closing_, true)) return;
  // Each ends that far beyond the edge of what the window shows, a tall window's room past the design too, wherever
  // a window resized meanwhile puts that edge.
  const auto slideAway = [](lumo::Widget* part, float beyond, bool up) {
    if (!part || !part->getParent()) return;
    const Offset away = [part, beyond, up](Vec2 rest) {
      const Rect shown = engine::director().getVisibleRect();
      const Node& parent = *part->getParent();
      const float edge = parent.convertToNodeSpace({0, up ? shown.getMaxY() : shown.getMinY()}).y;
      // From the node's place to the side of its box that leaves last.
      const Rect box = part->getBoundingBox();
      const float reach = up ? part->getPositionY() - box.getMinY() : part->getPositionY() - box.getMaxY();
      return Vec2{0, edge + (up ? beyond : -beyond) + reach - rest.y};
    };
    part->runAction(slide(kSlideOutSeconds, fixedOffset({}), away));
  };
  slideAway(header, headerBeyond, true);
  slideAway(body_.find("vbox_bottom"), bottomBeyond, false);
  // Timed as the slides are, so that both have ended when it closes.
  runAction(act::sequence(act::delay(kSlideOutSeconds + 0.02f), act::call([this] { onHideAnimComplete(); })));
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
