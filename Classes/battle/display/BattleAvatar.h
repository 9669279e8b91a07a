#pragma once

#include <cstdint>
#include <string>

#include "Classes/battle/BattleTypes.h"
#include "Classes/view/common/RoleAction.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
}

namespace velmora {

class RoledisplayCfg;

/// One fighter drawn as its armature, facing the way that its side asks. It plays movements by name or number and
/// says how long each lasts; it keeps no battle state. The display object of a battle role builds on it.
class BattleAvatar : public engine::Node {
 public:
  /// Null when the fighter has no display row.
  static BattleAvatar* create(uint32_t cid, EnumRoleType type, BattleSide side);
  static BattleAvatar* create(const std::string& armatureName, bool flip);

  bool init() override;
  virtual float playAnim(RoleAction action);
  /// The movement's length in unscaled seconds; 0, with nothing changed, when the armature lacks it.
  virtual float playAnim(const std::string& movement);
  virtual bool initWithCfg(uint32_t cid, EnumRoleType type, BattleSide side);
  virtual bool init(const std::string& armatureName, bool flip);
  virtual void handlerAvatarFrameEvent(engine::Bone* /*bone*/, const std::string& /*event*/, int /*eventFrame*/,
                                       int /*currentFrame*/) {}
  virtual void handlerAvatarArmature(engine::Armature* /*armature*/, engine::MovementEventType /*type*/,
                                     const std::string& /*movement*/) {}

  /// False when the fighter has no display row.
  bool load(uint32_t cid, EnumRoleType type, BattleSide side);
  bool load(const std::string& armatureName, bool flip);

  EnumRoleType getRoleType() const { return roleType_; }
  BattleSide getSide() const { return side_; }
  uint32_t getCid() const { return cid_; }
  const RoledisplayCfg* getDisplayCfg() const { return displayCfg_; }
  engine::Armature* getArmature() const { return armature_; }
  bool isFlip() const { return flip_; }

 protected:
  EnumRoleType roleType_ = EnumRoleType::Hero;
  BattleSide side_ = BattleSide::None;
  uint32_t cid_ = 0;
  const RoledisplayCfg* displayCfg_ = nullptr;
  engine::Armature* armature_ = nullptr;
  bool flip_ = false;
};

}  // namespace velmora
