#include "engine/armature/ArmatureData.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kEaseNames = {"linear", "in", "out", "inout", "back", "step"};
constexpr float kMaxSpeedScale = 100;

[[gnu::always_inline]] inline float applyEase(KeyEase ease, float t) {
  constexpr float kOvershoot = 1.70158f;
  const float left = 1 - t;
  switch (ease) {
    case KeyEase::Linear: return t;
    case KeyEase::In: return t * t;
    case KeyEase::Out: return 1 - left * left;
    case KeyEase::InOut: return t * t * (3 - 2 * t);
    case KeyEase::Back: return 1 - left * left * ((kOvershoot + 1) * left - kOvershoot);
    case KeyEase::Step: return 0;
  }
  return t;
}

/// Whether a tween between two equal values gives the value itself, bit for bit, however far it has gone: the tween of
/// rotation and opacity adds the difference, which is zero, and that of places and scales, `a * (1 - t) + a * t`,
/// rounds back to `a` for zero and for a power of two (in the range an ease reaches, up to 1.1). A negative zero comes
/// back positive, so it does not count.
bool tweensToItself(float value, float other, bool weighted) {
  if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(other) || (std::signbit(value) && value == 0)) {
    return false;
  }
  if (!weighted || value == 0) return true;
  int exponent = 0;
  return std::frexp(std::abs(value), &exponent) == 0.5f && std::abs(exponent) <= 60;
}

bool holdsBetween(const BonePose& pose, const BonePose& next) {
  return tweensToItself(pose.rotation, next.rotation, false) && tweensToItself(pose.opacity, next.opacity, false) &&
         tweensToItself(pose.offset.x, next.offset.x, true) && tweensToItself(pose.offset.y, next.offset.y, true) &&
         tweensToItself(pose.scale.x, next.scale.x, true) && tweensToItself(pose.scale.y, next.scale.y, true);
}

void require(bool condition, const std::string& fault) {
  if (!condition) throw std::runtime_error(fault);
}

float number(const Json::Value& object, const char* key, float fallback) {
  const float value = object.get(key, fallback).asFloat();
  require(std::isfinite(value), std::string(key) + " is out of range");
  return value;
}

/// The bones read so far by name, for the parents, tracks and events that name them; of two bones with one name, the
/// first is found.
using BoneIndex = std::unordered_map<std::string, int>;

int findBone(const BoneIndex& bones, const std::string& name) {
  const auto found = bones.find(name);
  require(found != bones.end(), "unknown bone '" + name + "'");
  return found->second;
}

BonePicture readPicture(const Json::Value& json) {
  return {.spriteFrame = json["frame"].asString(),
          .pivot = {number(json, "pivotX", 0.5f), number(json, "pivotY", 0.5f)},
          .scale = number(json, "scale", 1),
          .additive = json["additive"].asBool()};
}

BoneData readBone(const Json::Value& json, const BoneIndex& bones) {
  return {.name = json["name"].asString(),
          .parent = json.isMember("parent") ? findBone(bones, json["parent"].asString()) : -1,
          .position = {number(json, "x", 0), number(json, "y", 0)},
          .z = json["z"].asInt()};
}

/// What a key leaves out stays as in the key before it.
BoneKey readKey(const Json::Value& json, const BonePose& before, const ArmatureData& data) {
  const auto ease = std::ranges::find(kEaseNames, json.get("ease", "linear").asString());
  require(ease != kEaseNames.end(), "unknown ease");
  const BonePose pose{.offset = {number(json, "x", before.offset.x), number(json, "y", before.offset.y)},
                      .rotation = number(json, "rotation", before.rotation),
                      .scale = {number(json, "scaleX", before.scale.x), number(json, "scaleY", before.scale.y)},
                      .opacity = number(json, "opacity", before.opacity),
                      .picture = json.get("picture", before.picture).asInt()};
  require(pose.picture >= -1 && pose.picture < std::ssize(data.pictures), "unknown picture");
  return {number(json, "frame", 0), pose, static_cast<KeyEase>(ease - kEaseNames.begin())};
}

BoneTrack readTrack(const Json::Value& json, const ArmatureData& data, const BoneIndex& bones) {
  BoneTrack track{findBone(bones, json["bone"].asString())};
  for (const Json::Value& key : json["keys"]) {
    track.keys.push_back(readKey(key, track.keys.empty() ? BonePose() : track.keys.back().pose, data));
  }
  require(!track.keys.empty() && std::ranges::is_sorted(track.keys, {}, &BoneKey::frame),
          "a track needs keys, in frame order");
  const BoneData& bone = data.bones[static_cast<size_t>(track.bone)];
  for (size_t i = 0; i < track.keys.size(); ++i) {
    BoneKey& key = track.keys[i];
    key.toParent = bone.toParent(key.pose);
    key.holds = i + 1 < track.keys.size() && holdsBetween(key.pose, track.keys[i + 1].pose);
  }
  return track;
}

MovementData readMovement(const Json::Value& json, const ArmatureData& data, const BoneIndex& bones) {
  MovementData movement{.name = json["name"].asString(),
                        .frames = json["frames"].asInt(),
                        .speedScale = number(json, "speed", 1),
                        .loop = json["loop"].asBool(),
                        .blendFrames = json["blend"].asInt()};
  require(movement.frames > 0 && movement.speedScale > 0 && movement.speedScale <= kMaxSpeedScale,
          "movement '" + movement.name + "' has no length");
  for (const Json::Value& track : json["tracks"]) movement.tracks.push_back(readTrack(track, data, bones));
  std::vector<int> tracked;
  tracked.reserve(movement.tracks.size());
  for (const BoneTrack& track : movement.tracks) tracked.push_back(track.bone);
  std::ranges::sort(tracked);
  int first = 0;
  for (const int bone : tracked) {
    if (bone > first) movement.untracked.push_back({first, bone});
    first = std::max(first, bone + 1);
  }
  if (const auto end = static_cast<int>(data.bones.size()); first < end) movement.untracked.push_back({first, end});
  for (const Json::Value& entry : json["events"]) {
    FrameEvent event{entry["frame"].asInt(), entry["name"].asString(),
                     entry.isMember("bone") ? findBone(bones, entry["bone"].asString()) : 0};
    require(event.frame >= 0 && event.frame <= movement.frames, "event '" + event.name + "' lies outside its movement");
    if (!event.name.empty()) movement.events.push_back(std::move(event));
  }
  std::ranges::stable_sort(movement.events, {}, &FrameEvent::frame);
  return movement;
}

/// Marks bones, for one movement after another, with no more work for each than the bones that it marks.
class BoneMarks {
 public:
  explicit BoneMarks(size_t bones) : marks_(bones, -1) {}
  void next() { ++movement_; }
  /// Whether the bone is newly marked for this movement.
  bool mark(int bone) { return std::exchange(marks_[static_cast<size_t>(bone)], movement_) != movement_; }

 private:
  std::vector<int> marks_;
  int movement_ = 0;
};

void listShownBones(const ArmatureData& data, MovementData& movement, BoneMarks& marks) {
  marks.next();
  std::vector<int> shown;
  for (const BoneTrack& track : movement.tracks) {
    if (std::ranges::any_of(track.keys, [](const BoneKey& key) { return key.pose.picture >= 0; })) {
      shown.push_back(track.bone);
    }
  }
  std::ranges::sort(shown);
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  // A bone is placed on its forebears; a forebear marked already has its own marked too.
  for (const int bone : shown) {
    for (int placed = bone; placed >= 0 && marks.mark(placed); placed = data.parents[static_cast<size_t>(placed)]) {
      movement.placed.push_back(placed);
    }
  }
  std::ranges::sort(movement.placed);
  // In drawing order, which is by depth and then by index.
  movement.drawn = std::move(shown);
  std::ranges::stable_sort(movement.drawn, {}, [&](int bone) { return data.bones[static_cast<size_t>(bone)].z; });
}

ArmatureData readArmature(const Json::Value& json) {
  ArmatureData data{json["name"].asString()};
  for (const Json::Value& picture : json["pictures"]) data.pictures.push_back(readPicture(picture));
  BoneIndex bones;
  for (const Json::Value& bone : json["bones"]) {
    data.bones.push_back(readBone(bone, bones));
    bones.try_emplace(data.bones.back().name, static_cast<int>(data.bones.size() - 1));
  }
  require(!data.name.empty() && !data.bones.empty(), "an armature needs a name and a bone");

  for (const BoneData& bone : data.bones) data.parents.push_back(bone.parent);
  data.drawOrder.resize(data.bones.size());
  std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
  std::ranges::stable_sort(data.drawOrder, {}, [&](int bone) { return data.bones[bone].z; });

  BoneMarks marks(data.bones.size());
  for (const Json::Value& movement : json["movements"]) {
    data.movements.push_back(readMovement(movement, data, bones));
    data.movementNames.push_back(data.movements.back().name);
    listShownBones(data, data.movements.back(), marks);
  }
  return data;
}

/// The remainder of a turn by a whole turn, the shorter way round, as `std::remainder` gives it: a turn of half a turn
/// or less is its own.
[[gnu::always_inline]] inline float shorterTurn(float degrees) {
  return std::abs(degrees) <= 180 ? degrees : std::remainder(degrees, 360.f);
}

[[gnu::always_inline]] inline BonePose tweened(const BonePose& from, const BonePose& target, float t) {
  return {from.offset.lerp(target.offset, t), from.rotation + (target.rotation - from.rotation) * t,
          from.scale.lerp(target.scale, t), from.opacity + (target.opacity - from.opacity) * t, from.picture};
}

[[gnu::always_inline]] inline BonePose tweenedAt(const BoneKey& previous, const BoneKey& next, float frame) {
  const float t = (frame - previous.frame) / (next.frame - previous.frame);
  // Most keys tween evenly: that is tested before the others are told apart.
  const float eased = next.ease == KeyEase::Linear ? t : applyEase(next.ease, t);
  return tweened(previous.pose, next.pose, eased);
}

/// Scaled, then turned, then moved to its place. The turn is multiplied into the scaling term by term: the terms that
/// the scaling's zeros would add are zeros, which change no entry but for the sign of one that is zero itself, and so
/// place no corner elsewhere.
[[gnu::always_inline]] inline Transform placedOnParent(Vec2 position, const BonePose& pose) {
  const float tx = position.x + pose.offset.x;
  const float ty = position.y + pose.offset.y;
  if (pose.rotation == 0) return {pose.scale.x, 0, 0, pose.scale.y, tx, ty};
  const Transform turn = Transform::rotation(pose.rotation);
  return {turn.a * pose.scale.x, turn.b * pose.scale.x, turn.c * pose.scale.y, turn.d * pose.scale.y, tx, ty};
}

}  // namespace

BonePose BonePose::towards(const BonePose& target, float t) const { return tweened(*this, target, t); }

BonePose BoneTrack::sample(float frame) const {
  const auto next = std::ranges::upper_bound(keys, frame, {}, &BoneKey::frame);
  if (next == keys.begin()) return next->pose;
  const BoneKey& previous = *(next - 1);
  if (next == keys.end()) return previous.pose;
  return tweenedAt(previous, *next, frame);
}

size_t BoneTrack::searchKeyAfter(float frame) const {
  return static_cast<size_t>(std::ranges::upper_bound(keys, frame, {}, &BoneKey::frame) - keys.begin());
}

Transform BoneData::toParent(const BonePose& pose) const { return placedOnParent(position, pose); }

void MovementData::pose(float frame, const std::vector<BoneData>& bones, std::span<uint32_t> keysAfter,
                        std::span<BonePose> poses, std::span<Transform> toParent, const Blend& blend,
                        std::span<const int> onlyTracks) const {
  for (const BoneRun run : untracked) {
    for (auto bone = static_cast<size_t>(run.first); bone < static_cast<size_t>(run.end); ++bone) {
      poses[bone] = BonePose();
      toParent[bone] = placedOnParent(bones[bone].position, BonePose());
    }
  }
  const BoneData* const boneData = bones.data();
  BonePose* const posed = poses.data();
  Transform* const placed = toParent.data();
  const bool blending = !blend.from.empty();
  const auto poseTrack = [&](size_t i) __attribute__((always_inline)) {
    const BoneTrack& track = tracks[i];
    const BoneKey* const keys = track.keys.data();
    const size_t count = track.keys.size();
    size_t next = keysAfter[i];
    // Mostly the frame lies between the same two keys as the last one did.
    if (next - 1 >= count - 1 || !(keys[next - 1].frame <= frame) || !(keys[next].frame > frame)) {
      next = track.keyAfter(frame, next);
      keysAfter[i] = static_cast<uint32_t>(next);
    }
    const auto bone = static_cast<size_t>(track.bone);
    const BoneKey* key = track.keyShown(next);
    if (key && !blending) {
      posed[bone] = key->pose;
      placed[bone] = key->toParent;
      return;
    }
    BonePose pose = key ? key->pose : tweenedAt(keys[next - 1], keys[next], frame);
    if (blending) [[unlikely]] {
      // The shorter way round from the pose shown before.
      BonePose from = blend.from[bone];
      from.rotation = pose.rotation + shorterTurn(from.rotation - pose.rotation);
      pose = tweened(pose, from, blend.share);
    }
    posed[bone] = pose;
    placed[bone] = placedOnParent(boneData[bone].position, pose);
  };
  if (onlyTracks.empty()) {
    for (size_t i = 0; i < tracks.size(); ++i) poseTrack(i);
  } else {
    for (const int i : onlyTracks) poseTrack(static_cast<size_t>(i));
  }
}

const MovementData* ArmatureData::findMovement(std::string_view movement) const {
  const auto found = std::ranges::find(movements, movement, &MovementData::name);
  return found == movements.end() ? nullptr : &*found;
}

std::shared_ptr<const ArmatureData> ArmatureData::parse(std::string_view json, std::string_view origin) {
  // The JSON library throws on a value of the wrong type, so our own checks do the same.
  try {
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value root;
    std::string fault;
    const bool parsed = reader->parse(json.data(), json.data() + json.size(), &root, &fault);
    require(parsed, fault);
    return std::make_shared<const ArmatureData>(readArmature(root));
  } catch (const std::exception& fault) {
    logError("damaged armature %s: %s", std::string(origin).c_str(), fault.what());
    return nullptr;
  }
}

}  // namespace engine
