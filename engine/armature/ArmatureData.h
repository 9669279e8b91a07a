#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

/// What an armature file holds (docs/armature.md). Immutable once parsed, so any thread may read it.
namespace engine {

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
};

struct BoneTrack {
  int bone = 0;
  std::vector<BoneKey> keys;  ///< at least one, in frame order

  BonePose sample(float frame) const;
};

struct FrameEvent {
  int frame = 0;
  std::string name;
  int bone = 0;
};

struct MovementData {
  static constexpr float kFramesPerSecond = 60;

  std::string name;
  int frames = 0;
  float speedScale = 1;
  bool loop = false;
  int blendFrames = 0;             ///< how long the previous pose takes to melt into this movement
  std::vector<BoneTrack> tracks;   ///< a bone without one is hidden
  std::vector<int> untracked;      ///< the bones that no track poses, which the movement hides
  std::vector<FrameEvent> events;  ///< in frame order; every one has a name

  float getDuration() const { return static_cast<float>(frames) / kFramesPerSecond / speedScale; }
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
};

struct ArmatureData {
  std::string name;
  std::vector<BonePicture> pictures;
  std::vector<BoneData> bones;
  std::vector<int> drawOrder;              ///< bone indices, back to front
  std::vector<MovementData> movements;     ///< in stored order
  std::vector<std::string> movementNames;  ///< likewise

  const MovementData* findMovement(std::string_view movement) const;

  /// Null, with a log line that names `origin`, when the text is no sound armature. Any thread.
  static std::shared_ptr<const ArmatureData> parse(std::string_view json, std::string_view origin);
};

}  // namespace engine
