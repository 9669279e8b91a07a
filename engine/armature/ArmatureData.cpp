#include "engine/armature/ArmatureData.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 6> kEaseNames = {"linear", "in", "out", "inout", "back", "step"};
constexpr float kMaxSpeedScale = 100;

float applyEase(KeyEase ease, float t) {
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

void require(bool condition, const std::string& fault) {
  if (!condition) throw std::runtime_error(fault);
}

float number(const Json::Value& object, const char* key, float fallback) {
  const float value = object.get(key, fallback).asFloat();
  require(std::isfinite(value), std::string(key) + " is out of range");
  return value;
}

int findBone(const ArmatureData& data, const std::string& name) {
  const auto found = std::ranges::find(data.bones, name, &BoneData::name);
  require(found != data.bones.end(), "unknown bone '" + name + "'");
  return static_cast<int>(found - data.bones.begin());
}

BonePicture readPicture(const Json::Value& json) {
  return {.spriteFrame = json["frame"].asString(),
          .pivot = {number(json, "pivotX", 0.5f), number(json, "pivotY", 0.5f)},
          .scale = number(json, "scale", 1),
          .additive = json["additive"].asBool()};
}

BoneData readBone(const Json::Value& json, const ArmatureData& data) {
  return {.name = json["name"].asString(),
          .parent = json.isMember("parent") ? findBone(data, json["parent"].asString()) : -1,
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

BoneTrack readTrack(const Json::Value& json, const ArmatureData& data) {
  BoneTrack track{findBone(data, json["bone"].asString())};
  for (const Json::Value& key : json["keys"]) {
    track.keys.push_back(readKey(key, track.keys.empty() ? BonePose() : track.keys.back().pose, data));
  }
  require(!track.keys.empty() && std::ranges::is_sorted(track.keys, {}, &BoneKey::frame),
          "a track needs keys, in frame order");
  return track;
}

MovementData readMovement(const Json::Value& json, const ArmatureData& data) {
  MovementData movement{.name = json["name"].asString(),
                        .frames = json["frames"].asInt(),
                        .speedScale = number(json, "speed", 1),
                        .loop = json["loop"].asBool(),
                        .blendFrames = json["blend"].asInt()};
  require(movement.frames > 0 && movement.speedScale > 0 && movement.speedScale <= kMaxSpeedScale,
          "movement '" + movement.name + "' has no length");
  for (const Json::Value& track : json["tracks"]) movement.tracks.push_back(readTrack(track, data));
  std::vector<bool> tracked(data.bones.size());
  for (const BoneTrack& track : movement.tracks) tracked[static_cast<size_t>(track.bone)] = true;
  for (size_t bone = 0; bone < tracked.size(); ++bone) {
    if (!tracked[bone]) movement.untracked.push_back(static_cast<int>(bone));
  }
  for (const Json::Value& entry : json["events"]) {
    FrameEvent event{entry["frame"].asInt(), entry["name"].asString(),
                     entry.isMember("bone") ? findBone(data, entry["bone"].asString()) : 0};
    require(event.frame >= 0 && event.frame <= movement.frames, "event '" + event.name + "' lies outside its movement");
    if (!event.name.empty()) movement.events.push_back(std::move(event));
  }
  std::ranges::stable_sort(movement.events, {}, &FrameEvent::frame);
  return movement;
}

ArmatureData readArmature(const Json::Value& json) {
  ArmatureData data{json["name"].asString()};
  for (const Json::Value& picture : json["pictures"]) data.pictures.push_back(readPicture(picture));
  for (const Json::Value& bone : json["bones"]) data.bones.push_back(readBone(bone, data));
  require(!data.name.empty() && !data.bones.empty(), "an armature needs a name and a bone");

  data.drawOrder.resize(data.bones.size());
  std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
  std::ranges::stable_sort(data.drawOrder, {}, [&](int bone) { return data.bones[bone].z; });

  for (const Json::Value& movement : json["movements"]) {
    data.movements.push_back(readMovement(movement, data));
    data.movementNames.push_back(data.movements.back().name);
  }
  return data;
}

}  // namespace

BonePose BonePose::towards(const BonePose& target, float t) const {
  return {offset.lerp(target.offset, t), rotation + (target.rotation - rotation) * t, scale.lerp(target.scale, t),
          opacity + (target.opacity - opacity) * t, picture};
}

BonePose BoneTrack::sample(float frame) const {
  const auto next = std::ranges::upper_bound(keys, frame, {}, &BoneKey::frame);
  if (next == keys.begin()) return next->pose;
  const BoneKey& previous = *(next - 1);
  if (next == keys.end()) return previous.pose;
  const float t = (frame - previous.frame) / (next->frame - previous.frame);
  return previous.pose.towards(next->pose, applyEase(next->ease, t));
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
