#include "Classes/view/story/guide/NewbieLayer.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/story/guide/Bob.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/TextField.h"

namespace velmora {
namespace {

namespace act = engine::act;

constexpr float kFocusSide = 75;
constexpr float kAboveAll = 2;
constexpr int kTallWindow = 768;
constexpr int kBlocksBetweenSteps = 1;  // a row's type

constexpr float kBreathIn = 0.9f;
constexpr float kBreathOut = 1.05f;
constexpr float kArrowNear = 40;
constexpr float kArrowFar = 60;

Node* stencilOf(const lumo::Widget* clipView) {
  if (!clipView) return nullptr;
  for (Node* child : clipView->getChildren()) {
    if (auto* clip = dynamic_cast<engine::StencilClip*>(child)) return clip->getStencil();
  }
  return nullptr;
}

}  // namespace

bool NewbieLayer::init() {
  if (!initWithLxml("guider/newbie.xml", {.modalType = ModalType::Guide, .maskOpacity = 0})) return false;
  textBox_ = find("boxDialogue");
  hole_ = stencilOf(find("clipview"));
  glow_ = find("imgGlow");
  arrow_ = find("imgArr");
  tapHint_ = find("imgClick");
  if (!textBox_ || !hole_ || !glow_ || !arrow_ || !tapHint_) return false;

  hole_->ignoreAnchorPointForPosition(false);
  return true;
}

void NewbieLayer::onEnter() {
  ViewPanel::onEnter();
  setForceSwallow(true);
}

void NewbieLayer::setForceSwallow(bool force) {
  const float z = force ? kAboveAll : 0;
  setGlobalZOrder(z);
  for (const char* id : {"txtStep", "btnClose", "btnGoto", "btnSkip"}) {
    if (auto* control = find(id)) control->setGlobalZOrder(z);
  }
}

NewbieLayer::Mask NewbieLayer::mask() const { return row_ ? static_cast<Mask>(row_->getMask()) : Mask::None; }

bool NewbieLayer::hasPosition() const { return row_ && row_->getPosition() != Vec2(); }

void NewbieLayer::load(uint32_t rowId, Node* focus) {
  row_ = cfgRow<NewbieCfg>(rowId);
  if (!row_) return fadeOut();

  showChildren(true);
  setText("labelContent", row_->getText());
  textBox_->setVisible(!row_->getText().empty());
  showPointer(false);
  setShown("clipview", mask() > Mask::None);
  setShown("clipMask", mask() != Mask::ClearThrough && mask() != Mask::ClearTap);

  if (focus) {
    focusWithNode(*focus);
  } else if (const Vec2 point = translatePos(*row_); point != Vec2()) {
    focusWithPos(point);
  } else {
    centreTextBox();
  }

  tapHint_->stopAllActions();
  tapHint_->setVisible(false);
  tapHint_->setPositionY(30);
  if (row_->getAuto_next() == 1 && completesOnTap()) playImgClick();
  active_ = true;
}

void NewbieLayer::fadeOut() {
  active_ = false;
  showChildren(false);
}

void NewbieLayer::showChildren(bool shown) {
  for (Node* child : getChildren()) child->setVisible(shown);
}

void NewbieLayer::showPointer(bool shown) {
  hole_->setVisible(shown);
  arrow_->setVisible(shown);
  glow_->setVisible(shown);
}

void NewbieLayer::centreTextBox() {
  const Size room = engine::director().getWinSize() - textBox_->getContentSize();
  textBox_->setPosition(room.width / 2, room.height / 2);
}

Vec2 NewbieLayer::translatePos(const NewbieCfg& row) {
  if (row.getPosition() == Vec2() && row.getPosition_type() == 0) return {};
  const Size window = engine::director().getWinSize();
  if (static_cast<int>(window.height) == kTallWindow && row.getPosition2() != Vec2()) {
    return guide::toWindow(row.getPosition2(), guide::Origin{row.getPosition_type2()}, window);
  }
  return guide::toWindow(row.getPosition(), guide::Origin{row.getPosition_type()}, window);
}

void NewbieLayer::focusWithNode(const Node& node) {
  const Size size = node.getContentSize();
  focusWithPos(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

void NewbieLayer::focusWithPos(Vec2 point) {
  focusRect_ = Rect(point - Vec2{kFocusSide / 2, kFocusSide / 2}, Size{kFocusSide, kFocusSide});
  setFocusPosition(point);
}

void NewbieLayer::setFocusPosition(Vec2 point) {
  const auto callout = guide::placeCallout(point, textBox_->getContentSize(), engine::director().getWinSize());
  textBox_->setPosition(callout.boxPosition);
  hole_->setPosition(point);
  glow_->setPosition(point);
  arrow_->setRotation(callout.arrowAngle);
  arrow_->setPosition(arrowPositionAt(kArrowFar));
  showPointer(mask() > Mask::None && hasPosition());
  play();
}

Vec2 NewbieLayer::arrowPositionAt(float distance) const {
  const float radians = -arrow_->getRotation() * std::numbers::pi_v<float> / 180;
  return glow_->getPosition() + Vec2{std::cos(radians), std::sin(radians)} * distance;
}

void NewbieLayer::play() {
  const auto firstBreath = [] {
    return act::sequence(act::backInOut(act::scaleTo(0.2f, kBreathIn)), act::scaleTo(0.5f, kBreathOut));
  };
  hole_->stopAllActions();
  hole_->runAction(act::sequence(firstBreath(), act::call([this] { handlerActionRepeat(); })));
  glow_->stopAllActions();
  glow_->runAction(firstBreath());
  arrow_->stopAllActions();
  arrow_->runAction(act::moveTo(0.2f, arrowPositionAt(kArrowNear)));
}

void NewbieLayer::handlerActionRepeat() {
  const bool shrinks = hole_->getScale() > 1;
  const auto breath = [shrinks] { return shrinks ? act::scaleTo(0.25f, kBreathIn) : act::scaleTo(0.5f, kBreathOut); };
  hole_->runAction(act::sequence(breath(), act::call([this] { handlerActionRepeat(); })));
  glow_->runAction(breath());
  arrow_->runAction(act::moveTo(0.2f, arrowPositionAt(shrinks ? kArrowNear : kArrowFar)));
}

void NewbieLayer::playImgClick() { startBobbing(*tapHint_); }

bool NewbieLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible() || !row_) return false;
  if (!active_) return row_->getType() == kBlocksBetweenSteps;
  return mask() != Mask::None && (completesOnTap() || !focusRect_.containsPoint(touch->getLocation()));
}

void NewbieLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ViewPanel::onTouchEnded(touch, event);
  if (!active_ || !completesOnTap()) return;
  if (hasPosition() && !focusRect_.containsPoint(touch->getLocation())) return;

  const Handle<NewbieLayer> alive = this;
  if (row_->getAuto_next() != 0) {
    NewbieMgr::getInstance()->completeAndNextNewbie();
  } else {
    NewbieMgr::getInstance()->completeNewbie();
  }
}

void NewbieLayer::handlerButton(lumo::Widget* button, lumo::TouchType type) {
  if (type != lumo::TouchType::Click) return;
  const std::string& id = button->getId();
  if (id == "btnGoto") return jumpToTypedGuide();
  if (id == "btnClose" || id == "btnSkip") closeDebugBox();
  if (id == "btnSkip") NewbieMgr::getInstance()->skip();
}

void NewbieLayer::jumpToTypedGuide() {
  const auto* field = find<lumo::TextField>("txtStep");
  const auto guideId = field ? static_cast<uint32_t>(std::strtol(field->getString().c_str(), nullptr, 10)) : 0;
  if (guideId == 0) return;
  closeDebugBox();
  NewbieMgr::getInstance()->skipTo(guideId, NewbieMgr::kStarted);
  NewbieMgr::getInstance()->hideNewbie();
}

void NewbieLayer::closeDebugBox() {
  setShown("boxOperate", false);
  setShown("maskOperate", false);
}

}  // namespace velmora
