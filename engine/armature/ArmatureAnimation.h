#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class Armature;

enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

/// The bone that a frame event belongs to, valid during the callback.
class Bone {
 public:
  Bone(Armature* armature, std::string_view name) : armature_(armature), name_(name) {}

  Armature* getArmature() const { return armature_; }
  std::string_view getName() const { return name_; }

 private:
  Armature* armature_;
  std::string_view name_;
};

/// Plays the movements of one armature and tells of their events. Nothing shows until a movement is played.
///
/// Events come from `advance` only, never from inside `play`. A callback may do anything; once it plays, pauses or
/// stops, the rest of that step is dropped.
class ArmatureAnimation {
 public:
  using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movement)>;
  using FrameCallback = std::function<void(Bone*, const std::string& event, int eventFrame, int currentFrame)>;

  /// For `blendFrames` and `loop`: what the movement's data say.
  static constexpr int kFromData = -1;

  /// `data` may be null: there is nothing to play then.
  ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data);

  /// Starts a movement from its first frame, also when paused. An unknown one changes nothing. `loop` is 0 or 1.
  void play(std::string_view movement, int blendFrames = kFromData, int loop = kFromData);
  void playWithIndex(int index, int blendFrames = kFromData, int loop = kFromData);
  /// Plays each known movement once, in turn, with its own start and completion; `loop` repeats the whole list.
  void playWithNames(const std::vector<std::string>& movements, int blendFrames = kFromData, bool loop = true);

  /// Shows a frame of the current movement, clamped to its length, without firing the events on the way.
  void gotoAndPause(int frame);
  void pause();
  void resume();
  /// Ends the movement where it is, without completion.
  void stop();

  bool isPlaying() const { return active_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// The movement played last; empty before the first.
  const std::string& getCurrentMovementId() const;
  /// Null before the first.
  const MovementData* getCurrentMovement() const { return movement_; }
  int getCurrentFrame() const { return static_cast<int>(frame_); }
  const ArmatureData* getData() const { return data_.get(); }

  void setMovementEventCallback(MovementCallback callback) { movementCallback_ = std::move(callback); }
  void setFrameEventCallback(FrameCallback callback) { frameCallback_ = std::move(callback); }

  /// Lets time pass. The caller keeps the animation alive throughout.
  void advance(float seconds);
  /// Drops the rest of the step in progress, if any. Events not yet fired wait for the next one.
  void interrupt() { ++epoch_; }
  /// Writes the present pose of every bone, by bone index.
  void samplePoses(std::vector<BonePose>& poses) const;
  /// Likewise, with where each pose puts its bone on the parent. Given `onlyTracks`, as `MovementData::pose` takes
  /// them, the bones that the current movement poses otherwise are left as they were.
  void samplePoses(std::vector<BonePose>& poses, std::vector<Transform>& toParent,
                   std::span<const int> onlyTracks = {}) const;
  /// The pose still melts from the one shown before the current movement began.
  bool isBlending() const { return !blendFrom_.empty() && frame_ < blendFrames_; }

 private:
  struct Playlist {
    std::vector<const MovementData*> movements;
    size_t position = 0;
    int blendFrames = kFromData;
    bool loop = false;
  };

  void begin(const MovementData& movement, int blendFrames, int loop);
  void rewind();
  bool beginNextInList();
  // Each of these answers false when a callback took over, which ends the step.
  bool runTo(double frame);
  bool notify(MovementEventType type);
  bool notify(const FrameEvent& event, double currentFrame);
  void advanceBy(float seconds);
  /// Tells the owner that the pose, or whether it plays, may have changed.
  void tellOwner();

  // What every step of a playing movement reads comes first, side by side: a crowd steps every figure at every frame.
  Armature* owner_;
  const MovementData* movement_ = nullptr;
  double frame_ = 0;
  size_t nextEvent_ = 0;
  unsigned epoch_ = 0;
  bool looping_ = false;
  bool active_ = false;
  bool paused_ = false;
  bool startPending_ = false;
  /// Whether the owner was last told that it plays. While it plays on, a step need not tell it again: a playing
  /// armature is posed afresh at every frame anyway.
  bool toldPlaying_ = false;

  std::shared_ptr<const ArmatureData> data_;
  MovementCallback movementCallback_;
  FrameCallback frameCallback_;
  std::optional<Playlist> playlist_;

  std::vector<BonePose> blendFrom_;
  int blendFrames_ = 0;
  /// By track of the current movement: the first key after the frame last sampled, where the next search starts.
  /// Those of a movement with few tracks lie within the animation, beside what a frame reads of it.
  std::span<uint32_t> keysAfter() const {
    const size_t tracks = movement_ ? movement_->tracks.size() : 0;
    return tracks <= kFewTracks ? std::span(fewKeysAfter_).first(tracks) : std::span(moreKeysAfter_);
  }
  static constexpr size_t kFewTracks = 16;
  mutable std::array<uint32_t, kFewTracks> fewKeysAfter_{};
  mutable std::vector<uint32_t> moreKeysAfter_;
  /// Where the pose shown is sampled when a movement begins, while `blendFrom_` may still be read: the two trade
  /// places, so that a figure that stops and sets off again and again allocates for neither once both have grown.
  std::vector<BonePose> blendSpare_;
};

}  // namespace engine
