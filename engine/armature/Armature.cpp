#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/armature/ArmatureLibrary.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

/// How far a pose may stir beyond the last one between two frames, at least and as a share of its size.
constexpr float kLeastRoom = 32;
constexpr float kRoomShare = 0.5f;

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

/// Whether the last pose, carried along as the armature moved since and with room to stir, lies wholly out of sight.
bool Armature::outOfSight(const Renderer& renderer, const Transform& world) const {
  if (!drawn_ || drawn_->movement != &animation_->getCurrentMovementId()) return false;
  // Turned, scaled or tilted since: the last pose says nothing of where this one lies.
  const Transform& then = drawn_->world;
  if (then.a != world.a || then.b != world.b || then.c != world.c || then.d != world.d) return false;
  const Size size = drawn_->bounds.size;
  const float room = std::max({kLeastRoom, size.width * kRoomShare, size.height * kRoomShare});
  const Rect around(drawn_->bounds.origin + Vec2(world.tx - then.tx, world.ty - then.ty) - Vec2(room, room),
                    Size(size.width + 2 * room, size.height + 2 * room));
  return !renderer.mayShow(around);
}

void Armature::draw(Renderer& renderer, const Transform& world) {
  const ArmatureData* data = getData();
  if (!data || animation_->getCurrentMovementId().empty()) return;
  // A figure far out of sight is not posed, which is most of its cost; one that nears the sight, turns or changes its
  // movement is posed again.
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
  QuadBounds drawn;
  renderer.gatherBounds(&drawn);
  renderer.addPlacedQuads(shown);
  renderer.gatherBounds(nullptr);
  if (drawn.isEmpty() || !std::isfinite(drawn.least.x + drawn.least.y + drawn.most.x + drawn.most.y)) {
    drawn_.reset();
    return;
  }
  drawn_ = Drawn{&animation_->getCurrentMovementId(), world,
                 Rect(drawn.least, Size(drawn.most.x - drawn.least.x, drawn.most.y - drawn.least.y))};
}

}  // namespace engine
