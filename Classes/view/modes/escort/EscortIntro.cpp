#include "Classes/view/modes/escort/EscortIntro.h"

#include "Classes/app/Sound.h"
#include "Classes/base/Actions.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/screen/Slide.h"
#include "engine/core/Services.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr int kStoryRow = 5;
constexpr float kTiltDegrees = -70;
constexpr int kStorySize = 40;
constexpr float kStoryWidth = 500;
constexpr float kStoryLineHeight = 50;
constexpr Color kStoryColor{255, 229, 6};
constexpr Color kTitleColor{115, 180, 194};
constexpr float kCrawlStart = 50;
constexpr float kCrawlBeyond = 20;

}  // namespace

bool EscortIntro::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});

  // The intro's sky stands directly above the sea, and the pan at the end brings the sea into view. The sky, whose
  // stars no band can carry on, is as wide as the widest window that the screens are laid out for.
  background_ = Node::create();
  auto* sky = lumo::Image::create("escort/bg_intro.jpg");
  auto* sea = lumo::Image::create("escort/bg.jpg");
  const float height = sky->getContentSize().height;
  const float width = sky->getContentSize().width;
  sky->ignoreAnchorPointForPosition(true);
  sky->setPosition({0, height});
  sea->ignoreAnchorPointForPosition(true);
  sea->setPosition({(width - sea->getContentSize().width) / 2, 0});
  background_->addChild(sky);
  background_->addChild(sea);
  // Both go on to the edges of what the window shows, wherever the pan has brought them: the sky up and to the
  // sides, the sea down and to the sides, so that nothing of the escort's own screen shows round the intro.
  extendToShown(*sky, kReachUp | kReachLeft | kReachRight);
  extendToShown(*sea, kReachDown | kReachLeft | kReachRight);
  background_->setAnchorPoint({0.5f, 0.5f});
  background_->setContentSize({width, height * 2});
  addChild(background_);

  tilt_ = Node::create();
  tilt_->setAnchorPoint({0.5f, 0.5f});
  tilt_->setTilt(kTiltDegrees);
  addChild(tilt_);

  std::string story;
  if (const TextCfg* row = cfgRow<TextCfg>(kStoryRow)) story = row->getText();
  if (!story.empty()) lumo::StringUtil::replace(&story, "\\n", "\n");
  auto* label = lumo::Label::create(story, kStorySize);
  label->ignoreAnchorPointForPosition(true);
  label->setWidth(kStoryWidth);
  label->setLineHeight(kStoryLineHeight);
  label->setTextColor(kStoryColor);
  label->setHorizontalAlignment(engine::TextHAlign::Center);
  label->setPosition({0, 0});
  crawl_ = Node::create();
  crawl_->addChild(label);
  crawl_->setVisible(false);
  crawl_->setContentSize({kStoryWidth, label->getContentSize().height});
  crawl_->setAnchorPoint({0.5f, 1});
  tilt_->addChild(crawl_);

  auto* title = lumo::Label::create("", "arial", 20);
  title->setText("A long time ago in a galaxy, far far away...");
  title->setTextColor(kTitleColor);
  title_ = title;
  addChild(title_);
  followWindow();

  // Every touch is claimed while the intro runs, and none ends it early.
  auto* touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onBegan = [](engine::Touch*, engine::Event*) { return true; };
  engine::eventDispatcher().addListener(touches, this);
  return true;
}

void EscortIntro::followWindow() {
  // Everything stands where the intro begun in this window puts it; the crawl and the pan go on from there.
  const Size window = engine::director().getWinSize();
  const Vec2 middle{window.width * 0.5f, window.height * 0.5f};
  setContentSize(window);
  if (getParent()) setPosition(middle);
  const float height = background_->getContentSize().height;
  background_->setPosition({middle.x, middle.y - height * (panned_ ? -0.25f : 0.25f)});
  tilt_->setContentSize(window);
  tilt_->setPosition(middle);
  crawl_->setPosition({middle.x, kCrawlStart});
  title_->setPosition(middle);
}

void EscortIntro::play() {
  title_->runAction(act::sequence(act::show(), act::fadeOut(0), act::fadeIn(0.1f), act::delay(2), act::fadeOut(0.2f)));
  // The crawl sails from its start to beyond the tilted plane's top, and the sky pans away to show the sea: both are
  // measured from where they start, which a resized window moves, and the crawl's way from the plane's height then.
  const Offset beyond = [this](Vec2 start) {
    return Vec2{0, tilt_->getContentSize().height + crawl_->getContentSize().height + kCrawlBeyond - start.y};
  };
  crawl_->runAction(act::sequence(act::delay(3), act::show(), act::call([this] { startSound(); }),
                                  slide(30, fixedOffset({}), beyond), act::hide()));
  const Vec2 toTheSea{0, background_->getContentSize().height * 0.5f};
  background_->runAction(act::sequence(act::delay(34), slide(3, fixedOffset({}), fixedOffset(toTheSea)),
                                       act::call([this] { panned_ = true; }), act::delay(0.5f),
                                       act::call([this] { finish(); })));
}

void EscortIntro::startSound() {
  Sound::getInstance()->playEffect(CfgMgr::getInstance()->getSoundOptionSound("escortintro"), 1.0f, 0);
  Sound::getInstance()->pauseMusic();
}

void EscortIntro::finish() {
  Sound::getInstance()->stopAllEffects();
  Sound::getInstance()->resumeMusic();
  if (finished_) finished_();
}

}  // namespace velmora
