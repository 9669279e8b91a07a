#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>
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

Transform boneToParent(const BoneData& bone, const BonePose& pose) {
  Transform transform = Transform::scaling(pose.scale.x, pose.scale.y);
  if (pose.rotation != 0) transform = Transform::rotation(pose.rotation) * transform;
  transform.tx = bone.position.x + pose.offset.x;
  transform.ty = bone.position.y + pose.offset.y;
  return transform;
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
  for (const BonePicture& picture : data->pictures) {
    pictures_.emplace_back(Director::getInstance().getSpriteFrameCache().find(picture.spriteFrame));
    if (!pictures_.back()) reportMissing("sprite frame", picture.spriteFrame);
    pictureToBone_.push_back(pictures_.back() ? pictureToBone(picture, pictures_.back()->getOriginalSize())
                                              : Transform());
  }
  return true;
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
  if (!posed_) {
    animation_->samplePoses(poses_);
    for (size_t i = 0; i < poses_.size(); ++i) {
      if (const int parent = data->bones[i].parent; parent >= 0) poses_[i].opacity *= poses_[parent].opacity;
    }
    posed_ = !playing_;
    placedAt_.reset();
  }
  if (placedAt_ != world) {
    boneToWorld_.resize(poses_.size());
    for (size_t i = 0; i < poses_.size(); ++i) {
      const BoneData& bone = data->bones[i];
      boneToWorld_[i] = (bone.parent < 0 ? world : boneToWorld_[bone.parent]) * boneToParent(bone, poses_[i]);
    }
    placedAt_ = world;
  }

  const Color tint = getDisplayedColor();
  QuadBounds drawn;
  renderer.gatherBounds(&drawn);
  for (const int bone : data->drawOrder) {
    const BonePose& pose = poses_[bone];
    const SpriteFrame* frame = pose.picture < 0 ? nullptr : pictures_[pose.picture].get();
    if (!frame || pose.opacity <= 0) continue;
    const BonePicture& picture = data->pictures[pose.picture];
    renderer.addQuad({frame->getTexture(), nullptr, picture.additive ? Blend::Additive : Blend::Normal},
                     boneToWorld_[bone] * pictureToBone_[pose.picture], frame->getQuad(),
                     tint.withAlpha(static_cast<int>(std::min(pose.opacity, 1.f) * tint.a)));
  }
  renderer.gatherBounds(nullptr);
  if (drawn.isEmpty() || !std::isfinite(drawn.least.x + drawn.least.y + drawn.most.x + drawn.most.y)) {
    drawn_.reset();
    return;
  }
  drawn_ = Drawn{&animation_->getCurrentMovementId(), world,
                 Rect(drawn.least, Size(drawn.most.x - drawn.least.x, drawn.most.y - drawn.least.y))};
}

}  // namespace engine
