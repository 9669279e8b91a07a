#pragma once

#include <cstdint>

#include "Classes/app/EngineTypes.h"
#include "engine/scene/Node.h"
#include "lumo/core/Forward.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace velmora {

class SkillStatusCfg;

/// The zone's battle-wide status in the heads-up display: announced with a banner, then an icon with a round number.
/// Holding a finger on it shows its description below it.
class BuffIcon : public engine::Node {
 public:
  static BuffIcon* create(uint32_t statusId);

  ~BuffIcon() override;

  using Node::init;
  bool init(uint32_t statusId);
  void play();
  void setRound(uint16_t round);
  uint16_t getRound() const { return round_; }
  uint32_t getStatusId() const { return statusId_; }

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

 private:
  engine::Node* content_ = nullptr;
  lumo::Image* band_ = nullptr;
  lumo::Image* titleImage_ = nullptr;
  lumo::Label* roundLabel_ = nullptr;
  const SkillStatusCfg* status_ = nullptr;
  uint32_t statusId_ = 0;
  uint16_t round_ = 0;
};

}  // namespace velmora
