/*
 * Shows an animated figure with its name above it, and finds out where a player last saw it.
 * `load` leads through `startLoad` to `handlerLoadAnim`, which swaps the armature, fills the
 * movement table and plays what was asked for meanwhile. `playAction` has the table turn a key and
 * a direction into a movement and a scale. The name's box is cached by `noteNameBounds`, which has
 * to run after each change to the label. Drawing leaves a short trail of positions, from which
 * `getRecentPosition` answers for touches.
 */
#include "Classes/view/entry/role/HomeRole.h"

#include <algorithm>
#include <utility>

#include "Classes/app/armature/ArmData.h"
#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/view/common/RoleAction.h"
#include "Classes/view/common/popup/KeptClear.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureData.h"
#include "lumo/util/MathUtil.h"
#include "lumo/widget/Label.h"

namespace velmora {
namespace {

constexpr std::string_view kLoadKey = "HomeRoleLoadAnimate";
constexpr std::string_view kFlipSuffix = "_flip";
constexpr float kDefaultWidth = 80;
constexpr int kNameFontSize = 16;
constexpr float kNameGap = 5;
constexpr int kArmatureZ = 1;
constexpr int kNameZ = 3;
/// About a fifth of a second.
constexpr int kFramesBeforeANameReturns = 12;
constexpr uint16_t kLoaderThreads = 1;
/// About the time a player takes from seeing a figure to touching it.
constexpr std::chrono::milliseconds kAimingTime{300};

/// A movement whose name ends in this never mirrors.
constexpr char kUnmirroredMark = '0';

/// A figure drawn from a fighter's armature also has the battle's movements: its stance, the steps that carry it over
/// the field, and its falls and blows taken, none of which means anything outside a battle. Its strikes may serve as
/// a flourish.
bool isBattlePose(std::string_view key) {
  using enum RoleAction;
  for (const RoleAction pose : {Standby, JumpIn, BeenAttack, Rush, Back, Die, Jump1, Jump2, Jump3, Jump4, Lying1,
                                Lying2, Lying3, Lying4, Retreat1, Retreat2, Retreat3, Disabled1}) {
    if (key == movementNameOf(pose)) return true;
  }
  return false;
}

void giveBack(const std::string& path) {
  // Uses `existing`, not `getInstance`, so that giving back during shutdown does not bring a new
  // loader into being.
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && !path.empty()) loader->unload(path, true);
}

}  // namespace

void MovementTable::add(const std::vector<std::string>& movements) {
  const auto known = [&movements](const std::string& name) {
    return std::find(movements.begin(), movements.end(), name) != movements.end();
  };
  // From "wave", "wave_flip", "sit0" and "jump" come the keys wave, sit and jump. Facing left,
  // wave maps to "wave_flip", sit to "sit0" and jump to itself.
  for (const std::string& name : movements) {
    // A twin gets no key of its own, as it is reached through the movement it mirrors.
    if (name.size() > kFlipSuffix.size() && name.ends_with(kFlipSuffix)) continue;
    if (!name.empty() && name.back() == kUnmirroredMark) {
      std::string key = name.substr(0, name.size() - 1);
      leftward[key] = name;
      keys.push_back(std::move(key));
      continue;
    }
    const std::string twin = name + std::string(kFlipSuffix);
    leftward[name] = known(twin) ? twin : name;
    keys.push_back(name);
  }
}

MovementTable::Choice MovementTable::choose(const std::string& key, bool flipped) const {
  const auto found = leftward.find(key);
  // An unknown key gives an empty choice, which `playAction` takes as a reason to leave the
  // current movement running.
  if (found == leftward.end()) return {};
  const std::string& mapped = found->second;
  // The marked name is returned for both directions, because the key has lost its mark and is not
  // the name of a movement.
  if (!mapped.empty() && mapped.back() == kUnmirroredMark) return {mapped, 1};
  if (!flipped) return {key, 1};
  // Without a twin drawn facing left, the picture is mirrored.
  return {mapped, mapped == key ? -1.f : 1.f};
}

std::vector<std::string> MovementTable::gestures(const std::string& current) const {
  constexpr size_t kFewest = 3;
  constexpr size_t kAvoidRepeatFrom = 4;
  std::vector<std::string> eligible;
  // The count includes the moving and standing keys, so with fewer than three there is at most one
  // gesture beside them.
  if (keys.size() < kFewest) return eligible;
  for (const std::string& key : keys) {
    if (key == HomeRole::kMove || key == HomeRole::kStandby || isBattlePose(key)) continue;
    // With four keys, such as moving, standing and two gestures, the gesture now playing is left
    // out. With three, the only gesture may repeat, or none would be left.
    if (keys.size() >= kAvoidRepeatFrom && key == current) continue;
    eligible.push_back(key);
  }
  return eligible;
}

HomeRole::~HomeRole() {
  // The loader must forget this role first, or a load that ends later would call into a destroyed
  // object.
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->removeCallfuncForTarget(this);
  giveBack(heldPath_);
}

bool HomeRole::initWithSize(int height, int width) {
  if (!Node::init()) return false;
  const float shownWidth = width < 1 ? kDefaultWidth : static_cast<float>(width);
  setContentSize({shownWidth, static_cast<float>(height)});
  // Anchored at the middle of the bottom edge, so the role's position is the point on which it
  // stands, whatever its width.
  setAnchorPoint({0.5f, 0});
  keepMessagesClearOf(*this);

  nameLabel_ = lumo::Label::create(kNameFontSize);
  nameLabel_->setTextColor(Color::kWhite);
  nameLabel_->setAnchorPoint({0.5f, 0});
  nameLabel_->enableOutline(Color::kBlack, 1);
  nameLabel_->setPosition(shownWidth * 0.5f, static_cast<float>(height) + kNameGap);
  nameLabel_->setVisible(false);
  addChild(nameLabel_, kNameZ);
  noteNameBounds();
  return true;
}

bool HomeRole::load(const std::string& path, bool async, float delay) {
  // Asking again for the path already on show costs nothing. For another path the old armature
  // stays and keeps playing until the new one arrives.
  if (loaded_ && path == path_) return true;
  loading_ = true;
  path_ = path;
  loadAsync_ = async;
  loadDelay_ = delay;
  if (delay <= 0) {
    // A delayed start from an earlier call must not fire as well, or the same load would begin
    // twice.
    unschedule(kLoadKey);
    startLoad();
  } else {
    scheduleOnce(kLoadKey, delay, [this](float) { startLoad(); });
  }
  return true;
}

void HomeRole::startLoad() {
  ArmatureLoader* loader = ArmatureLoader::getInstance();
  loader->removeCallfuncForTarget(this);  // only the latest path may arrive
  loadAbandoned_ = false;
  if (loadAsync_) {
    loader->loadAsync(
        path_, kLoaderThreads, [this](float progress) { handlerLoadAnim(progress); }, this);
  } else {
    loader->load(path_);
    // A synchronous load ends in the same handler as an asynchronous one, with the progress it
    // reports when done.
    handlerLoadAnim(1);
  }
}

void HomeRole::handlerLoadAnim(float progress) {
  // Earlier progress reports are ignored; only 1 means that the data is there.
  if (progress < 1) return;
  loadAbandoned_ = false;
  if (armature_) removeChild(std::exchange(armature_, nullptr));

  const Handle<ArmData> data = ArmatureCache::getInstance()->getArmData(path_);
  if (!data) return;  // stays loading: a later `load` starts again
  if (!ArmatureUtil::isLoad(data->getName())) {
    // Read but not registered: give this hold back and try again, at the earliest on the next frame, so that a
    // synchronous load cannot go round for ever.
    giveBack(path_);
    // The old armature is gone by now. With `loaded_` false, `playAction` stores the key instead
    // of reaching for it.
    loaded_ = false;
    loading_ = true;
    scheduleOnce(kLoadKey, std::max(loadDelay_, 0.f), [this](float) { startLoad(); });
    return;
  }
  // The new path becomes the held one, and the hold on the previous is given back, after the
  // armature that used it was removed. On the first load the previous path is empty, and nothing
  // is given back.
  giveBack(std::exchange(heldPath_, path_));
  showArmature(data->getName());
  buildMovementTable();
  loaded_ = true;
  loading_ = false;

  // A random action that was asked for wins over a named one, and the request is cleared so that
  // it counts once.
  if (std::exchange(randomPending_, false)) {
    playRandomAction();
  } else {
    playAction(pendingAction_, false);
  }
  nameLabel_->setVisible(nameVisible_ && !nameCrowdedOut_);
  noteNameBounds();
  onLoaded();
}

void HomeRole::showArmature(const std::string& name) {
  armature_ = engine::Armature::create(name);
  // The role is reached through the armature, which it holds while it shows it: a callback that holds a pointer and no
  // more is copied without allocating, as it is at every event.
  armature_->getAnimation()->setMovementEventCallback(
      [role = this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        // An armature that has been replaced no longer has this role as its parent, so a late
        // event from it is dropped.
        if (armature && armature->getParent() == role) role->handlerAvatarArmature(armature, type, movement);
      });
  armature_->setPositionX(getContentSize().width * 0.5f);
  addChild(armature_, kArmatureZ);
}

void HomeRole::buildMovementTable() {
  if (const engine::ArmatureData* data = armature_->getData()) movements_.add(data->movementNames);
}

void HomeRole::playAction(const std::string& key, bool force) {
  if (!loaded_) {
    pendingAction_ = key;
    return;
  }
  const MovementTable::Choice choice = movements_.choose(key, flipped_);
  // The same key does not restart its movement unless forced, so callers may repeat a request
  // without making the figure jerk.
  if (choice.movement.empty() || (key == currentAction_ && !force)) return;
  armature_->setScaleX(choice.scaleX);
  armature_->getAnimation()->play(choice.movement);
  currentAction_ = key;
}

void HomeRole::playAction(int index, bool force) {
  const std::vector<std::string>& keys = movements_.keys;
  // Before the first table is built there are no keys, so an index asked for then is dropped,
  // unlike a name, which waits in `pendingAction_`.
  if (index < 0 || static_cast<size_t>(index) >= keys.size()) return;
  playAction(std::string(keys[static_cast<size_t>(index)]), force);
}

int HomeRole::playRandomAction() {
  if (!loaded_) {
    randomPending_ = true;
    return -1;
  }
  const std::vector<std::string> eligible = movements_.gestures(currentAction_);
  if (eligible.empty()) return -1;
  const std::string& key =
      eligible[static_cast<size_t>(lumo::MathUtil::random(0, static_cast<int>(eligible.size()) - 1))];
  // Forced, because in a small table the choice may be the gesture that is current already.
  playAction(key, true);
  const std::vector<std::string>& keys = movements_.keys;
  // The index counts in `keys`, not in the shorter list drawn from, so it fits `playAction(int)`.
  return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// Only remembers the direction: the figure turns when the next movement starts. To turn during the
// same action, `playAction` has to be forced.
void HomeRole::setFlippedX(bool flipped) {
  previouslyFlipped_ = flipped_;
  flipped_ = flipped;
}

Rect HomeRole::getNameBox() const {
  if (!nameShown_) return {};
  Rect box = nameBounds_;
  // Lift and shift are taken out again, so the box tells where the name belongs and not where it
  // was moved to. For a role 100 high the name stands at 105; lifted by 12 it is at 117, and the
  // box still starts at 105.
  box.origin.y -= nameLift_;
  box.origin.x -= nameShift_;
  return getNodeToParentTransform().apply(box);
}

HomeRole::Boxes HomeRole::getBoxes() const {
  const engine::Transform toParent = getNodeToParentTransform();
  // Both boxes use one transform, which is worked out once; the name's box stays empty when there
  // is no name to show.
  Boxes boxes{toParent.apply(Rect({}, getContentSize())), {}};
  if (nameShown_) {
    Rect box = nameBounds_;
    box.origin.y -= nameLift_;
    box.origin.x -= nameShift_;
    boxes.name = toParent.apply(box);
  }
  return boxes;
}

void HomeRole::liftName(float by) {
  if (!nameLabel_ || by == nameLift_) return;
  // The old lift comes off before the new one goes on, so lifts replace each other and do not add
  // up: from 117 with a lift of 12, a lift of 20 leads to 125.
  nameLabel_->setPositionY(nameLabel_->getPositionY() - nameLift_ + by);
  nameLift_ = by;
  noteNameBounds();
}

void HomeRole::shiftName(float by) {
  if (!nameLabel_ || by == nameShift_) return;
  nameLabel_->setPositionX(nameLabel_->getPositionX() - nameShift_ + by);
  nameShift_ = by;
  noteNameBounds();
}

void HomeRole::crowdOutName(bool out) {
  // A name vanishes at once but returns only after 12 calls in a row that found room. After 11
  // such calls, one without room sets the count back to 0. This keeps a name at the edge of a
  // crowd from flickering.
  framesWithRoom_ = out ? 0 : std::min(framesWithRoom_ + 1, kFramesBeforeANameReturns);
  if (out == nameCrowdedOut_ || (!out && framesWithRoom_ < kFramesBeforeANameReturns)) return;
  nameCrowdedOut_ = out;
  nameLabel_->setVisible(!out && loaded_ && nameVisible_);
}

void HomeRole::setAvatarName(const std::string& name) {
  nameLabel_->setString(name);
  nameVisible_ = true;
  if (loaded_) nameLabel_->setVisible(!nameCrowdedOut_);
  noteNameBounds();
}

void HomeRole::setAvatarName(const std::string& name, Color color, int fontSize) {
  nameLabel_->setString(name);
  nameLabel_->setTextColor(color);
  if (fontSize > 0) nameLabel_->setFontSize(fontSize);
  // An empty name counts as not shown. The label need not be hidden for it, having no text left to
  // draw; a font size of 0 or less keeps the old size.
  nameVisible_ = !name.empty();
  if (loaded_ && nameVisible_) nameLabel_->setVisible(!nameCrowdedOut_);
  noteNameBounds();
}

void HomeRole::switchAvatarName(bool shown) {
  nameVisible_ = shown;
  if (loaded_) nameLabel_->setVisible(shown && !nameCrowdedOut_);
  noteNameBounds();
}

void HomeRole::noteNameBounds() {
  // Whether the name would show, crowded out or not.
  nameShown_ = loaded_ && nameVisible_ && !nameLabel_->getString().empty();
  // The box remains while the name is crowded out, so it can still be measured whether there is
  // room for it again.
  nameBounds_ = nameShown_ ? nameLabel_->getBoundingBox() : Rect();
}

void HomeRole::onClick() {
  // Called through a copy, so a callback that sets another one in its course does not replace the
  // one that is running.
  if (const TouchCallfunc callback = touchCallfunc_) callback(this);
}

void HomeRole::handlerAvatarArmature(engine::Armature*, engine::MovementEventType type, const std::string&) {
  // A finished gesture falls back to standing, while a moving figure is left alone. Forced, so
  // that a stand which has itself completed starts again.
  if (type == engine::MovementEventType::Complete && currentAction_ != kMove) playAction(kStandby, true);
}

void HomeRole::onEnter() {
  Node::onEnter();
  if (loadAbandoned_) startLoad();
}

void HomeRole::onExit() {
  Node::onExit();
  // Only a load under way has a callback to withdraw; one that still waits for its timer has not
  // reached the loader. `onEnter` starts the withdrawn load afresh.
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && loading_ && !isScheduled(kLoadKey)) {
    loader->removeCallfuncForTarget(this);
    loadAbandoned_ = true;
  }
}

void HomeRole::visit(engine::Renderer& renderer, const engine::Transform& parent) {
  // Most of a crowd takes no touches: their trail would be kept for nobody.
  if (isTouchEnabled()) noteDrawnAt(getPosition());
  Node::visit(renderer, parent);
}

void HomeRole::noteDrawnAt(Vec2 position) {
  const engine::Clock::SteadyTime now = engine::Clock::steadyNow();
  // Where it was last drawn long ago, it was hidden meanwhile, as under a full screen: it was not seen on its way.
  if (trailStart_ < trail_.size() && trail_.back().first <= now - kAimingTime) {
    trail_.clear();
    trailStart_ = 0;
  }
  // The start of the trail then moves to the newest entry at least 300 ms old. With entries at 0,
  // 100, 200, 300 and 420 ms and the time now 420, the limit is 120, so the entry of 100 becomes
  // the start.
  trail_.emplace_back(now, position);
  while (trail_.size() - trailStart_ > 1 && trail_[trailStart_ + 1].first <= now - kAimingTime) ++trailStart_;
  // Outdated entries are erased only once they make up half of the trail, so the remaining ones
  // are not moved along at every frame.
  if (trailStart_ * 2 >= trail_.size()) {
    trail_.erase(trail_.begin(), trail_.begin() + static_cast<ptrdiff_t>(trailStart_));
    trailStart_ = 0;
  }
}

Vec2 HomeRole::getRecentPosition() const {
  // Without touches no trail is kept, and what is left of an older one would be out of date.
  if (!isTouchEnabled()) return getPosition();
  return trailStart_ < trail_.size() ? trail_[trailStart_].second : getPosition();
}

}  // namespace velmora
