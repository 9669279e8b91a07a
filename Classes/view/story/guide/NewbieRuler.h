#pragma once

#include <array>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// An aid for writing guide rows: it follows the finger and prints that point as seen from each of the nine origins.
/// Every touch still reaches the game.
class NewbieRuler : public ViewPanel {
 public:
  static NewbieRuler* create() { return engine::make<NewbieRuler>(); }
  ~NewbieRuler() override;

  bool init() override;
  void fillRulers(Vec2 point);

  void onEnter() override;

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

 private:
  void addVeil();
  void addFrameOutline();
  void addReadings();

  lumo::Image* hole_ = nullptr;
  std::array<lumo::Label*, 9> readings_{};  // by origin
};

}  // namespace velmora
