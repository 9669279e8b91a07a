#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Handle.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

/// A node that shows a skeletal animation, with the animation's origin at its position and no content size.
///
/// It holds on to its data and pictures, so it outlives their removal from the caches. Its colour and opacity tint
/// every bone.
class Armature : public Node {
 public:
  /// Never null: a name that the `ArmatureLibrary` lacks is reported and gives an empty armature.
  static Armature* create(const std::string& name) { return make<Armature>(name); }
  bool init(const std::string& name);

  ArmatureAnimation* getAnimation() { return animation_.get(); }
  const ArmatureAnimation* getAnimation() const { return animation_.get(); }
  /// Null for an empty armature.
  const ArmatureData* getData() const { return animation_->getData(); }

  void onEnter() override;
  void onExit() override;
  void update(float seconds) override;
  void draw(Renderer& renderer, const Transform& world) override;

 private:
  bool outOfSight(const Renderer& renderer, const Transform& world) const;

  std::unique_ptr<ArmatureAnimation> animation_;
  std::vector<Handle<SpriteFrame>> pictures_;
  // By bone index; kept between frames only to spare allocations.
  std::vector<BonePose> poses_;
  std::vector<Transform> boneToWorld_;
  /// Where the last drawn pose lay, in the world, and what it was a pose of.
  struct Drawn {
    std::string movement;
    Transform world;
    Rect bounds;
  };
  std::optional<Drawn> drawn_;
};

}  // namespace engine
