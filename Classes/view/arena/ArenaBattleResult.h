#pragma once

#include <cstdint>

#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The exchange of places after a won challenge: the winner's card slides in from the left and the loser's from the
/// right, each with the new place in its group, and a mark when the winner has reached a new best. A touch closes it
/// once the cards have arrived.
class ArenaBattleResult : public ViewPanel {
 public:
  static ArenaBattleResult* create() { return engine::make<ArenaBattleResult>(); }
  bool init() override;

  void load(const ArenaInfo::ResultData& win, const ArenaInfo::ResultData& loss);
  /// The delay is not used: the cards set off at once.
  void play(float delay);

  void onExit() override;

 protected:
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  void fillCard(const ArenaInfo::ResultData& side, char card);

  bool closable_ = false;
  uint16_t shownRank_ = 0;
};

}  // namespace velmora
