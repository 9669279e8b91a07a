#pragma once

#include "Classes/view/common/DataNode.h"

namespace velmora {

/// The arena's HUD: honour and its rate, the fights left with the wait before the next, the battle power, the leader's
/// head and the group, and the ways out: back, promotion, groups, rules, shop, formation, records, one more fight. It
/// stays hidden until the standing has come.
class ArenaUILayer : public DataNode {
 public:
  static ArenaUILayer* create() { return engine::make<ArenaUILayer>(); }
  bool init() override;

  void onEnter() override;
  /// The arena's screens leave their refusals to the HUD: it shows each that it hears, whatever request it answers.
  void onSocketData(CommData* data) override { toastIfRefused(data); }

  void updateUI();
  void updateTotalPower();

  /// Offers one more fight for the day's price, or says why none may be bought.
  static void buyFight();

 private:
  void updateFights();
  void updateGroup();
};

}  // namespace velmora
