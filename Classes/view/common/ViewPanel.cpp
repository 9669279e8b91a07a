#include "Classes/view/common/ViewPanel.h"

#include <algorithm>
#include <chrono>
#include <ranges>

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Actions.h"
#include "Classes/view/common/DoubleTap.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/WindowFit.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "engine/base/Clock.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Widget.h"

namespace velmora {
namespace {

constexpr int kTransitionTag = 0x7a51;
constexpr std::string_view kHideKey = "ViewPanel_hide";
constexpr float kPopSeconds = 0.1f;

/// Always odd, which leaves the even number below each panel to the mask.
int zOrderOf(const ViewPanel& panel, size_t place) {
  return static_cast<int>(panel.getModalType()) + 2 + 2 * static_cast<int>(place);
}

/// Whether some widget below the node takes its size or its place from the window's.
bool readsWindow(const Node& node) {
  if (const auto* widget = dynamic_cast<const lumo::Widget*>(&node); widget && widget->hasWindowAttributes()) {
    return true;
  }
  return std::ranges::any_of(node.getChildren(), [](const Handle<Node>& child) { return readsWindow(*child); });
}

}  // namespace

ViewPanel::~ViewPanel() { std::erase(stack_, this); }

bool ViewPanel::init(const Options& options) {
  options_ = options;
  return DataNode::init();
}

bool ViewPanel::initWithLxml(const std::string& name, const Options& options) {
  options_ = options;
  return DataNode::initWithLxml(name);
}

bool ViewPanel::initPopup(const std::string& layout, Options options) {
  options.effect = options.effect.value_or(Effect::Pop);
  if (layout.empty()) return init(options);
  if (!initWithLxml(layout, options)) return false;
  if (lumo::Widget* close = findOptional("btn_close")) bindClick(close, [this] { hide(); });
  return true;
}

bool ViewPanel::initPopup(const std::string& layout) { return initPopup(layout, Options{}); }

void ViewPanel::show() {
  const Handle<ViewPanel> alive = this;
  unschedule(kHideKey);
  if (std::exchange(hiding_, false)) stopActionByTag(kTransitionTag);
  exeShow();
}

void ViewPanel::exeShow(float) {
  engine::Scene* root = engine::director().getRunningScene();
  if (!root) return;
  // The tap that opened it, whose second touch may come yet.
  openedBy_.reset();
  if (const auto tap = recentTap()) openedBy_ = OpeningTap{tap->release.location, tap->release.at};

  setPosition(placeInWindow());
  setLocalZOrder(zOrderOf(*this, stack_.size()));
  if (getParent() != root) {
    removeFromParent();
    root->addChild(this);
  }
  if (getParent() != root) return;  // it closed itself on entering

  if (takesTaps()) DoubleTapShield::lowered();
  pushSelfToModalVec();
  reorderModalVecZorder();
  onShowAnimate();
}

void ViewPanel::onShowAnimate() {
  setVisible(true);
  if (options_.effect != Effect::Pop) return onShowComplete();

  setPosition(placeInWindow());
  setScale(0.1f);
  runTransition(act::sequence(act::backOut(act::scaleTo(kPopSeconds, 1)), act::delay(kPopSeconds),
                              act::call([this] { onShowComplete(); })));
}

void ViewPanel::onShowComplete() { setVisible(true); }

Vec2 ViewPanel::placeInWindow() const { return windowPoint(0.5f, 0.5f); }

void ViewPanel::fitToWindow(Size margin) {
  fitMargin_ = margin;
  lumo::Widget* root = getUIReader() ? getUIReader()->getRootWidget() : nullptr;
  if (!root) return;
  // From the layout's own size, so that a window that grows lets it grow back.
  root->setScale(1);
  root->setPosition(root->isIgnoreAnchorPointForPosition() ? Vec2() : root->getAnchorPointInPoints());
  setContentSize(root->getContentSize());
  fitLayoutToWindow(*this, *root, margin);
}

void ViewPanel::onWindowResized(Size before) {
  if (fitMargin_) fitToWindow(*fitMargin_);
  // A popup is laid out again only when its layout reads the window, as one that grows with the window's height does:
  // any other stands as it opened, whatever the window.
  const Size size = getContentSize();
  const bool covers = size.width >= before.width - 1 && size.height >= before.height - 1;
  if (covers || readsWindow(*this)) windowFit_.refit(*this, before);
  if (getParent() == engine::director().getRunningScene()) setPosition(placeInWindow());
}

void ViewPanel::hide() {
  if (std::exchange(hiding_, true)) return;
  const Handle<ViewPanel> alive = this;
  shieldWhatItCovers();
  onHideAnimate();
}

bool ViewPanel::takesTaps() const {
  return options_.swallow && (options_.modalType == ModalType::Panel || options_.modalType == ModalType::Alert);
}

void ViewPanel::shieldWhatItCovers() const {
  // Only a popup: beneath a full screen lies another screen, whose own back button a player may well tap next.
  const Size window = engine::director().getWinSize();
  const Size size = getContentSize();
  const bool isPopup = size.width < window.width - 1 || size.height < window.height - 1;
  engine::Scene* root = engine::director().getRunningScene();
  const auto tap = recentTap();  // none when the popup closes of itself, long after a touch
  if (!isPopup || !takesTaps() || !isRunning() || !isVisible() || !root || !tap) return;
  // That touch went to one of the popup's widgets, or outside the popup when that closes it.
  const auto isMine = [this](const engine::WeakHandle<engine::Node>& taker) {
    if (taker.get() == this) return options_.closeOutside;
    for (const engine::Node* node = taker.get(); node; node = node->getParent()) {
      if (node == this) return true;
    }
    return false;
  };
  if (std::ranges::none_of(tap->release.takers, isMine)) return;
  // Beneath the popup while it shrinks away, above all that it covered.
  root->addChild(DoubleTapShield::create(tap->release.location, tap->left), getLocalZOrder() - 1);
}

void ViewPanel::hideAfter(float seconds) {
  scheduleOnce(kHideKey, seconds, [this](float) { hide(); });
}

void ViewPanel::onHideAnimate() {
  if (options_.effect != Effect::Pop) return onHideComplete();

  runTransition(act::sequence(act::backIn(act::scaleTo(kPopSeconds, 0.2f)), act::hide(), act::call([this] {
                                getMask()->setVisible(false);
                                onHideComplete();
                              })));
}

void ViewPanel::onHideComplete() {
  hiding_ = false;
  removeFromParent();
}

void ViewPanel::runTransition(engine::Action* action) {
  stopActionByTag(kTransitionTag);
  action->setTag(kTransitionTag);
  runAction(action);
}

bool ViewPanel::isInTransition() const { return getActionByTag(kTransitionTag) != nullptr; }

void ViewPanel::popIn(std::function<void()> settled) {
  setVisible(true);
  setPosition(placeInWindow());
  setScale(0.1f);
  engine::Action* grow = act::backOut(act::scaleTo(kPopSeconds, 1));
  engine::Action* complete = act::call([this] { onShowComplete(); });
  runTransition(settled ? act::sequence(grow, complete, act::delay(kPopSeconds), act::call(std::move(settled)))
                        : act::sequence(grow, complete));
}

void ViewPanel::popOut() {
  runTransition(act::sequence(act::backIn(act::scaleTo(kPopSeconds, 0.2f)), act::hide(),
                              act::call([this] { onHideComplete(); })));
}

void ViewPanel::onEnter() {
  letAlertAboveGuide(true);
  DataNode::onEnter();
  extendBackdropsToShown(*this);
  if (options_.swallow) listenToTouches();
}

void ViewPanel::onExit() {
  letAlertAboveGuide(false);
  DataNode::onExit();
  engine::eventDispatcher().removeListenersOf(this);
  std::erase(stack_, this);
  reorderModalVecZorder();
  if (ViewMgr* views = ViewMgr::existing()) views->removePanelFromQueue(this);
}

void ViewPanel::letAlertAboveGuide(bool alertIsUp) const {
  if (options_.modalType != ModalType::Alert) return;
  const auto isOtherAlert = [this](const ViewPanel* panel) {
    return panel != this && panel->getModalType() == ModalType::Alert;
  };
  if (std::ranges::any_of(stack_, isOtherAlert)) return;  // one that was raised while this one closed, or the reverse

  const auto guide = std::ranges::find(stack_, ModalType::Guide, &ViewPanel::getModalType);
  if (guide != stack_.end()) (*guide)->setForceSwallow(!alertIsUp);
}

void ViewPanel::listenToTouches() {
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = std::bind_front(&ViewPanel::onTouchBegan, this);
  listener->onMoved = std::bind_front(&ViewPanel::onTouchMoved, this);
  listener->onEnded = std::bind_front(&ViewPanel::onTouchEnded, this);
  listener->onCancelled = std::bind_front(&ViewPanel::onTouchCancelled, this);
  engine::eventDispatcher().addListener(listener, this);
}

bool ViewPanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return false;
  touchBeganInside_ = isTouchIn(touch);
  // The second touch of the double tap that opened the popup lands where the first did, most often outside it: it
  // does not close what has only just opened.
  touchBeganEarly_ = false;
  if (openedBy_) {
    const float since = std::chrono::duration<float>(engine::Clock::steadyNow() - openedBy_->at).count();
    touchBeganEarly_ = since >= 0 && since < kDoubleTapSeconds &&
                       touch->getLocation().distance(openedBy_->location) <= kDoubleTapReach;
  }
  return touchBeganInside_ || options_.swallow;
}

void ViewPanel::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (options_.closeOutside && !touchBeganInside_ && !touchBeganEarly_ && !isTouchIn(touch)) hide();
}

bool ViewPanel::isTouchIn(const engine::Touch* touch) const {
  return Rect({}, getContentSize()).containsPoint(convertToNodeSpace(touch->getLocation()));
}

void ViewPanel::setMaskOpacity(uint8_t opacity) {
  options_.maskOpacity = opacity;
  if (isRunning()) reorderModalVecZorder();
}

void ViewPanel::pushSelfToModalVec() {
  std::erase(stack_, this);
  stack_.push_back(this);
  std::ranges::stable_sort(stack_, {}, &ViewPanel::getLocalZOrder);
}

void ViewPanel::reorderModalVecZorder() {
  for (size_t place = 0; place < stack_.size(); ++place) stack_[place]->setLocalZOrder(zOrderOf(*stack_[place], place));
  std::ranges::stable_sort(stack_, {}, &ViewPanel::getLocalZOrder);

  engine::ColorLayer* mask = getMask();
  mask->setVisible(!stack_.empty());
  // All that the window shows, also beyond the design in a window of another shape.
  const Rect shown = engine::director().getVisibleRect();
  mask->setContentSize(shown.size);
  mask->setPosition(shown.origin);
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    const ViewPanel* panel = *it;
    mask->setLocalZOrder(panel->getLocalZOrder() - 1);
    mask->setOpacity(panel->getMaskOpacity());
    if (panel->getMaskOpacity() != 0) break;
  }
}

engine::ColorLayer* ViewPanel::getMask() {
  static WeakHandle<engine::ColorLayer> mask;  // the root scene owns it
  if (!mask) {
    mask = engine::ColorLayer::create(Color::kBlack, engine::director().getWinSize());
    mask->setVisible(false);
  }
  engine::Scene* root = engine::director().getRunningScene();
  if (root && !mask->getParent()) root->addChild(mask);
  return mask;
}

void ViewPanel::selfie() {
  if (options_.modalType != ModalType::Panel || getContentSize() == Size()) return;
  auto* picture = engine::RenderTexture::create(engine::director().getWinSize());
  if (picture->render(*this)) picture->savePng(engine::Files::getInstance().getWritablePath() + "velmora_shoot.png");
}

}  // namespace velmora
