#include "engine/armature/MovementReach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

/// How often a movement is sampled, in frames.
constexpr float kStep = 0.25f;
/// Room for what lies between two samples, at least and as a share of the farthest a corner moved from one to the
/// next: a path that bends between them bulges out by much less than that.
constexpr float kLeastBetween = 1;
constexpr float kBetweenShare = 0.5f;

}  // namespace

MovementReach::MovementReach(const ArmatureData& data, const void* pictures, Extents extents)
    : data_(data),
      pictures_(pictures),
      extents_(std::move(extents)),
      known_(std::make_unique<Known[]>(data.movements.size())) {}

std::shared_ptr<MovementReach> MovementReach::share(const ArmatureData& data, const void* pictures, Extents extents) {
  // A reach that is alive is held by a figure that holds its data and pictures, so neither address can have been
  // taken over by another.
  static std::mutex guard;
  static std::vector<std::weak_ptr<MovementReach>> shared;
  const std::scoped_lock lock(guard);
  std::erase_if(shared, [](const std::weak_ptr<MovementReach>& reach) { return reach.expired(); });
  for (const std::weak_ptr<MovementReach>& known : shared) {
    if (std::shared_ptr<MovementReach> reach = known.lock();
        reach && &reach->data_ == &data && reach->pictures_ == pictures)
      return reach;
  }
  auto reach = std::make_shared<MovementReach>(data, pictures, std::move(extents));
  shared.push_back(reach);
  return reach;
}

const std::optional<Rect>& MovementReach::of(const MovementData& movement) {
  Known& known = known_[static_cast<size_t>(&movement - data_.movements.data())];
  std::call_once(known.once, [&] {
    known.reach = measure(data_, movement, extents_, 0, static_cast<float>(movement.frames), kStep);
  });
  return known.reach;
}

std::optional<Rect> MovementReach::measure(const ArmatureData& data, const MovementData& movement,
                                           const Extents& extents, float first, float last, float step) {
  const size_t bones = data.bones.size();
  std::vector<BonePose> poses(bones);
  std::vector<Transform> toParent(bones);
  std::vector<Transform> toFigure(bones);
  std::vector<uint32_t> keysAfter(movement.tracks.size(), 0);
  // By bone, where its picture lay at the last sample, to tell how far it moved to the next.
  std::vector<std::optional<Rect>> before(bones);
  float least[2] = {INFINITY, INFINITY};
  float most[2] = {-INFINITY, -INFINITY};
  float farthest = 0;
  const auto steps = static_cast<int>(std::ceil((last - first) / step));
  for (int i = 0; i <= steps; ++i) {
    const float frame = std::min(first + static_cast<float>(i) * step, last);
    movement.pose(frame, data.bones, keysAfter, poses, toParent, {});
    for (size_t bone = 0; bone < bones; ++bone) {
      const int parent = data.bones[bone].parent;
      if (parent >= 0) poses[bone].opacity *= poses[static_cast<size_t>(parent)].opacity;
      toFigure[bone] = parent < 0 ? toParent[bone] : toFigure[static_cast<size_t>(parent)] * toParent[bone];
      const BonePose& pose = poses[bone];
      std::optional<Rect> shown;
      if (pose.picture >= 0 && pose.opacity > 0 && static_cast<size_t>(pose.picture) < extents.size()) {
        if (const std::optional<Rect>& extent = extents[static_cast<size_t>(pose.picture)]) {
          shown = toFigure[bone].apply(*extent);
          least[0] = std::min(least[0], shown->getMinX());
          least[1] = std::min(least[1], shown->getMinY());
          most[0] = std::max(most[0], shown->getMaxX());
          most[1] = std::max(most[1], shown->getMaxY());
          if (const std::optional<Rect>& was = before[bone]) {
            farthest = std::max(
                {farthest, std::abs(shown->getMinX() - was->getMinX()), std::abs(shown->getMinY() - was->getMinY()),
                 std::abs(shown->getMaxX() - was->getMaxX()), std::abs(shown->getMaxY() - was->getMaxY())});
          }
        }
      }
      before[bone] = shown;
    }
  }
  if (!(least[0] <= most[0] && least[1] <= most[1])) return std::nullopt;
  if (!std::isfinite(least[0] + least[1] + most[0] + most[1])) return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
  const float room = steps > 0 ? std::max(kLeastBetween, farthest * kBetweenShare) : 0;
  return Rect(least[0] - room, least[1] - room, most[0] - least[0] + 2 * room, most[1] - least[1] + 2 * room);
}

}  // namespace engine
