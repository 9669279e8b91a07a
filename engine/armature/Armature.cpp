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
/// stays in the cache, rather than one each that a crowd would sweep through at every frame. Beside it, the pictures
/// of the armature being drawn, in the order they are queued. One thread's, found once a frame.
struct Scratch {
  std::vector<BonePose> poses;
  std::vector<Transform> toParent;
  std::vector<Transform> boneToWorld;
  std::vector<Renderer::PlacedPicture> shown;
  /// By bone, while the bones of a figure partly in sight are sorted: how each is wanted.
  std::vector<uint8_t> wanted;
};

/// Apart, so that the thread's place is looked up once a frame, not again wherever it is used.
[[gnu::noinline]] Scratch& scratch() {
  thread_local Scratch scratch;
  return scratch;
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
  animation_ = ArmatureAnimation(this, data);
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
    if (!frame) {
      pictures.emplace_back();
      continue;
    }
    pictures.push_back({{frame->getTexture(), nullptr, picture.additive ? Blend::Additive : Blend::Normal},
                        &frame->getQuad(),
                        pictureToBone(picture, frame->getOriginalSize())});
  }
  pictures_ = share(std::move(pictures));
  MovementReach::Extents extents;
  for (const Picture& picture : *pictures_) {
    std::optional<Rect>& extent = extents.emplace_back();
    if (!picture.quad) continue;
    for (const Vertex& corner : picture.quad->corners) {
      extent = either(extent, Rect(picture.local.apply(corner.position), Size()));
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
  animation_.interrupt();
  Node::onExit();
}

void Armature::update(float seconds) {
  const Handle<Armature> alive(this);
  animation_.advance(seconds);
}

void Armature::animationChanged() {
  // While it plays it is drawn afresh anyway; what stands still, or starts or stops playing, is drawn anew once.
  posed_ = false;
  const bool playing = animation_.isPlaying();
  if (std::exchange(playing_, playing) && playing) return;
  changed();
}

std::optional<Rect> Armature::reachNow(const Transform& world) {
  if (const MovementData* movement = animation_.getCurrentMovement(); sight_.reachOf != movement) {
    const std::vector<MovementData>& movements = getData()->movements;
    const auto reachOf = [&](const MovementData* played) -> std::optional<Rect> {
      // Not one of the data's: it may lie anywhere.
      if (played < movements.data() || played >= movements.data() + movements.size()) {
        return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
      }
      return reach_->of(*played);
    };
    if (sight_.reachOf) sight_.before = either(sight_.before, reachOf(sight_.reachOf));
    sight_.reachOf = movement;
    sight_.reach = either(sight_.before, reachOf(movement));
  }
  if (!sight_.reach) return std::nullopt;
  return world.apply(*sight_.reach);
}

const Armature::PartlyShown* Armature::partlyShown(const Renderer& renderer, const Transform& world) {
  // Blending, a bone may lie wherever the movements before put it; and one played anew was not measured by bone.
  const MovementData* movement = animation_.getCurrentMovement();
  const std::vector<MovementData>& movements = getData()->movements;
  if (animation_.isBlending() || movement < movements.data() || movement >= movements.data() + movements.size()) {
    return nullptr;
  }
  const std::optional<Rect> sight = renderer.getSight();
  if (!sight) return nullptr;
  const PartlyShown::For sortedFor{movement, world, *sight};
  const PartlyShown* partly = partly_.get();
  if (!partly || partly->sortedFor != sortedFor) {
    // Sorted in one place for all the figures that move along the edge of the sight.
    thread_local PartlyShown sorted;
    sorted.sortedFor = sortedFor;
    sortBones(renderer, sorted);
    // Kept by a figure that stood where it stands at the last frame, in the same sight.
    const PartlyShown::For before = std::exchange(partlyFor_, sortedFor);
    if (before.world == world && before.sight == *sight) {
      if (!partly_) partly_ = std::make_unique<PartlyShown>();
      *partly_ = sorted;
    }
    partly = &sorted;
  }
  if (partly->placed == getData()->bones.size()) return nullptr;
  // What is left out here might show elsewhere.
  renderer.fixInPlace();
  return partly;
}

std::optional<const Armature::PartlyShown*> Armature::keptPartly(const Renderer& renderer, const Transform& world) {
  const PartlyShown* partly = partly_.get();
  const MovementData* movement = animation_.getCurrentMovement();
  if (!partly || partly->sortedFor.movement != movement || partly->sortedFor.world != world ||
      animation_.isBlending()) {
    return std::nullopt;
  }
  const std::optional<Rect> sight = renderer.getSight();
  if (!sight || partly->sortedFor.sight != *sight) return std::nullopt;
  // Sorted where it stands now, it was partly in sight there, with a reach that has only grown since.
  if (partly->placed == getData()->bones.size()) return nullptr;
  renderer.fixInPlace();
  return partly;
}

void Armature::sortBones(const Renderer& renderer, PartlyShown& into) const {
  const ArmatureData& data = *getData();
  const MovementData& movement = *into.sortedFor.movement;
  const std::vector<std::optional<Rect>>& byBone = reach_->byBone(movement);
  constexpr uint8_t kShows = 1;
  constexpr uint8_t kPlaced = 2;
  std::vector<uint8_t>& wanted = scratch().wanted;
  wanted.assign(data.bones.size(), 0);
  for (size_t bone = 0; bone < byBone.size(); ++bone) {
    if (byBone[bone] && renderer.mayShow(into.sortedFor.world.apply(*byBone[bone]))) wanted[bone] = kShows | kPlaced;
  }
  // A bone is placed on its forebears, which come before it.
  for (size_t bone = wanted.size(); bone-- > 0;) {
    const int parent = data.parents[bone];
    if ((wanted[bone] & kPlaced) && parent >= 0) wanted[static_cast<size_t>(parent)] |= kPlaced;
  }
  std::vector<int>& lists = into.lists;
  lists.clear();
  lists.reserve(movement.tracks.size() + 2 * wanted.size());
  for (size_t track = 0; track < movement.tracks.size(); ++track) {
    if (wanted[static_cast<size_t>(movement.tracks[track].bone)] & kPlaced) lists.push_back(static_cast<int>(track));
  }
  into.tracks = lists.size();
  for (size_t bone = 0; bone < wanted.size(); ++bone) {
    if (wanted[bone] & kPlaced) lists.push_back(static_cast<int>(bone));
  }
  into.placed = lists.size() - into.tracks;
  for (const int bone : data.drawOrder) {
    if (wanted[static_cast<size_t>(bone)] & kShows) lists.push_back(bone);
  }
  into.drawn = lists.size() - into.tracks - into.placed;
}

void Armature::draw(Renderer& renderer, const Transform& world) {
  const ArmatureData* data = getData();
  const MovementData* movement = animation_.getCurrentMovement();
  if (!data || !movement || movement->name.empty()) return;
  // A figure whose movement cannot reach the sight from where it stands is not posed, which is most of its cost; of
  // one that plays partly in sight, only the bones that may show are.
  const bool playing = playing_;
  std::optional<const PartlyShown*> kept = playing ? keptPartly(renderer, world) : std::nullopt;
  // Wholly in sight, as a figure that stands where it stood in the same sight still is: none of its pictures can lie
  // outside the sight.
  bool inSight = false;
  if (!kept) {
    const std::optional<Rect> sight = renderer.getSight();
    if (wholeIn_ && sight_.reachOf == movement && wholeIn_->world == world && wholeIn_->sight == sight) {
      kept = nullptr;
      inSight = true;
    } else {
      wholeIn_.reset();
      const std::optional<Rect> reach = reachNow(world);
      if (!reach) return;
      const Renderer::Sighting seen = renderer.sighting(*reach);
      if (seen == Renderer::Sighting::None) return;
      kept = playing && seen == Renderer::Sighting::Part ? partlyShown(renderer, world) : nullptr;
      inSight = seen == Renderer::Sighting::Whole;
      if (inSight) wholeIn_ = WholeIn{world, sight};
    }
  }
  const PartlyShown* const partly = *kept;
  if (partly && partly->drawn == 0) return;
  // The bones that the movement never gives a picture, and that place none that it does, are left out; a movement
  // that is not the data's may show any.
  const std::vector<MovementData>& movements = data->movements;
  const bool listed = movement >= movements.data() && movement < movements.data() + movements.size();

  // A pose that stands still is sampled once, and placed again only where it moved.
  Scratch& shared = scratch();
  std::vector<BonePose>& poses = playing ? shared.poses : poses_;
  std::vector<Transform>& toParent = playing ? shared.toParent : toParent_;
  std::vector<Transform>& boneToWorld = playing ? shared.boneToWorld : boneToWorld_;
  const bool sampling = playing || !posed_;
  if (sampling) {
    animation_.samplePoses(poses, toParent, partly ? partly->tracksPosed() : std::span<const int>());
    posed_ = !playing;
    placedAt_.reset();
  }
  if (placedAt_ != world) {
    // The opacities are carried down as the bones are placed, parents first.
    const size_t bones = poses.size();
    boneToWorld.resize(bones);
    const int* const parents = data->parents.data();
    BonePose* const pose = poses.data();
    Transform* const placed = boneToWorld.data();
    const Transform* const onParent = toParent.data();
    const auto place = [&](size_t i) __attribute__((always_inline)) {
      const int parent = parents[i];
      if (parent < 0) {
        placed[i] = world * onParent[i];
        return;
      }
      if (sampling) pose[i].opacity *= pose[parent].opacity;
      placed[i] = placed[parent] * onParent[i];
    };
    if (partly || listed) {
      for (const int bone : partly ? partly->bonesPlaced() : std::span<const int>(movement->placed)) {
        place(static_cast<size_t>(bone));
      }
    } else {
      for (size_t i = 0; i < bones; ++i) place(i);
    }
    if (!playing) placedAt_ = world;
  }

  const Color tint = getDisplayedColor();
  const Picture* const pictures = pictures_->data();
  // Room for a picture on every bone, which stays for the next armature.
  std::vector<Renderer::PlacedPicture>& room = shared.shown;
  if (room.size() < data->drawOrder.size()) room.resize(data->drawOrder.size());
  Renderer::PlacedPicture* const shown = room.data();
  size_t count = 0;
  const std::span<const int> drawn = partly   ? partly->bonesDrawn()
                                     : listed ? std::span<const int>(movement->drawn)
                                              : std::span<const int>(data->drawOrder);
  for (const int bone : drawn) {
    const BonePose& pose = poses[bone];
    if (pose.picture < 0 || pose.opacity <= 0) continue;
    const Picture& picture = pictures[pose.picture];
    if (!picture.quad) continue;
    // The renderer places the picture on its bone as it queues it.
    Renderer::PlacedPicture& placed = shown[count++];
    placed.picture = &picture;
    placed.place = &boneToWorld[bone];
    // Wholly opaque, a bone shows the tint as it is.
    placed.tint = tint;
    if (!(pose.opacity >= 1)) placed.tint.a = static_cast<uint8_t>(static_cast<int>(pose.opacity * tint.a));
  }
  renderer.addPlacedPictures({shown, count}, inSight);
}

}  // namespace engine
