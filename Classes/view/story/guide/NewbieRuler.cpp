/*
 * Lays a dark cover over the window with a hole that follows the finger, and prints the touched
 * point as measured from nine origins. init builds the cover, the outline and the labels once;
 * after onEnter, touches go through fillRulers, which rewrites the labels and moves the hole. One
 * index serves as label slot, anchor slot and guide::Origin value, so the three must keep the same
 * order.
 */
#include "Classes/view/story/guide/NewbieRuler.h"

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "engine/core/Services.h"
#include "engine/scene/Drawing.h"
#include "engine/scene/StencilClip.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {

NewbieRuler::~NewbieRuler() {
  // The manager may be gone already when the ruler is destroyed; then there is nobody to tell.
  if (NewbieMgr* manager = NewbieMgr::existing()) manager->completeRuler();
}

bool NewbieRuler::init() {
  if (!ViewPanel::init({.modalType = ModalType::Guide, .maskOpacity = 0, .swallow = false})) return false;
  setContentSize(engine::director().getWinSize());
  addVeil();
  addFrameOutline();
  addReadings();
  return true;
}

void NewbieRuler::addVeil() {
  hole_ = lumo::Image::create("guider/newbie_mask.png");
  hole_->ignoreAnchorPointForPosition(false);
  hole_->setScale(0.8f);

  auto* clip = engine::StencilClip::create(hole_);
  clip->setAlphaThreshold(0.1f);
  // Inverted, the clip draws the shade everywhere but under the picture; otherwise only the hole
  // would be dark.
  clip->setInverted(true);
  clip->addChild(ShownShade::create(Color::kBlack.withAlpha(100)));
  addChild(clip);
}

void NewbieRuler::addFrameOutline() {
  // Half extents, so that the rectangle is centred on the drawing's own origin and setPosition can
  // put it in the middle.
  const float x = guide::kFrame.width / 2;
  const float y = guide::kFrame.height / 2;
  auto* outline = engine::Drawing::create();
  outline->drawPolygon(std::array<Vec2, 4>{{{-x, -y}, {x, -y}, {x, y}, {-x, y}}}, Color::kTransparent, 1,
                       Color::kWhite);
  outline->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(outline);
}

void NewbieRuler::addReadings() {
  constexpr float kMargin = 20;
  constexpr std::array<Vec2, 9> kAnchors{
      {{0.5f, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0.5f}}};
  // In a 960 x 640 window the room is 920 x 600, so anchor {1, 0.5} lands at (940, 320). The label
  // takes the same anchor, so its text grows inwards from the margin.
  const Size room = getContentSize() - Size(2 * kMargin, 2 * kMargin);

  for (size_t origin = 0; origin < readings_.size(); ++origin) {
    const Vec2 anchor = kAnchors[origin];
    lumo::Label* label = readings_[origin] = lumo::Label::create("0,0", 30);
    label->setTextColor(origin == 0 ? Color::kYellow : Color::kWhite);
    label->enableOutline(Color::kBlack, 2);
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(anchor);
    label->setPosition(kMargin + anchor.x * room.width, kMargin + anchor.y * room.height);
    addChild(label);
  }
}

void NewbieRuler::onEnter() {
  ViewPanel::onEnter();
  auto* listener = engine::TouchListener::create();
  listener->onBegan = std::bind_front(&NewbieRuler::onTouchBegan, this);
  listener->onMoved = std::bind_front(&NewbieRuler::onTouchMoved, this);
  engine::eventDispatcher().addListener(listener, this);
}

bool NewbieRuler::onTouchBegan(engine::Touch* touch, engine::Event*) {
  fillRulers(touch->getLocation());
  return true;
}

void NewbieRuler::onTouchMoved(engine::Touch* touch, engine::Event*) { fillRulers(touch->getLocation()); }

void NewbieRuler::fillRulers(Vec2 point) {
  for (int origin = 0; origin < std::ssize(readings_); ++origin) {
    // The casts below drop the fraction towards zero: 12.9 prints as 12.
    const Vec2 reading = guide::fromWindow(point, guide::Origin{origin}, getContentSize());
    readings_[origin]->setText(
        formatText("[%d] %d, %d", origin, static_cast<int>(reading.x), static_cast<int>(reading.y)));
  }
  hole_->setPosition(point);
}

}  // namespace velmora
