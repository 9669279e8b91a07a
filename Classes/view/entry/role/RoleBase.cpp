#include "Classes/view/entry/role/RoleBase.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/base/Actions.h"
#include "engine/text/Label.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr int kBubbleZ = 4;
/// The bubble's picture is 194 by 120. Its tail, at the upper left, reaches 13 in from the left edge to where the body
/// begins; the part that stretches lies below the tail and clear of the rounded corners, so that a bubble as small as
/// one short line keeps both.
constexpr float kBubbleTail = 13;
const Rect kBubbleInsets(30, 36, 148, 68);
/// The least room between the letters and the body's border, across and down.
constexpr Size kBubblePadding{12, 10};
constexpr Size kBubbleLeast{64, 56};
constexpr int kBubbleFontSize = 20;
/// The widest line; a longer text wraps.
constexpr float kBubbleTextWidth = 180;
/// Where the tail's tip stands: at the figure's upper right, over its head, and at least this far right of its name.
constexpr Vec2 kBubbleOffset{-20, -60};
constexpr float kBubbleNameGap = 6;

constexpr float kFadeIn = 0.5f;
constexpr float kShown = 4;
constexpr float kFadeOut = 1;

}  // namespace

/// A walk as one action: it sets off at its first tick, carries the role to the target at an even pace as a move to it
/// would, keeping whatever else moved the role meanwhile, and arrives at its end. A crowd that walks ticks one action a
/// figure, which holds no parts of its own.
///
/// Aligned to a cache line, a tick reads two lines of it and no more: the base's timing in the first, and the walk's
/// own places, which follow the base's links, in the second. Unaligned, the two spread over three in most walks.
class alignas(64) RoleBase::Walk final : public engine::Action {
 public:
  Walk(float seconds, Vec2 target, std::function<void()> done)
      : Action(seconds), target_(target), done_(std::move(done)) {}

  Action* clone() const override { return engine::makePooled<Walk>(getDuration(), target_, done_); }
  void start(Node* target) override {
    Action::start(target);
    setOff_ = false;
  }
  void update(float t) override {
    auto* role = static_cast<RoleBase*>(getTarget());
    if (!role) return;
    if (!setOff_) {
      setOff_ = true;
      const uint32_t run = getRun();
      role->setOff(target_);
      if (getRun() != run) return;
      from_ = last_ = role->getPosition();
      drift_ = {};
    }
    drift_ += role->getPosition() - last_;
    role->setPosition(from_.lerp(target_, t) + drift_);
    last_ = role->getPosition();
    if (t == 1) role->arrive(done_);
  }

 private:
  // What a tick reads comes first.
  Vec2 target_;
  Vec2 from_;
  Vec2 last_;
  Vec2 drift_;
  bool setOff_ = false;
  std::function<void()> done_;
};
static_assert(sizeof(engine::Action) + 4 * sizeof(Vec2) + sizeof(bool) <= 2 * 64, "a tick reads two lines of a walk");

bool RoleBase::init(float speed, int height, int width) {
  if (!initWithSize(height, width)) return false;
  speed_ = speed;
  return true;
}

void RoleBase::createBubble() {
  bubbleBackground_ = lumo::ScaleImage::create("home_ui/bubble_bg.png", kBubbleLeast, kBubbleInsets);
  bubbleBackground_->ignoreAnchorPointForPosition(true);

  bubble_ = lumo::Box::create();
  bubble_->ignoreAnchorPointForPosition(true);
  bubble_->setCascadeOpacityEnabled(true);
  bubble_->setOpacity(0);
  bubble_->setVisible(false);
  bubble_->addWidget(bubbleBackground_);

  bubbleLabel_ = lumo::Label::create(kBubbleFontSize);
  bubbleLabel_->setWidth(kBubbleTextWidth);  // and as high as its lines
  bubbleLabel_->enableOutline(Color::kBlack, 1);
  bubbleLabel_->setTextColor(Color::kWhite);
  // Lines break between words: the texts are English.
  bubbleLabel_->setHorizontalAlignment(engine::TextHAlign::Center);
  bubbleLabel_->setAnchorPoint({0.5f, 0.5f});
  bubble_->addWidget(bubbleLabel_);
  if (!bubblePlane_) {
    addChild(bubble_, kBubbleZ);
    return;
  }
  bubbleHolder_ = Node::create();
  bubbleHolder_->setVisible(isVisible());
  bubbleHolder_->addChild(bubble_);
  bubblePlane_->addChild(bubbleHolder_);
}

void RoleBase::fitBubble() {
  // The bubble is as large as its letters and their margins, and the letters stand in the middle of its body.
  const engine::Label* inner = bubbleLabel_->getInnerLabel();
  const float lettersWidth = inner ? inner->getLettersRect().size.width : kBubbleTextWidth;
  const Size size{std::max(kBubbleLeast.width, kBubbleTail + lettersWidth + 2 * kBubblePadding.width),
                  std::max(kBubbleLeast.height, bubbleLabel_->getContentSize().height + 2 * kBubblePadding.height)};
  bubble_->setWidth(size.width);
  bubble_->setHeight(size.height);
  bubbleBackground_->setContentSize(size);
  bubbleLabel_->setPosition(kBubbleTail + (size.width - kBubbleTail) / 2, size.height / 2);
  placeBubble();
}

void RoleBase::placeBubble() {
  // Beside the head, and right of the name as it shows now: a crowd lifts and shifts names as the figures move.
  const Size& figure = getContentSize();
  float left = figure.width + kBubbleOffset.x;
  if (const Rect name = nameShownBox(); name.size.width > 0) left = std::max(left, name.getMaxX() + kBubbleNameGap);
  Vec2 place{left, figure.height + kBubbleOffset.y};
  if (bubbleHolder_) place = bubbleHolder_->convertToNodeSpace(convertToWorldSpace(place));
  if (bubble_->getPosition() != place) bubble_->setPosition(place);
}

void RoleBase::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  // The plane is drawn after the figures, and so finds the bubble where the figure stands in this frame.
  if (talking_) placeBubble();
  HomeRole::visit(renderer, parent);
}

void RoleBase::setVisible(bool visible) {
  HomeRole::setVisible(visible);
  if (bubbleHolder_) bubbleHolder_->setVisible(visible);
}

void RoleBase::onExit() {
  if (bubbleHolder_) {
    // Made again when the figure next talks.
    bubbleHolder_->removeFromParent();
    bubbleHolder_ = nullptr;
    bubble_ = nullptr;
    bubbleBackground_ = nullptr;
    bubbleLabel_ = nullptr;
    talking_ = false;
  }
  HomeRole::onExit();
}

float RoleBase::timeToWalk(Vec2 offset) const { return speed_ > 0 ? offset.length() / speed_ : 0; }

void RoleBase::move(Vec2 target, std::function<void()> done) {
  const float seconds = timeToWalk(target - getPosition());
  stopAllActions();  // an earlier walk ends here, without its callbacks
  runAction(engine::makePooled<Walk>(seconds, target, std::move(done)));
}

void RoleBase::setOff(Vec2 target) {
  moving_ = true;
  setFlippedX(target.x < getPositionX());
  playAction(kMove, hasTurned());
}

void RoleBase::arrive(const std::function<void()>& done) {
  const Handle<Node> keepAlive(this);  // either callback may remove the role
  const std::function<void()> finish = done;
  moving_ = false;
  playAction(kStandby, false);
  if (const std::function<void()> callback = moveEndCallfunc_) callback();
  if (finish) finish();
}

void RoleBase::stop() {
  stopAllActions();
  moving_ = false;
  playAction(kStandby, false);
}

void RoleBase::pauseMove() {
  pause();
  pausedAction_ = getCurrentAction();
  playAction(kStandby, false);
}

void RoleBase::resumeMove() {
  if (!pausedAction_.empty()) playAction(pausedAction_, false);
  // Also when nothing had played yet: a role paused before its load would otherwise never load.
  if (isRunning()) resume();
}

void RoleBase::talk(const std::string& text) {
  if (!isLoaded()) return;
  // Made when first needed: most of a crowd never speaks, and a frame would visit the hidden bubble of each.
  if (!bubble_) createBubble();
  bubbleLabel_->setString(text);
  fitBubble();
  bubble_->stopAllActions();
  bubble_->runAction(act::sequence(act::call([this] { talking_ = true; }), act::show(), act::fadeIn(kFadeIn),
                                   act::delay(kShown), act::fadeOut(kFadeOut), act::hide(),
                                   act::call([this] { talking_ = false; })));
}

}  // namespace velmora
