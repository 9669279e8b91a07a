/*
 * Turns elapsed seconds into a frame position within the current movement, firing events on the
 * way and sampling bone poses from wherever that position stands. Each play call ends in `begin`,
 * which resets the per-movement state, and `advance` then carries time through `advanceBy` and
 * `runTo`. Callbacks run in the middle of a step and may change all of this state, so `play`,
 * `pause` and `stop` raise `epoch_`, and a step that sees it changed gives up. Sampling reads the
 * position without moving it.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/armature/Armature.h"

namespace engine {

namespace {

/// Frame times are floats: sixty steps of 1/60 s must reach frame 60, not fall just short of it.
constexpr double kFrameTolerance = 1e-3;

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data)
    : owner_(owner), data_(std::move(data)) {}

void ArmatureAnimation::play(std::string_view movement, int blendFrames, int loop) {
  const MovementData* found = data_ ? data_->findMovement(movement) : nullptr;
  if (!found) return;
  playlist_.reset();
  begin(*found, blendFrames, loop);
}

void ArmatureAnimation::playWithIndex(int index, int blendFrames, int loop) {
  if (data_ && index >= 0 && index < std::ssize(data_->movements))
    play(data_->movements[index].name, blendFrames, loop);
}

// Unknown names are dropped, and a list without one known name leaves the present movement
// running. Each entry is begun with loop 0, since a looping entry would never complete and hand
// over to the next.
void ArmatureAnimation::playWithNames(const std::vector<std::string>& movements, int blendFrames, bool loop) {
  Playlist list{.blendFrames = blendFrames, .loop = loop};
  for (const std::string& name : movements) {
    if (const MovementData* found = data_ ? data_->findMovement(name) : nullptr) list.movements.push_back(found);
  }
  if (list.movements.empty()) return;
  playlist_ = std::move(list);
  begin(*playlist_->movements.front(), blendFrames, 0);
}

void ArmatureAnimation::begin(const MovementData& movement, int blendFrames, int loop) {
  std::vector<BonePose>& shown = blendSpare_;
  shown.clear();
  const int blend = blendFrames < 0 ? movement.blendFrames : blendFrames;
  // Sampled while `movement_`, `frame_` and `blendFrom_` still describe the old movement. Without
  // a blend `shown` stays empty, and the swap then switches blending off.
  if (movement_ && blend > 0) samplePoses(shown);
  std::swap(blendFrom_, shown);
  // A blend never outlasts its movement: 10 blend frames into a movement of 6 become 6.
  blendFrames_ = std::min(blend, movement.frames);

  movement_ = &movement;
  if (movement.tracks.size() <= kFewTracks) {
    fewKeysAfter_.fill(0);
  } else {
    moreKeysAfter_.assign(movement.tracks.size(), 0);
  }
  looping_ = loop < 0 ? movement.loop : loop > 0;
  active_ = startPending_ = true;
  paused_ = false;
  rewind();
  interrupt();
  tellOwner();
}

void ArmatureAnimation::rewind() {
  frame_ = 0;
  nextEvent_ = 0;
}

bool ArmatureAnimation::beginNextInList() {
  if (!playlist_) return false;
  Playlist& list = *playlist_;
  if (++list.position >= list.movements.size()) {
    if (!list.loop) return false;
    list.position = 0;
  }
  begin(*list.movements[list.position], list.blendFrames, 0);
  return true;
}

void ArmatureAnimation::gotoAndPause(int frame) {
  if (!movement_) return;
  frame = std::clamp(frame, 0, movement_->frames);
  frame_ = frame;
  // Events on the target frame count as passed: with events at 5, 10 and 12, going to 10 leaves 12
  // as the next to fire after `resume`.
  nextEvent_ = std::ranges::upper_bound(movement_->events, frame, {}, &FrameEvent::frame) - movement_->events.begin();
  blendFrom_.clear();
  active_ = true;
  pause();
}

void ArmatureAnimation::pause() {
  paused_ = true;
  interrupt();
  tellOwner();
}

void ArmatureAnimation::resume() {
  paused_ = false;
  tellOwner();
}

// `movement_` and `frame_` stay, so sampling still gives the pose where it stopped.
void ArmatureAnimation::stop() {
  active_ = false;
  playlist_.reset();
  interrupt();
  tellOwner();
}

void ArmatureAnimation::tellOwner() {
  toldPlaying_ = isPlaying();
  if (owner_) owner_->animationChanged();
}

const std::string& ArmatureAnimation::getCurrentMovementId() const {
  static const std::string kNone;
  return movement_ ? movement_->name : kNone;
}

void ArmatureAnimation::advance(float seconds) {
  // Only what plays moves; a callback that plays, pauses or stops has told the owner already, and an owner told that it
  // plays needs no word while it plays on.
  if (!isPlaying()) return;
  advanceBy(seconds);
  if (isPlaying() && toldPlaying_) return;
  tellOwner();
}

void ArmatureAnimation::advanceBy(float seconds) {
  double left = std::max(seconds, 0.f);
  while (isPlaying()) {
    if (std::exchange(startPending_, false) && !notify(MovementEventType::Start)) return;

    const double rate = double{MovementData::kFramesPerSecond} * movement_->speedScale;
    const double target = frame_ + left * rate;
    if (target + kFrameTolerance < movement_->frames) {
      runTo(target);
      return;
    }
    // Time beyond the end is kept in seconds, because the next movement may run at another speed.
    // From frame 28 of 30 at speed 1, a step of 0.1 s aims at frame 34 and leaves 4/60 s.
    left = std::max(0.0, target - movement_->frames) / rate;
    if (!runTo(movement_->frames)) return;

    // A loop returns to frame 0, which would otherwise count as within the blend again.
    blendFrom_.clear();
    if (looping_) {
      rewind();
      if (!notify(MovementEventType::LoopComplete)) return;
    } else {
      // Inactive first, so that the callback sees a finished movement.
      active_ = false;
      const bool undisturbed = notify(MovementEventType::Complete);
      // The callback either started something itself or left no list to go on with.
      if (active_ || !playlist_) return;
      // `begin` clears the pause, so one made in the completion callback is put back and holds the
      // next movement at its start.
      const bool wasPaused = paused_;
      if (!beginNextInList()) return;
      paused_ = wasPaused;
      if (!undisturbed) return;
    }
  }
}

bool ArmatureAnimation::runTo(double frame) {
  const std::vector<FrameEvent>& events = movement_->events;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame + kFrameTolerance) {
    // Counted as fired before the callback runs, so an interrupted step does not fire it twice.
    const FrameEvent& event = events[nextEvent_++];
    frame_ = event.frame;
    if (!notify(event, frame)) return false;
  }
  frame_ = frame;
  return true;
}

bool ArmatureAnimation::notify(MovementEventType type) {
  const unsigned epoch = epoch_;
  // A copy, since the callback may replace itself.
  if (const MovementCallback callback = movementCallback_) callback(owner_, type, movement_->name);
  return epoch == epoch_;
}

bool ArmatureAnimation::notify(const FrameEvent& event, double currentFrame) {
  const unsigned epoch = epoch_;
  Bone bone(owner_, data_->bones[event.bone].name);
  if (const FrameCallback callback = frameCallback_) {
    callback(&bone, event.name, event.frame, static_cast<int>(currentFrame + kFrameTolerance));
  }
  return epoch == epoch_;
}

void ArmatureAnimation::samplePoses(std::vector<BonePose>& poses) const {
  const size_t bones = data_ ? data_->bones.size() : 0;
  if (!movement_) {
    poses.assign(bones, BonePose());
    return;
  }
  // Every bone is written once: by its track, or as hidden.
  poses.resize(bones);
  for (const BoneRun run : movement_->untracked) {
    std::fill(poses.begin() + run.first, poses.begin() + run.end, BonePose());
  }

  const auto frame = static_cast<float>(frame_);
  const bool blending = !blendFrom_.empty() && frame_ < blendFrames_;
  for (const BoneTrack& track : movement_->tracks) {
    BonePose& pose = poses[track.bone] = track.sample(frame);
    if (!blending) continue;
    BonePose from = blendFrom_[track.bone];
    // Brings the old angle within half a turn of the new one: from 350 to 10 degrees, the old
    // angle becomes -10 and the bone turns 20 degrees, not 340.
    from.rotation = pose.rotation + std::remainder(from.rotation - pose.rotation, 360.f);
    pose = pose.towards(from, 1 - frame / static_cast<float>(blendFrames_));
  }
}

void ArmatureAnimation::samplePoses(std::vector<BonePose>& poses, std::vector<Transform>& toParent,
                                    std::span<const int> onlyTracks) const {
  if (!movement_) {
    samplePoses(poses);
    toParent.resize(poses.size());
    for (size_t i = 0; i < poses.size(); ++i) toParent[i] = data_->bones[i].toParent(poses[i]);
    return;
  }
  toParent.resize(data_->bones.size());
  poses.resize(data_->bones.size());
  const auto frame = static_cast<float>(frame_);
  MovementData::Blend blend;
  // The share of the old pose falls from 1 to 0: at frame 4 of a 10-frame blend, 0.6 is left.
  if (isBlending()) blend = {blendFrom_, 1 - frame / static_cast<float>(blendFrames_)};
  // A key's pose, which many frames of many bones show, was placed on its parent as the file was read.
  movement_->pose(frame, data_->bones, keysAfter(), poses, toParent, blend, onlyTracks);
}

}  // namespace engine
