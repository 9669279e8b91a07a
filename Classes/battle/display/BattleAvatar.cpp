/*
 * Turns a fighter's display row, or a bare armature name, into an armature child that faces the
 * way its side asks. The factories run an init, which passes on to a load; loading again swaps the
 * armature, so one avatar can change fighters. The load by row settles size and facing first and
 * then uses the load by name. Movements are looked up in the armature's own data, and the mirrored
 * form is chosen as each one starts.
 */
#include "Classes/battle/display/BattleAvatar.h"

#include "Classes/app/armature/ArmatureUtil.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "engine/armature/Armature.h"

namespace velmora {
namespace {

constexpr float kAvatarWidth = 100;
constexpr char kFlipSuffix[] = "_flip";

}  // namespace

// The avatar is autoreleased, so the caller must give it a parent or a handle to keep it.
BattleAvatar* BattleAvatar::create(uint32_t cid, EnumRoleType type, BattleSide side) {
  auto* avatar = new BattleAvatar();
  if (!avatar->initWithCfg(cid, type, side)) {
    delete avatar;
    return nullptr;
  }
  avatar->autorelease();
  return avatar;
}

BattleAvatar* BattleAvatar::create(const std::string& armatureName, bool flip) {
  auto* avatar = new BattleAvatar();
  avatar->init(armatureName, flip);
  avatar->autorelease();
  return avatar;
}

bool BattleAvatar::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5F, 0});
  return true;
}

bool BattleAvatar::initWithCfg(uint32_t cid, EnumRoleType type, BattleSide side) {
  return init() && load(cid, type, side);
}

bool BattleAvatar::init(const std::string& armatureName, bool flip) {
  if (!init()) return false;
  load(armatureName, flip);
  return true;
}

bool BattleAvatar::load(uint32_t cid, EnumRoleType type, BattleSide side) {
  displayCfg_ = BattleUtil::getDisplayCfg(cid, type);
  if (!displayCfg_) return false;
  // The size has to be set before the armature is loaded, because the load centres the armature on
  // half this width: 100 gives x = 50.
  setContentSize({kAvatarWidth, static_cast<float>(displayCfg_->getHeight())});
  const int mirroring = displayCfg_->getMirroring();
  // Own fighters are flipped when the column is 1 and enemies when it is 0; a row with 1 therefore
  // shows an enemy as drawn.
  const bool flip = (side == BattleSide::Own && mirroring == 1) || (side == BattleSide::Enemy && mirroring == 0);
  load(displayCfg_->getBattle_res(), flip);
  roleType_ = type;
  side_ = side;
  cid_ = cid;
  return true;
}

bool BattleAvatar::load(const std::string& armatureName, bool flip) {
  if (armature_) removeChild(armature_);
  armature_ = engine::Armature::create(armatureName);
  addChild(armature_);
  engine::ArmatureAnimation* animation = armature_->getAnimation();
  // The callbacks go through this avatar's own overrides; the armature never outlives it.
  animation->setFrameEventCallback([this](engine::Bone* bone, const std::string& event, int eventFrame, int current) {
    handlerAvatarFrameEvent(bone, event, eventFrame, current);
  });
  animation->setMovementEventCallback(
      [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        handlerAvatarArmature(armature, type, movement);
      });
  flip_ = flip;
  armature_->setPosition(getContentSize().width * 0.5F, 0);
  return true;
}

float BattleAvatar::playAnim(RoleAction action) { return playAnim(std::string(movementNameOf(action))); }

float BattleAvatar::playAnim(const std::string& movement) {
  const engine::ArmatureData* data = armature_ ? armature_->getData() : nullptr;
  if (!data || !data->findMovement(movement)) return 0;
  std::string chosen = movement;
  float scaleX = 1;
  if (flip_) {
    // A movement drawn for the flipped side wins over mirroring: "Attack" becomes "Attack_flip"
    // where that exists, and otherwise the armature is turned by a scale of -1.
    if (data->findMovement(movement + kFlipSuffix)) {
      chosen += kFlipSuffix;
    } else {
      scaleX = -1;
    }
  }
  armature_->getAnimation()->play(chosen, engine::ArmatureAnimation::kFromData, engine::ArmatureAnimation::kFromData);
  // Set on every play, since the movement before may have left the armature mirrored.
  armature_->setScaleX(scaleX);
  return ArmatureUtil::getMovementDuration(data->name, chosen);
}

}  // namespace velmora
