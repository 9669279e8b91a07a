#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Where the pictures of each movement of a figure may lie at any moment of it, in the figure's own space: a figure
/// whose movement cannot reach the sight need not be posed, however far its bones have moved on since it last was.
///
/// One is shared by every figure that shows the same pictures with the same data, and works out each movement once,
/// when first asked.
class MovementReach {
 public:
  /// By picture: where it lies on its bone, none where it shows nothing.
  using Extents = std::vector<std::optional<Rect>>;

  /// One for all the figures that show the same pictures with the same data, kept while the data live, so that a
  /// crowd that comes and goes works out each movement once.
  static std::shared_ptr<MovementReach> share(const std::shared_ptr<const ArmatureData>& data, Extents extents);

  /// The union of the pictures' bounds over the whole movement, loops and all; none where it never shows one.
  /// `movement` is one of the data's.
  const std::optional<Rect>& of(const MovementData& movement);
  /// Likewise by bone, of its own picture alone: a figure partly in sight need pose only the bones that may show.
  const std::vector<std::optional<Rect>>& byBone(const MovementData& movement);

  /// The bounds of the pictures shown between two frames, sampled every `step` frames and widened by what may lie
  /// between two samples.
  static std::optional<Rect> measure(const ArmatureData& data, const MovementData& movement, const Extents& extents,
                                     float first, float last, float step) {
    return measure(data, movement, extents, first, last, step, nullptr);
  }
  /// With the bounds of each bone's own picture too, by bone, where `byBone` is given.
  static std::optional<Rect> measure(const ArmatureData& data, const MovementData& movement, const Extents& extents,
                                     float first, float last, float step, std::vector<std::optional<Rect>>* byBone);

  /// `data` outlives it.
  MovementReach(const ArmatureData& data, Extents extents);

 private:
  struct Known {
    std::once_flag once;
    std::optional<Rect> reach;
    std::vector<std::optional<Rect>> byBone;
  };
  const ArmatureData& data_;
  Extents extents_;
  std::unique_ptr<Known[]> known_;

  const Known& known(const MovementData& movement);
};

}  // namespace engine
