/*
 * Loads a monster's armature set through the shared loader and builds the battle figure from it.
 * `load` finds the path and either waits for the set or registers a callback; both ways end in
 * `finishLoad`, which marks the figure as loaded and starts its stance. `heldPath_` names the set
 * that this object must give back when another replaces it or the object is destroyed.
 */
#include "Classes/view/entry/role/MonsterPlayer.h"

#include <utility>

#include "Classes/app/armature/ArmatureCache.h"
#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

constexpr uint16_t kMonsterLoaderThreads = 1;

void giveBackSet(const std::string& path) {
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && !path.empty()) loader->unload(path, true);
}

}  // namespace

MonsterPlayer* MonsterPlayer::create(uint32_t monsterId, bool loadNow, bool async) {
  MonsterPlayer* monster = engine::make<MonsterPlayer>(monsterId);
  if (monster && loadNow) monster->load(monsterId, async);
  return monster;
}

MonsterPlayer::~MonsterPlayer() {
  // The progress callback captures this object, so the loader must drop it before the object is
  // gone.
  if (ArmatureLoader* loader = ArmatureLoader::existing()) loader->removeCallfuncForTarget(this);
  giveBackSet(heldPath_);
}

bool MonsterPlayer::init(uint32_t monsterId) {
  if (!BattleAvatar::init()) return false;
  monsterId_ = monsterId;
  return true;
}

bool MonsterPlayer::load(uint32_t monsterId, bool async) {
  if (loading_) return false;
  if (loaded_ && monsterId == monsterId_) return true;
  if (monsterId != 0) monsterId_ = monsterId;
  const RoledisplayCfg* display = BattleUtil::getDisplayCfg(monsterId_, EnumRoleType::Monster);
  if (!display) return false;

  // Set before the loader is called: the direct way runs `finishLoad` within this call, and
  // setting it afterwards would leave it on.
  loading_ = true;
  path_ = lumo::LumoMgr::getInstance()->getAnimFullPath(display->getBattle_avatar());
  ArmatureLoader* loader = ArmatureLoader::getInstance();
  if (async) {
    loader->loadAsync(
        path_, kMonsterLoaderThreads,
        [this](float progress) {
          if (progress >= 1) finishLoad();
        },
        this);
  } else {
    loader->load(path_);
    finishLoad();
  }
  return true;
}

void MonsterPlayer::finishLoad() {
  // The former set is given back only once the new one is in the cache; otherwise `heldPath_`
  // keeps naming the former.
  if (ArmatureCache::getInstance()->getArmData(path_)) giveBackSet(std::exchange(heldPath_, path_));
  BattleAvatar::load(monsterId_, EnumRoleType::Monster, BattleSide::Enemy);
  // Both flags must change before the stance is played, since `playAnim` does nothing until they
  // have.
  loaded_ = true;
  loading_ = false;
  playAnim(RoleAction::Standby);
}

float MonsterPlayer::playAnim(RoleAction action) {
  if (!loaded_ || loading_) return 0;
  return BattleAvatar::playAnim(action);
}

void MonsterPlayer::onClick() {
  // The local copy keeps the function alive while it runs, even if it replaces the stored callback
  // or removes this monster.
  if (const TouchCallfunc callback = touchCallfunc_) callback(this);
}

void MonsterPlayer::onExit() {
  BattleAvatar::onExit();
  if (ArmatureLoader* loader = ArmatureLoader::existing(); loader && loading_) {
    loader->removeCallfuncForTarget(this);
    loading_ = false;  // abandoned: a later `load` may start again
  }
}

}  // namespace velmora
