/*
 * Works out the box that a figure's pictures stay within during a movement, by posing the bones at
 * sampled frames and joining the boxes of what shows. `share` hands out one object for equal data
 * and extents; its `of` and `byBone` both go through `known`, which runs `measure` on the first
 * request for a movement and keeps both results. Since samples can miss what lies between them,
 * the boxes are widened at the end by a room taken from the largest step seen.
 */
#include "engine/armature/MovementReach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

/// How often a movement is sampled, in frames.
constexpr float kStep = 1;
/// Room for what lies between two samples, at least and as a share of the farthest a corner moved from one to the
/// next: a path that bends between them bulges out by much less than that.
constexpr float kLeastBetween = 1;
constexpr float kBetweenShare = 0.5f;

}  // namespace

// A plain array, one slot per movement, because a `std::once_flag` can be neither copied nor
// moved.
MovementReach::MovementReach(const ArmatureData& data, Extents extents)
    : data_(data), extents_(std::move(extents)), known_(std::make_unique<Known[]>(data.movements.size())) {}

std::shared_ptr<MovementReach> MovementReach::share(const std::shared_ptr<const ArmatureData>& data, Extents extents) {
  struct Shared {
    std::weak_ptr<const ArmatureData> data;
    std::shared_ptr<MovementReach> reach;
  };
  static std::mutex guard;
  static std::vector<Shared> shared;
  // Held through the search and the insertion, so that two threads asking for the same pair get
  // the same object.
  const std::scoped_lock lock(guard);
  // Data that live cannot share an address with any that went.
  std::erase_if(shared, [](const Shared& each) { return each.data.expired(); });
  for (const Shared& each : shared) {
    if (each.data.lock() == data && each.reach->extents_ == extents) return each.reach;
  }
  // The list owns the reach but refers to the data weakly, so it does not keep them alive. An
  // entry goes at the next call after its data have gone.
  return shared.emplace_back(Shared{data, std::make_shared<MovementReach>(*data, std::move(extents))}).reach;
}

const MovementReach::Known& MovementReach::known(const MovementData& movement) {
  // The index comes from the address: the movement must be an element of `data_.movements` itself,
  // as a copy would give a meaningless index.
  Known& known = known_[static_cast<size_t>(&movement - data_.movements.data())];
  // Threads that ask at the same time wait here for the one that measures. The slot does not
  // change afterwards, so the references given out hold as long as this object.
  std::call_once(known.once, [&] {
    known.reach = measure(data_, movement, extents_, 0, static_cast<float>(movement.frames), kStep, &known.byBone);
  });
  return known;
}

const std::optional<Rect>& MovementReach::of(const MovementData& movement) { return known(movement).reach; }

const std::vector<std::optional<Rect>>& MovementReach::byBone(const MovementData& movement) {
  return known(movement).byBone;
}

std::optional<Rect> MovementReach::measure(const ArmatureData& data, const MovementData& movement,
                                           const Extents& extents, float first, float last, float step,
                                           std::vector<std::optional<Rect>>* byBone) {
  const size_t bones = data.bones.size();
  std::vector<BonePose> poses(bones);
  std::vector<Transform> toParent(bones);
  std::vector<Transform> toFigure(bones);
  std::vector<uint32_t> keysAfter(movement.tracks.size(), 0);
  // By bone, where its picture lay at the last sample, to tell how far it moved to the next.
  std::vector<std::optional<Rect>> before(bones);
  // By bone, the least and the most corner that its own picture reached.
  struct Corners {
    Vec2 least{INFINITY, INFINITY};
    Vec2 most{-INFINITY, -INFINITY};
  };
  std::vector<Corners> ownCorners(byBone ? bones : 0);
  float least[2] = {INFINITY, INFINITY};
  float most[2] = {-INFINITY, -INFINITY};
  float farthest = 0;
  // Rounded up so that the last frame is sampled too: from 0 to 2.5 by 1 gives 3 steps, at frames
  // 0, 1, 2 and, cut off by `last`, 2.5.
  const auto steps = static_cast<int>(std::ceil((last - first) / step));
  for (int i = 0; i <= steps; ++i) {
    const float frame = std::min(first + static_cast<float>(i) * step, last);
    movement.pose(frame, data.bones, keysAfter, poses, toParent, {});
    for (size_t bone = 0; bone < bones; ++bone) {
      const int parent = data.bones[bone].parent;
      // Relies on parents standing before their children in `bones`: the parent's opacity and
      // transform are then already those of the whole chain. Under two ancestors at 0.5 each, a
      // bone at 1 ends at 0.25.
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
          if (byBone) {
            Corners& own = ownCorners[bone];
            own.least = {std::min(own.least.x, shown->getMinX()), std::min(own.least.y, shown->getMinY())};
            own.most = {std::max(own.most.x, shown->getMaxX()), std::max(own.most.y, shown->getMaxY())};
          }
          if (const std::optional<Rect>& was = before[bone]) {
            farthest = std::max(
                {farthest, std::abs(shown->getMinX() - was->getMinX()), std::abs(shown->getMinY() - was->getMinY()),
                 std::abs(shown->getMaxX() - was->getMaxX()), std::abs(shown->getMaxY() - was->getMaxY())});
          }
        }
      }
      // Hidden bones store none here, so a picture that vanishes and shows up elsewhere does not
      // count as having moved that far.
      before[bone] = shown;
    }
  }
  // A farthest move of 6 gives a room of 3, so a box from 10 to 20 becomes 7 to 23; a move of 1
  // still gives the least room, 1. A single sample has nothing between and gets none. Every bone's
  // box gets the same room, taken from the figure's largest move.
  const auto widened = [room = steps > 0 ? std::max(kLeastBetween, farthest * kBetweenShare) : 0](
                           float left, float bottom, float right, float top) -> std::optional<Rect> {
    // Still true of the infinite starting corners when no picture was shown, as the least then
    // lies above the most.
    if (!(left <= right && bottom <= top)) return std::nullopt;
    // Bounds that are not finite become a huge finite box, from -1e30 to 1e30 each way, so that
    // the figure counts as reaching everywhere near.
    if (!std::isfinite(left + bottom + right + top)) return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
    return Rect(left - room, bottom - room, right - left + 2 * room, top - bottom + 2 * room);
  };
  if (byBone) {
    byBone->clear();
    for (const Corners& own : ownCorners) byBone->push_back(widened(own.least.x, own.least.y, own.most.x, own.most.y));
  }
  return widened(least[0], least[1], most[0], most[1]);
}

}  // namespace engine
