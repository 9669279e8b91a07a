#include "Classes/view/entry/role/RoleBase.h"

#include <functional>
#include <utility>

#include "Classes/base/Actions.h"
#include "lumo/widget/Box.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ScaleImage.h"

namespace velmora {
namespace {

constexpr int kBubbleZ = 4;
constexpr Size kBubbleSize{194, 120};
const Rect kBubbleInsets(50, 10, 1, 1);
/// Where the bubble's lower-left corner sits, from the role's upper-right corner.
constexpr Vec2 kBubbleOffset{-20, -60};
constexpr int kBubbleFontSize = 20;
constexpr Size kBubbleTextSize{180, 90};
constexpr float kBubbleTextTop = 6;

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
  auto* background = lumo::ScaleImage::create("home_ui/bubble_bg.png", kBubbleSize, kBubbleInsets);
  background->ignoreAnchorPointForPosition(true);

  bubble_ = lumo::Box::create();
  bubble_->setWidth(kBubbleSize.width);
  bubble_->setHeight(kBubbleSize.height);
  bubble_->ignoreAnchorPointForPosition(true);
  bubble_->setCascadeOpacityEnabled(true);
  bubble_->setOpacity(0);
  bubble_->setVisible(false);
  bubble_->addWidget(background);

  bubbleLabel_ = lumo::Label::create(kBubbleFontSize);
  bubbleLabel_->setDimensions(kBubbleTextSize.width, kBubbleTextSize.height);
  bubbleLabel_->enableOutline(Color::kBlack, 1);
  bubbleLabel_->setTextColor(Color::kWhite);
  // Lines break between words: the texts are English.
  bubbleLabel_->setHorizontalAlignment(engine::TextHAlign::Center);
  bubbleLabel_->setAnchorPoint({0.5f, 0.5f});
  bubbleLabel_->setPercentX(50);
  bubbleLabel_->setTop(kBubbleTextTop);
  bubble_->addWidget(bubbleLabel_);

  const Size& size = getContentSize();
  bubble_->setPosition(size.width + kBubbleOffset.x, size.height + kBubbleOffset.y);
  addChild(bubble_, kBubbleZ);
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
  bubble_->stopAllActions();
  bubble_->runAction(act::sequence(act::call([this] { talking_ = true; }), act::show(), act::fadeIn(kFadeIn),
                                   act::delay(kShown), act::fadeOut(kFadeOut), act::hide(),
                                   act::call([this] { talking_ = false; })));
}

}  // namespace velmora
