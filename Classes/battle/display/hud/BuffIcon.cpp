/*
 * Shows a battle-wide status as an icon with its round count, brought in by a title band. init
 * builds everything hidden, play runs the entrance, and setRound updates the number. A finger on
 * the icon fills and opens the shared BuffDesc with the status id and round, and lifting it hides
 * the panel. The icons share a count of those alive, by which the last one to go also drops that
 * panel.
 */
#include "Classes/battle/display/hud/BuffIcon.h"

#include "Classes/base/Actions.h"
#include "Classes/battle/display/hud/BuffDesc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "engine/core/Services.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

int iconsAlive = 0;

}  // namespace

BuffIcon* BuffIcon::create(uint32_t statusId) {
  return engine::makeWith<BuffIcon>(static_cast<bool (BuffIcon::*)(uint32_t)>(&BuffIcon::init), statusId);
}

BuffIcon::~BuffIcon() {
  if (--iconsAlive == 0) BuffDesc::destroyShared();
}

bool BuffIcon::init(uint32_t statusId) {
  // Counted before anything can fail, because the destructor takes one off even when init has
  // returned false.
  ++iconsAlive;
  if (!Node::init()) return false;
  setAnchorPoint(engine::kAnchorMiddle);
  statusId_ = statusId;
  status_ = cfgRow<SkillStatusCfg>(static_cast<int>(statusId));

  content_ = Node::create();
  content_->ignoreAnchorPointForPosition(true);
  content_->setCascadeOpacityEnabled(true);
  auto* picture = lumo::Image::create();
  picture->setCascadeOpacityEnabled(true);
  picture->ignoreAnchorPointForPosition(true);
  if (status_) picture->setResSource(status_->getBuff_icon());
  picture->setPosition(8, 0);
  content_->addChild(picture);
  // The picture starts 8 from the left, so a 40 x 40 one makes an icon of 48 x 40.
  content_->setContentSize({picture->getContentSize().width + 8, picture->getContentSize().height});
  setContentSize(content_->getContentSize());
  const Size size = getContentSize();

  roundLabel_ = lumo::Label::create("0", "yuanti", 20);
  roundLabel_->setCascadeOpacityEnabled(true);
  // In a 48 x 40 icon this gives a 43 x 35 box, later raised by 5, so the number's box ends 5
  // short of the right edge and starts 5 above the bottom.
  roundLabel_->setDimensions(size.width - 5, size.height - 5);
  roundLabel_->setHorizontalAlignment(engine::TextHAlign::Right);
  roundLabel_->setVerticalAlignment(engine::TextVAlign::Bottom);
  roundLabel_->enableOutline(Color::kBlack, 1);
  roundLabel_->setTextColor(Color::kWhite);
  roundLabel_->ignoreAnchorPointForPosition(true);
  roundLabel_->setPosition(0, 5);
  content_->addChild(roundLabel_);
  content_->setOpacity(0);
  addChild(content_);

  band_ = lumo::Image::create("battle/battlebuff_bg.png");
  band_->ignoreAnchorPointForPosition(true);
  band_->setPosition(0, (size.height - band_->getContentSize().height) * 0.5f);
  band_->setOpacity(0);
  addChild(band_);

  titleImage_ = lumo::Image::create();
  titleImage_->setOpacity(0);
  if (status_) titleImage_->setResSource(status_->getBuff_label_img());
  titleImage_->setPosition(0, size.height * 0.5f);
  addChild(titleImage_);

  // Until play is called the icon also takes no touches, since onTouchBegan checks this.
  setVisible(false);
  auto* listener = engine::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
  listener->onEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
  // A cancelled touch must hide the panel and restore the size as well.
  listener->onCancelled = listener->onEnded;
  engine::eventDispatcher().addListener(listener, this);
  return true;
}

void BuffIcon::play() {
  // The three runs meet at 1.1 s: the band goes after 0.1 + 1.0, the title after 0.1 + 0.15 +
  // 0.85, and the icon begins to fade in then.
  band_->runAction(act::sequence(act::fadeIn(0.1f), act::delay(1.0f), act::hide()));
  const Vec2 middle{band_->getContentSize().width * 0.5f, titleImage_->getPositionY()};
  titleImage_->runAction(act::sequence(act::delay(0.1f),
                                       act::spawn(act::fadeIn(0.06f), act::backOut(act::moveTo(0.15f, middle))),
                                       act::delay(0.85f), act::hide()));
  content_->runAction(act::sequence(act::delay(1.1f), act::fadeIn(0.1f)));
  setVisible(true);
}

void BuffIcon::setRound(uint16_t round) {
  round_ = round;
  roundLabel_->setString(lumo::StringUtil::format("%d", static_cast<int>(round)));
}

bool BuffIcon::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisible()) return false;
  const Vec2 point = convertToNodeSpace(touch->getLocation());
  if (!Rect({}, getContentSize()).containsPoint(point)) return false;

  BuffDesc* description = BuffDesc::getShared();
  description->load(statusId_, round_);
  description->show(this);
  runAction(act::scaleTo(0.08f, 0.9f));
  return true;
}

void BuffIcon::onTouchEnded(engine::Touch*, engine::Event*) {
  // findShared rather than getShared, so that letting go never makes a panel just to hide it.
  if (BuffDesc* description = BuffDesc::findShared()) description->hide();
  runAction(act::scaleTo(0.08f, 1.0f));
}

}  // namespace velmora
