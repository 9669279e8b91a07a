#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The pause panel of a battle: resume, sound on and off, and the way to leave. At most one is open.
class BattleSetPanel : public ViewPanel {
 public:
  static BattleSetPanel* create() { return engine::make<BattleSetPanel>(); }
  /// Shows the open panel again, or a new one.
  static void showPanel();
  static void hidePanel();
  static BattleSetPanel* current() { return instance_; }

  ~BattleSetPanel() override;
  bool init() override;
  void handlerButton(lumo::Widget* button, lumo::TouchType type) override;

 private:
  static inline BattleSetPanel* instance_ = nullptr;
};

/// Asks before a battle is left. At most one is open.
class BattleBack : public ViewPanel {
 public:
  static BattleBack* create() { return engine::make<BattleBack>(); }
  static void showPanel();
  static void hidePanel();
  static BattleBack* current() { return instance_; }

  ~BattleBack() override;
  bool init() override;
  void handlerFunc(lumo::Widget* button, lumo::TouchType type);

 private:
  static inline BattleBack* instance_ = nullptr;
};

}  // namespace velmora
