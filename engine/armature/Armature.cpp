#include "engine/armature/Armature.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/armature/ArmatureLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

/// Where an armature that plays works out its pose, which it does afresh every frame: one place for all of them, which
/// stays in the cache, rather than one each that a crowd would sweep through at every frame.
struct PlayingPose {
  std::vector<BonePose> poses;
  std::vector<Transform> toParent;
  std::vector<Transform> boneToWorld;
};

PlayingPose& playingPose() {
  thread_local PlayingPose pose;
  return pose;
}

/// The pictures of the armature being drawn, in the order they are queued.
std::vector<Renderer::PlacedQuad>& shownPictures() {
  thread_local std::vector<Renderer::PlacedQuad> pictures;
  return pictures;
}

Transform pictureToBone(const BonePicture& picture, Size size) {
  const Size scaled = size * picture.scale;
  return {picture.scale, 0, 0, picture.scale, -picture.pivot.x * scaled.width, -picture.pivot.y * scaled.height};
}

std::optional<Rect> either(const std::optional<Rect>& one, const std::optional<Rect>& other) {
  if (!one || !other) return one ? one : other;
  const float left = std::min(one->getMinX(), other->getMinX());
  const float bottom = std::min(one->getMinY(), other->getMinY());
  return Rect(left, bottom, std::max(one->getMaxX(), other->getMaxX()) - left,
              std::max(one->getMaxY(), other->getMaxY()) - bottom);
}

}  // namespace

bool Armature::init(const std::string& name) {
  const std::shared_ptr<const ArmatureData> data = ArmatureLibrary::getInstance().find(name);
  animation_ = std::make_unique<ArmatureAnimation>(this, data);
  setName(name);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  if (!data) {
    reportMissing("armature", name);
    return true;
  }
  Pictures pictures;
  for (const BonePicture& picture : data->pictures) {
    const Handle<SpriteFrame>& frame =
        heldPictures_.emplace_back(Director::getInstance().getSpriteFrameCache().find(picture.spriteFrame));
    if (!frame) reportMissing("sprite frame", picture.spriteFrame);
    pictures.push_back({frame.get(), frame ? pictureToBone(picture, frame->getOriginalSize()) : Transform()});
  }
  pictures_ = share(std::move(pictures));
  MovementReach::Extents extents;
  for (const Picture& picture : *pictures_) {
    std::optional<Rect>& extent = extents.emplace_back();
    if (!picture.frame) continue;
    for (const Vertex& corner : picture.frame->getQuad().corners) {
      extent = either(extent, Rect(picture.toBone.apply(corner.position), Size()));
    }
  }
  reach_ = MovementReach::share(data, std::move(extents));
  return true;
}

std::shared_ptr<const Armature::Pictures> Armature::share(Pictures pictures) {
  // Each table's frames are held by every armature that reads it, and a table is found only while one of them lives.
  static std::mutex guard;
  static std::vector<std::weak_ptr<const Pictures>> tables;
  const std::scoped_lock lock(guard);
  std::erase_if(tables, [](const std::weak_ptr<const Pictures>& table) { return table.expired(); });
  for (const std::weak_ptr<const Pictures>& table : tables) {
    if (std::shared_ptr<const Pictures> alike = table.lock(); alike && *alike == pictures) return alike;
  }
  auto table = std::make_shared<const Pictures>(std::move(pictures));
  tables.push_back(table);
  return table;
}

void Armature::onEnter() {
  scheduleUpdate();
  Node::onEnter();
}

void Armature::onExit() {
  // Whoever listens may be going away with this node.
  animation_->interrupt();
  Node::onExit();
}

void Armature::update(float seconds) {
  const Handle<Armature> alive(this);
  animation_->advance(seconds);
}

void Armature::animationChanged() {
  // While it plays it is drawn afresh anyway; what stands still, or starts or stops playing, is drawn anew once.
  posed_ = false;
  const bool playing = animation_->isPlaying();
  if (std::exchange(playing_, playing) && playing) return;
  changed();
}

/// Whether no pose of the movement played, nor of those that it may still blend from, can show where it is placed now.
bool Armature::outOfSight(const Renderer& renderer, const Transform& world) {
  if (const std::string* movement = &animation_->getCurrentMovementId(); sight_.reachOf != movement) {
    const ArmatureData& data = *getData();
    const auto reachOf = [&](const std::string* name) -> std::optional<Rect> {
      const auto found = std::ranges::find(data.movements, name, [](const MovementData& each) { return &each.name; });
      // Not one of the data's: it may lie anywhere.
      if (found == data.movements.end()) return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
      return reach_->of(*found);
    };
    if (sight_.reachOf) sight_.before = either(sight_.before, reachOf(sight_.reachOf));
    sight_.reachOf = movement;
    sight_.reach = either(sight_.before, reachOf(movement));
  }
  return !sight_.reach || !renderer.mayShow(world.apply(*sight_.reach));
}

void Armature::draw(Renderer& renderer, const Transform& world) {
  const ArmatureData* data = getData();
  if (!data || animation_->getCurrentMovementId().empty()) return;
  // A figure whose movement cannot reach the sight from where it stands is not posed, which is most of its cost.
  if (outOfSight(renderer, world)) return;

  // A pose that stands still is sampled once, and placed again only where it moved.
  PlayingPose* const playing = playing_ ? &playingPose() : nullptr;
  std::vector<BonePose>& poses = playing ? playing->poses : poses_;
  std::vector<Transform>& toParent = playing ? playing->toParent : toParent_;
  std::vector<Transform>& boneToWorld = playing ? playing->boneToWorld : boneToWorld_;
  if (playing || !posed_) {
    animation_->samplePoses(poses, toParent);
    for (size_t i = 0; i < poses.size(); ++i) {
      if (const int parent = data->bones[i].parent; parent >= 0) poses[i].opacity *= poses[parent].opacity;
    }
    posed_ = !playing;
    placedAt_.reset();
  }
  if (placedAt_ != world) {
    boneToWorld.resize(poses.size());
    for (size_t i = 0; i < poses.size(); ++i) {
      const BoneData& bone = data->bones[i];
      boneToWorld[i] = (bone.parent < 0 ? world : boneToWorld[bone.parent]) * toParent[i];
    }
    if (!playing) placedAt_ = world;
  }

  const Color tint = getDisplayedColor();
  std::vector<Renderer::PlacedQuad>& shown = shownPictures();
  shown.clear();
  for (const int bone : data->drawOrder) {
    const BonePose& pose = poses[bone];
    if (pose.picture < 0 || pose.opacity <= 0) continue;
    const Picture& picture = (*pictures_)[pose.picture];
    const SpriteFrame* frame = picture.frame;
    if (!frame) continue;
    shown.push_back(
        {{frame->getTexture(), nullptr, data->pictures[pose.picture].additive ? Blend::Additive : Blend::Normal},
         boneToWorld[bone] * picture.toBone,
         &frame->getQuad(),
         tint.withAlpha(static_cast<int>(std::min(pose.opacity, 1.f) * tint.a))});
  }
  renderer.addPlacedQuads(shown);
}

}  // namespace engine
