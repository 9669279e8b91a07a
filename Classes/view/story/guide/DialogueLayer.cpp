/*
 * Builds the dialogue's parts once, hidden, and then refills them for each row that is loaded.
 * Loading a row puts its picture, speaker and text in place with the wipe drawn back, then plays
 * the entrance as a tagged sequence on the layer itself. The flag `playing_` decides what a tap
 * does: while it is set the entrance jumps to its end, otherwise the row is reported to the
 * dialogue manager as completed. Measures follow the part of the design that the window shows, so
 * a new row and a resize both go through the same layout.
 */
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/base/Actions.h"

#include <algorithm>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/screen/Slide.h"
#include "Classes/view/common/widget/icon/IconStyle.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/story/guide/Bob.h"
#include "engine/core/Services.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/StencilClip.h"
#include "lumo/util/MathUtil.h"
#include "lumo/util/StringUtil.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

// Both tags mark actions that run on the layer itself, next to each other: one lets a new entrance
// replace the old, the other tells whether a screen effect is still running.
constexpr int kEntranceTag = 100001;
constexpr int kScreenEffectTag = 100002;
constexpr uint32_t kShakeEffect = 1;
constexpr int kSpeakerOnLeft = 1;
constexpr float kSpeakerInset = 177;
constexpr float kTextBoxHeight = 156;
// The bob moves the icon by relative steps, so one that is cut short leaves it off its place; it
// is put back to this height before it bobs again.
constexpr float kIconRestY = 40;
constexpr Size kDimAtLeast{1500, 800};

Vec2 middleOf(Size size) { return {size.width / 2, size.height / 2}; }

/// Where the layer stands between shakes: on the window's middle, whatever part of the design the window shows.
Vec2 restingPlace() { return middleOf(engine::director().getWinSize()); }

// At most 15 points either way: a draw of 40 gives 40 / 100 * 15 = 6.
float shakeOffset() { return static_cast<float>(lumo::MathUtil::random(-100, 100)) / 100 * 15; }

template <class T>
T* placed(T* node, Vec2 anchor, Vec2 position) {
  node->ignoreAnchorPointForPosition(false);
  node->setAnchorPoint(anchor);
  node->setPosition(position);
  node->setCascadeOpacityEnabled(true);
  return node;
}

}  // namespace

// The sign of `wider` compares the two shapes without a division. A 2000 x 1000 picture in a 1000
// x 800 window gives 1,600,000 - 1,000,000 > 0, so the height decides: 800 / 1000 = 0.8, and 1600
// x 800 still covers the width. A picture no larger than the window on the deciding side keeps
// scale 1.
float DialogueLayer::coveringScale(Size picture, Size window) {
  const float wider = picture.width * window.height - window.width * picture.height;
  if (wider <= 0 && picture.width > window.width) return window.width / picture.width;
  if (wider >= 0 && picture.height > window.height) return window.height / picture.height;
  return 1;
}

Size DialogueLayer::shownSize() {
  const Size design = engine::director().getWinSize();
  const Size shown = engine::director().getVisibleRect().size;
  return {std::min(design.width, shown.width), std::min(design.height, shown.height)};
}

bool DialogueLayer::init() {
  if (!ViewPanel::init({.modalType = ModalType::Guide, .maskOpacity = 0})) return false;
  // Centred on the window's middle, which is also the middle of what the window shows.
  setContentSize(shownSize());
  ignoreAnchorPointForPosition(false);
  setCascadeOpacityEnabled(true);

  // The parts must all exist before `layOut`, which uses them without a check.
  addScreen();
  addPortrait();
  addTextBox();
  addNamePlate();
  layOut();
  // Stays hidden until `load` finds a row.
  setVisible(false);
  return true;
}

void DialogueLayer::addScreen() {
  screen_ = placed(Node::create(), {0.5f, 0.5f}, {});
  // Over all that the window shows, and larger than the design, so that a shake uncovers no edge.
  auto* dim = placed(ShownShade::create(Color::kBlack.withAlpha(180), kDimAtLeast), {0.5f, 0.5f}, {});
  screen_->addChild(dim);
  background_ = placed(lumo::Image::create(IconStyle::kBlankPicture), {0.5f, 0.5f}, {});
  screen_->addChild(background_);
  addChild(screen_);
}

// Sets sizes and centres only. The wipe's x and the speaker's side depend on the row and on how
// far the entrance has come, so the callers see to those.
void DialogueLayer::layOut() {
  const Size whole = getContentSize();
  const Vec2 middle = middleOf(whole);
  screen_->setPosition(middle);
  screen_->setContentSize(whole);
  for (Node* part : screen_->getChildren()) part->setPosition(middle);

  const Size size{whole.width, kTextBoxHeight};
  textBox_->setContentSize(size);
  paper_->setContentSize(size);
  clip_->setContentSize(size);
  wipe_->setContentSize(size);
  text_->setContentSize({size.width - 142, 101});
  icon_->setPositionX(size.width - 49);
}

void DialogueLayer::addPortrait() {
  portrait_ = placed(lumo::Image::create(IconStyle::kBlankPicture), {0.5f, 0}, {0, 140});
  addChild(portrait_);
}

void DialogueLayer::addTextBox() {
  const Size size{getContentSize().width, kTextBoxHeight};
  textBox_ = placed(Node::create(), {}, {});
  textBox_->setContentSize(size);
  addChild(textBox_);

  auto* paper = placed(lumo::ScaleImage::create("guider/dialogue_bg.png"), {}, {});
  paper->setContentSize(size);
  textBox_->addChild(paper);
  paper_ = paper;

  text_ = placed(RichLabel::create(), {0, 1}, {54, 112});
  text_->setContentSize({size.width - 142, 101});
  text_->setVGap(8);
  text_->setFontSize(24);
  text_->setFontColor(Color::kWhite);
  text_->setWordWrap(true);
  icon_ = placed(lumo::Image::create("guider/dialogue_icon.png"), {0.5f, 0.5f}, {size.width - 49, 30});

  // The wipe is handed to the clip as its stencil. One full width to the left it overlaps none of
  // the box, so neither the text nor the icon shows.
  wipe_ = engine::ColorLayer::create(Color::kWhite, size);
  wipe_->setPositionX(-size.width);
  auto* clip = placed(engine::StencilClip::create(wipe_), {}, {});
  clip->setContentSize(size);
  clip->addChild(text_);
  clip->addChild(icon_);
  textBox_->addChild(clip);
  clip_ = clip;
}

void DialogueLayer::addNamePlate() {
  nameBg_ = placed(lumo::Image::create("guider/rolename_bg.png"), {}, {});
  nameLabel_ = placed(lumo::Label::create("", "kangtingliu", 24), {}, {});
  nameLabel_->setContentSize(nameBg_->getContentSize());
  nameLabel_->setHorizontalAlignment(engine::TextHAlign::Center);
  nameLabel_->setVerticalAlignment(engine::TextVAlign::Center);
  nameLabel_->setTextColor(Color::kBlack);
  nameLabel_->enableOutline(Color::kWhite, 2);

  namePlate_ = placed(Node::create(), {0.5f, 0.5f}, {0, 154});
  namePlate_->setContentSize(nameBg_->getContentSize());
  namePlate_->addChild(nameBg_);
  namePlate_->addChild(nameLabel_);
  addChild(namePlate_);
}

// An unknown id changes nothing: the row before stays as it is. `row_` is set first because the
// loading steps read it, and the layout is renewed before them because they place things by the
// layer's width.
void DialogueLayer::load(uint32_t rowId) {
  const DialogueCfg* row = cfgRow<DialogueCfg>(rowId);
  if (!row) return;
  row_ = row;
  // The window may have been resized since the last row.
  if (const Size shown = shownSize(); shown != getContentSize()) {
    setContentSize(shown);
    layOut();
  }
  loadBackground();
  loadSpeaker();
  loadText();
  resetIcon();
  setVisible(true);
  play();
}

void DialogueLayer::onWindowResized(Size /*before*/) {
  // Laid out again by the dialogue's own measures, as a row loaded at the new size is: a general fit would keep the
  // text's distance to an edge of the old size and push it off a narrower window.
  setContentSize(shownSize());
  layOut();
  // A resize may come before the first row, and both calls read the row.
  if (row_) {
    fitBackground();
    placeSpeaker();
  }
  // A running shake takes the middle anew at each jolt and at its end, so it finds the new place
  // by itself.
  if (!getActionByTag(kScreenEffectTag)) setPosition(restingPlace());
  // A text whose wipe has not begun stays hidden across the whole box.
  if (wipe_->getNumberOfRunningActions() == 0 && wipe_->getPositionX() < 0)
    wipe_->setPositionX(-getContentSize().width);
}

void DialogueLayer::loadBackground() {
  const std::string& picture = row_->getBackground();
  background_->setVisible(!picture.empty());
  background_->setSource(IconStyle::resPicture(picture));
  // The scale comes from the picture's own size, so the new source has to be set before it.
  fitBackground();
}

void DialogueLayer::fitBackground() {
  const bool none = row_->getBackground().empty();
  background_->setScale(none ? 1 : coveringScale(background_->getContentSize(), getContentSize()));
}

void DialogueLayer::loadSpeaker() {
  namePlate_->setVisible(!row_->getName().empty());
  nameLabel_->setText(row_->getName());
  // Hidden until the entrance's first step pops it in.
  portrait_->setVisible(false);
  portrait_->setSource(IconStyle::resPicture(row_->getPhoto()));
  placeSpeaker();
}

void DialogueLayer::placeSpeaker() {
  // Any position other than 1 means the right side: in a width of 1136 the speaker stands at x 177
  // or at 959.
  const float x = row_->getPosition() == kSpeakerOnLeft ? kSpeakerInset : getContentSize().width - kSpeakerInset;
  namePlate_->setPositionX(x);
  portrait_->setPositionX(x);
}

void DialogueLayer::loadText() {
  std::string text = row_->getDialogue();
  // The configured text spells a line break as a backslash and an n, two characters that become
  // one real break here.
  lumo::StringUtil::replace(&text, "\\n", "\n");
  textBox_->setVisible(!text.empty());
  // A slide left over from the last row would go on moving the wipe after it is set back.
  wipe_->stopAllActions();
  wipe_->setPositionX(-getContentSize().width);
  text_->setText(text);
}

void DialogueLayer::resetIcon() {
  icon_->stopAllActions();
  icon_->setVisible(false);
  icon_->setPositionY(kIconRestY);
}

// Queues only the steps that the row has content for: the portrait with a 0.1 second lead, the
// text, then the effect. The last step is queued for every row, since it is what clears
// `playing_`; without an effect it does so at once, while the text's own wipe may still be under
// way.
void DialogueLayer::play() {
  if (!row_) return;
  std::vector<engine::Action*> steps;
  if (!row_->getPhoto().empty()) steps = {act::call([this] { switchAvatar(true); }), act::delay(0.1f)};
  if (!row_->getDialogue().empty()) steps.push_back(act::call([this] { switchDialogue(true); }));
  steps.push_back(act::call([this, effect = row_->getScreen_effect()] {
    const auto finish = [this] { playing_ = false; };
    effect < 1 ? finish() : fullScreenEffect(effect, finish);
  }));

  playing_ = true;
  stopActionByTag(kEntranceTag);
  runAction(act::sequence(steps))->setTag(kEntranceTag);
}

void DialogueLayer::switchAvatar(bool show) {
  portrait_->stopAllActions();
  portrait_->setVisible(show);
  if (!show) return;
  // Starts from half size and clear, so that the pop has somewhere to come from; the scale runs a
  // little past 1 before it settles.
  portrait_->setOpacity(0);
  portrait_->setScale(0.5f);
  portrait_->runAction(act::spawn(act::backOut(act::scaleTo(0.15f, 1)), act::fadeIn(0.1f)));
}

void DialogueLayer::switchDialogue(bool show) {
  wipe_->stopAllActions();
  // The text box's width, as a resized window has it then, is the wipe's way.
  const Offset hidden = [this](Vec2) { return Vec2{-getContentSize().width, 0}; };
  wipe_->setPositionX(show ? -getContentSize().width : 0);
  wipe_->runAction(show ? slide(0.1f, hidden, fixedOffset({})) : slide(0.1f, fixedOffset({}), hidden));
  icon_->stopAllActions();
  // Waits as long as the wipe takes, so the mark begins to bob once the text is out.
  if (show) icon_->runAction(act::sequence(act::delay(0.1f), act::call([this] { playIcon(); })));
}

void DialogueLayer::playIcon() { startBobbing(*icon_); }

// An effect other than the shake adds no steps of its own, so `done` runs straight away. If an
// effect is already running, `done` is dropped and the row is dismissed.
void DialogueLayer::fullScreenEffect(uint32_t effect, std::function<void()> done) {
  const Vec2 middle = restingPlace();
  if (getActionByTag(kScreenEffectTag)) {
    stopAllActions();
    setPosition(middle);
    return dismissRow();
  }

  std::vector<engine::Action*> steps;
  if (effect == kShakeEffect) {
    // About the window's middle as it is at each jolt, and back to it at the end.
    auto* jolt = act::call([this] {
      const float x = shakeOffset();
      setPosition(restingPlace() + Vec2{x, shakeOffset()});
    });
    // Thirty jolts 0.01 seconds apart, about 0.3 seconds in all.
    steps = {act::repeat(act::sequence(jolt, act::delay(0.01f)), 30),
             act::call([this] { setPosition(restingPlace()); })};
  }
  if (done) steps.push_back(act::call(std::move(done)));
  if (!steps.empty()) runAction(act::sequence(steps))->setTag(kScreenEffectTag);
}

void DialogueLayer::skip() {
  // This also stops the sequence whose last step would clear `playing_`, so the flag is cleared by
  // hand below. The rest sets each part to where its own action would have ended.
  stopAllActions();
  setPosition(restingPlace());
  portrait_->stopAllActions();
  portrait_->setScale(1);
  portrait_->setVisible(true);
  portrait_->setOpacity(255);
  wipe_->stopAllActions();
  wipe_->setPositionX(0);
  // Stops a bob that may already run and restores the height, so that two bobs don't add up.
  resetIcon();
  playIcon();
  playing_ = false;
}

void DialogueLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ViewPanel::onTouchEnded(touch, event);
  playing_ ? skip() : dismissRow();
}

void DialogueLayer::dismissRow() {
  // Completing the row may lead to this layer's removal while its method still runs; the handle
  // holds it until the call returns.
  const Handle<DialogueLayer> alive = this;
  if (row_) DialogueMgr::getInstance()->completeDialogue(row_->getId());
}

}  // namespace velmora
