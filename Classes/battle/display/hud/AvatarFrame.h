#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/battle/BattleTypes.h"
#include "lumo/node/LuNode.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace velmora {

class BattleRole;

/// The frame of one own hero in the battle's heads-up display: picture, quality frame, stars, the pursuit states that
/// the hero brings about and follows up, hp and sp bars. When the spell is ready in manual mode, a tap flips the
/// picture and, at the very start of the flip, asks for the spell through the callback.
class AvatarFrame : public lumo::LuNode {
 public:
  enum class Status : int32_t {
    Normal = 0,
    Ready = 1,    ///< the only state that takes touches
    Casting = 2,  ///< shows the anger picture; where a flip ends
    Dead = 3,     ///< grey; left only by a forced change
  };
  using Callfunc = std::function<void(AvatarFrame*)>;

  static AvatarFrame* create() { return engine::make<AvatarFrame>(); }

  bool init() override;
  void load(const BattleRole* role);

  void setCid(uint32_t cid);
  /// Hero qualities 0..1 white, 2..3 green, 4..6 blue, 7..10 purple, above that orange.
  void setQuality(int quality);
  void setStar(uint16_t stars);
  void setLeftSkill(PursueStatus status);
  void setRightSkill(PursueStatus status);
  /// Fractions; the bars tween to them over 0.2 s.
  void setHpPercentage(float fraction);
  void setSpPercentage(float fraction);
  /// The same state again changes nothing; a dead frame changes only when forced.
  void setStatus(Status status, bool force);
  Status getStatus() const { return status_; }
  void setCallfunc(const Callfunc& callback) { callfunc_ = callback; }

  /// The flip of a spell cast automatically: no callback.
  void click();
  /// `notify`: whether the callback is called at the start.
  void exeFlip(bool notify);

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  /// The battle role id of the hero.
  virtual uint32_t getId() const { return id_; }
  virtual void setId(uint32_t id) { id_ = id; }

  bool isPressed() const { return pressed_; }

 private:
  bool isInside(const engine::Touch* touch) const;
  void showPicture(const std::string& picture) const;

  Status status_ = Status::Normal;
  Callfunc callfunc_;
  bool pressed_ = false;
  std::string battleIcon_;
  std::string angerIcon_;
  uint32_t id_ = 0;
};

}  // namespace velmora
