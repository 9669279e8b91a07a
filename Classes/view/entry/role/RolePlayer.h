#pragma once

#include <functional>

#include "Classes/view/entry/role/RoleBase.h"

namespace velmora {

class RoledisplayCfg;

/// A hero's figure: the player's own character, another player's, or a hero on show in some screen.
class RolePlayer : public RoleBase {
 public:
  /// Only an `own` figure takes touches. It shows nothing before `load`. Null when the hero has no display row.
  static RolePlayer* create(bool own, int heroId, float speed) { return engine::make<RolePlayer>(heroId, speed, own); }

  using RoleBase::init;
  bool init(int heroId, float speed, bool own);
  void load(bool async, float delay = 0);

  /// Plays a gesture, and returns its index or -1.
  int randomAction();
  /// Plays one of the hero's voices in place of all other effects.
  void randomSound();
  /// Told the index of each gesture that a tap or `randomAction` plays.
  void setCallfuncRandom(std::function<void(int index)> callback) { randomCallfunc_ = std::move(callback); }
  /// Whether a tap on the standing figure plays a gesture and a voice.
  void setTouchPlaySoundAction(bool plays) { touchPlaysSoundAction_ = plays; }

  void onClick() override;

 private:
  const RoledisplayCfg* display_ = nullptr;
  bool touchPlaysSoundAction_ = false;
  std::function<void(int)> randomCallfunc_;
};

}  // namespace velmora
