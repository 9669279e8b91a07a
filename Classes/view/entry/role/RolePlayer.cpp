/*
 * Dresses a hero's figure from its display row and answers taps with a gesture and a voice. `init`
 * looks the row up and fails without it, so `load` and `randomSound` can read `display_`
 * unchecked. A tap does so only once `setTouchPlaySoundAction` has allowed it and while no walk is
 * under way.
 */
#include "Classes/view/entry/role/RolePlayer.h"

#include <cstdlib>

#include "Classes/app/Sound.h"
#include "Classes/battle/rules/BattleUtil.h"
#include "Classes/config/records/RoleRecords.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

constexpr Color kOwnNameColor{119, 255, 44, 255};
constexpr int kOwnNameFontSize = 18;

}  // namespace

bool RolePlayer::init(int heroId, float speed, bool own) {
  display_ = BattleUtil::getDisplayCfg(static_cast<uint32_t>(heroId), EnumRoleType::Hero);
  if (!display_ || !RoleBase::init(speed, display_->getHome_height(), 0)) return false;
  if (own) {
    setAvatarName("", kOwnNameColor, kOwnNameFontSize);
    setTouchEnabled(true, true);
  } else {
    setAvatarName("", Color::kWhite);
  }
  return true;
}

void RolePlayer::load(bool async, float delay) {
  HomeRole::load(lumo::LumoMgr::getInstance()->getAnimFullPath(display_->getHome_avatar()), async, delay);
}

int RolePlayer::randomAction() {
  const int index = playRandomAction();
  // A negative index means that no gesture played, so the callback is not told.
  if (index >= 0 && randomCallfunc_) randomCallfunc_(index);
  return index;
}

void RolePlayer::randomSound() {
  const auto& voices = display_->getRolesound();
  if (voices.empty()) return;
  Sound* sound = Sound::getInstance();
  // Ends the voice of an earlier tap, so that quick taps do not talk over each other.
  sound->stopAllEffects();
  sound->playEffect(voices[static_cast<size_t>(lrand48()) % voices.size()], 1.0f, 0.0f);
}

void RolePlayer::onClick() {
  HomeRole::onClick();
  if (!touchPlaysSoundAction_ || isMoving()) return;
  randomAction();
  randomSound();
}

}  // namespace velmora
