/*
 * Runs a strip of scrolling announcements that stays hidden until the server sends one. A notice
 * starts a round; each finished pass calls back and fetches the next text, until an empty one
 * hides the strip again. The playing flag ties these together: it is set for the whole pass, so a
 * notice arriving meanwhile does not restart the line.
 */
#include "Classes/view/entry/home/Bulletin.h"

#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/social/UtilsInfo.h"
#include "Classes/model/vo/social/BulletinVO.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/common/widget/rolling/RollingText.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr Size kStripSize{790, 48};
const Rect kBackgroundInsets(67, 0, 2, 48);
constexpr float kFlowerMargin = 60;
constexpr int kFontSize = 24;
constexpr Color kTextColor{0xff, 0xec, 0x1b, 255};
// The width equals kStartOffset, which puts a line's start at the window's right edge; change the
// two together.
constexpr Size kWindowSize{550, 50};
/// The line starts just right of the window and moves at this many points a second.
constexpr int kStartOffset = 550;
// At this speed the head of a line crosses the 550-point window in 5.5 seconds.
constexpr int kSpeed = 100;
constexpr float kTextBottom = 12;

RichLabel* makeLine() {
  RichLabel* label = RichLabel::create();
  label->ignoreAnchorPointForPosition(false);
  label->setFontSize(kFontSize);
  label->setFontColor(kTextColor);
  label->setBorderColor(Color::kBlack);
  label->setBorderWidth(1);
  return label;
}

}  // namespace

bool Bulletin::init() {
  if (!Widget::init()) return false;
  auto* box = lumo::Box::create();
  box->setWidth(kStripSize.width);
  box->setHeight(kStripSize.height);
  box->ignoreAnchorPointForPosition(true);
  addWidget(box);
  setContentSize(kStripSize);

  auto* background = lumo::ScaleImage::create("bulletin/bg.png", Rect(), kBackgroundInsets);
  background->setPercentWidth(100);
  background->setPercentHeight(100);
  background->ignoreAnchorPointForPosition(true);
  box->addWidget(background);

  auto* leftFlower = lumo::Image::create("bulletin/flower.png");
  // Mirrored, so that one picture serves both ends of the strip.
  leftFlower->setScaleX(-1);
  leftFlower->setLeft(kFlowerMargin);
  leftFlower->setPercentY(50);
  box->addWidget(leftFlower);
  auto* rightFlower = lumo::Image::create("bulletin/flower.png");
  rightFlower->setRight(kFlowerMargin);
  rightFlower->setPercentY(50);
  box->addWidget(rightFlower);

  // Each makeLine call builds a separate label, as the roller takes two.
  rollingText_ = RollingText::create(kWindowSize, makeLine(), makeLine(), kStartOffset, kSpeed);
  // Failing here lets play() use the roller without checking it.
  if (!rollingText_) return false;
  rollingText_->setAnchorPoint({0.5f, 0});
  // Half of 790 is 395, so with its anchor in the middle the 550-wide window spans 120 to 670.
  rollingText_->setPosition(kStripSize.width * 0.5f, kTextBottom);
  rollingText_->setCallFunc([this] { playEx(); });
  rollingText_->setVisible(true);
  box->addChild(rollingText_);

  setVisible(false);
  onNotice(eMessageUtils_Bulletin_S, [this](CommData&) {
    if (!playing_) play();
  });
  return true;
}

void Bulletin::play() {
  if (playing_) return;
  playing_ = true;
  // A bulletin without text ends the round as the last one does: those behind it wait for the next to come.
  const std::string text = bulletins().parseNowMessage();
  if (text.empty()) {
    setVisible(false);
    // Cleared again, or the next notice would be ignored and the strip would stay hidden.
    playing_ = false;
    return;
  }
  setVisible(true);
  rollingText_->setStr(text);
  rollingText_->play();
}

void Bulletin::playEx() {
  // Must come before play(), which returns at once while the flag is set.
  playing_ = false;
  play();
}

}  // namespace velmora
