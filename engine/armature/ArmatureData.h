#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

/// What an armature file holds (docs/armature.md). Immutable once parsed, so any thread may read it.
namespace engine {

struct BoneData;

/// A bone's state at one moment, relative to its place on its parent.
struct BonePose {
  Vec2 offset;
  float rotation = 0;  ///< clockwise, in degrees
  Vec2 scale{1, 1};
  float opacity = 1;
  int picture = -1;  ///< index into `ArmatureData::pictures`; -1 shows nothing

  /// The picture is not tweened: it stays this pose's.
  BonePose towards(const BonePose& target, float t) const;
};

/// How a pose is reached from the key before it.
enum class KeyEase { Linear, In, Out, InOut, Back, Step };

struct BoneKey {
  float frame = 0;
  BonePose pose;
  KeyEase ease = KeyEase::Linear;
  /// Every frame from this key to the next shows this key's pose exactly, as the tween gives it.
  bool holds = false;
  /// Where the pose puts its bone on the parent.
  Transform toParent;
};

struct BoneTrack {
  int bone = 0;
  std::vector<BoneKey> keys;  ///< at least one, in frame order

  BonePose sample(float frame) const;
  /// The index of the first key after `frame`. `hint` is that of a frame nearby, such as the last one shown, from
  /// which a frame that moved on by a key at most is found at once.
  size_t keyAfter(float frame, size_t hint) const {
    const size_t count = keys.size();
    if (hint <= count && (hint == 0 || keys[hint - 1].frame <= frame)) {
      if (hint == count || keys[hint].frame > frame) return hint;
      if (hint + 1 == count || keys[hint + 1].frame > frame) return hint + 1;
    }
    return searchKeyAfter(frame);
  }
  /// The key whose pose `sample` gives exactly at a frame whose first key after it is `next`; null between keys that
  /// tween.
  const BoneKey* keyShown(size_t next) const {
    if (next == 0) return &keys.front();
    if (next == keys.size() || keys[next - 1].holds) return &keys[next - 1];
    return nullptr;
  }

 private:
  size_t searchKeyAfter(float frame) const;
};

struct FrameEvent {
  int frame = 0;
  std::string name;
  int bone = 0;
};

/// The bones side by side from `first` up to `end`, by index.
struct BoneRun {
  int first = 0;
  int end = 0;
};

struct MovementData {
  static constexpr float kFramesPerSecond = 60;

  std::string name;
  int frames = 0;
  float speedScale = 1;
  bool loop = false;
  int blendFrames = 0;            ///< how long the previous pose takes to melt into this movement
  std::vector<BoneTrack> tracks;  ///< a bone without one is hidden
  /// The bones that no track poses, which the movement hides, in runs: one more at most than there are tracks, so that
  /// a movement costs what its tracks hold however many bones the armature has.
  std::vector<BoneRun> untracked;
  std::vector<FrameEvent> events;  ///< in frame order; every one has a name
  /// The bones that a key of the movement gives a picture, in drawing order, and those that place them, parents first:
  /// the others show nothing while it plays, nor while it melts from another, as the pose played keeps its picture.
  std::vector<int> drawn;
  std::vector<int> placed;

  float getDuration() const { return static_cast<float>(frames) / kFramesPerSecond / speedScale; }
  /// A pose that the tracked bones melt from, by bone index, and how much of it is left.
  struct Blend {
    std::span<const BonePose> from;
    float share = 0;
  };
  /// Writes the pose of every bone at a frame, as the tracks' `sample` gives it, and where that puts each bone on its
  /// parent. `keysAfter` holds, by track, the first key after a frame nearby, and is brought up to this one. Given
  /// `onlyTracks`, the indices of some tracks in order, only their bones are posed, besides those without a track;
  /// empty, all are.
  void pose(float frame, const std::vector<BoneData>& bones, std::span<uint32_t> keysAfter, std::span<BonePose> poses,
            std::span<Transform> toParent, const Blend& blend, std::span<const int> onlyTracks = {}) const;
};

struct BonePicture {
  std::string spriteFrame;
  Vec2 pivot = kAnchorMiddle;
  float scale = 1;
  bool additive = false;
};

struct BoneData {
  std::string name;
  int parent = -1;  ///< always an earlier bone
  Vec2 position;
  int z = 0;

  /// Where a pose puts the bone on its parent.
  Transform toParent(const BonePose& pose) const;
};

struct ArmatureData {
  std::string name;
  std::vector<BonePicture> pictures;
  std::vector<BoneData> bones;
  std::vector<int> parents;                ///< by bone, as `BoneData::parent`, side by side
  std::vector<int> drawOrder;              ///< bone indices, back to front
  std::vector<MovementData> movements;     ///< in stored order
  std::vector<std::string> movementNames;  ///< likewise

  const MovementData* findMovement(std::string_view movement) const;

  /// Null, with a log line that names `origin`, when the text is no sound armature. Any thread.
  static std::shared_ptr<const ArmatureData> parse(std::string_view json, std::string_view origin);
};

}  // namespace engine
