#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementReach.h"
#include "engine/base/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

/// A node that shows a skeletal animation, with the animation's origin at its position and no content size.
///
/// It holds on to its data and pictures, so it outlives their removal from the caches. Its colour and opacity tint
/// every bone. While its movement plays it is posed and drawn afresh every frame; standing still, paused or at the end
/// of its movement, it is drawn from its settings and kept like any other node.
class Armature : public Node {
 public:
  /// Never null: a name that the `ArmatureLibrary` lacks is reported and gives an empty armature.
  static Armature* create(const std::string& name) { return make<Armature>(name); }
  bool init(const std::string& name);

  ArmatureAnimation* getAnimation() { return &animation_; }
  const ArmatureAnimation* getAnimation() const { return &animation_; }
  /// Null for an empty armature.
  const ArmatureData* getData() const { return animation_.getData(); }

  void onEnter() override;
  void onExit() override;
  void update(float seconds) override;
  void draw(Renderer& renderer, const Transform& world) override;
  bool drawsFromSettings() const override { return !playing_; }

 private:
  friend class ArmatureAnimation;
  /// Told by the animation whenever its pose, or whether it plays, may have changed.
  void animationChanged();

  /// Where any pose of the movement played, or of those that it may still blend from, may lie now in the world; none
  /// where none shows anything.
  std::optional<Rect> reachNow(const Transform& world);
  /// The bones to draw and to pose while it plays only partly in sight; null where all of them are.
  struct PartlyShown;
  const PartlyShown* partlyShown(const Renderer& renderer, const Transform& world);
  /// As `partlyShown` gives it, where the bones kept sorted were sorted for the movement played and the figure's place
  /// in the same sight, which a figure that plays where it stands meets at every frame; none elsewhere.
  std::optional<const PartlyShown*> keptPartly(const Renderer& renderer, const Transform& world);
  /// Finds, for what `into` was sorted for, the bones that may show and those that must be posed to place them.
  void sortBones(const Renderer& renderer, PartlyShown& into) const;

  /// Within the node, which a frame reads beside it.
  ArmatureAnimation animation_{this, nullptr};
  /// What drawing reads of a picture, side by side: what it is drawn with, its frame's quad, null where the cache
  /// lacked the frame, and where it lies on its bone.
  using Picture = Renderer::Picture;
  using Pictures = std::vector<Picture>;
  /// One table for all the armatures alive that show the same pictures: a crowd of one figure reads one.
  static std::shared_ptr<const Pictures> share(Pictures pictures);
  /// By picture, null for an empty armature; `heldPictures_` keeps their frames alive.
  std::shared_ptr<const Pictures> pictures_;
  std::vector<Handle<SpriteFrame>> heldPictures_;
  // By bone index, while it stands still: the pose last sampled, with the opacities carried down, where that puts each
  // bone on its parent, and where it was placed in the world. One that plays is posed afresh every frame, elsewhere.
  std::vector<BonePose> poses_;
  std::vector<Transform> toParent_;
  std::vector<Transform> boneToWorld_;
  /// The pose is sampled and stands still.
  bool posed_ = false;
  /// Where `boneToWorld_` placed the pose.
  std::optional<Transform> placedAt_;
  /// Where each movement of this figure may lie, shared with its like; null for an empty armature.
  std::shared_ptr<MovementReach> reach_;
  /// Where any pose may lie now, in this figure's space: the reach of the movement played, as `reachOf_` names it,
  /// with those played before it, which a blend may still melt from.
  struct Sight {
    /// In the data, which the armature holds.
    const MovementData* reachOf = nullptr;
    std::optional<Rect> before;
    std::optional<Rect> reach;
  };
  Sight sight_;
  /// While a movement plays unblended with its reach partly in sight: those of its bones that may show where it stands
  /// now, with their forebears, which place them.
  struct PartlyShown {
    /// What they were sorted for: the movement, where the figure stood, and the sight.
    struct For {
      const MovementData* movement = nullptr;
      Transform world;
      Rect sight;
      bool operator==(const For&) const = default;
    };
    For sortedFor;
    /// One after the other, so that a figure keeps them in one place: by index, the movement's tracks to pose and the
    /// bones to place, parents first, and the bones that may show, in drawing order.
    std::vector<int> lists;
    size_t tracks = 0;
    size_t placed = 0;
    size_t drawn = 0;
    std::span<const int> tracksPosed() const { return std::span(lists).first(tracks); }
    std::span<const int> bonesPlaced() const { return std::span(lists).subspan(tracks, placed); }
    std::span<const int> bonesDrawn() const { return std::span(lists).subspan(tracks + placed, drawn); }
  };
  /// What the bones were sorted for at the last frame; a figure that stood still since keeps its sorting apart, as few
  /// figures need one. One that moves along the edge of the sight sorts its bones again at every frame.
  PartlyShown::For partlyFor_;
  std::unique_ptr<PartlyShown> partly_;
  /// Where the figure stood, and the sight, when the reach of the movement in `sight_` was last found wholly in sight.
  struct WholeIn {
    Transform world;
    std::optional<Rect> sight;
  };
  std::optional<WholeIn> wholeIn_;
  /// As the animation last told.
  bool playing_ = false;
};

}  // namespace engine
