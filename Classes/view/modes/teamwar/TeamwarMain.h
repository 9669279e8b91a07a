#pragma once

#include "Classes/view/common/DataNode.h"
#include "Classes/view/common/screen/GridBinder.h"

namespace lumo {
class Label;
}

namespace velmora {

/// One of the team's five places: a member's hero, name and battles, or a place still waiting.
class TeamwarMainCell : public ViewCell {
 public:
  static TeamwarMainCell* create() { return engine::make<TeamwarMainCell>(); }
  bool init() override;

  void updateCell(unsigned index);
  /// How far the member has come with his battles, in its colour.
  static void setFmtStrStatus(lumo::Label* label, int progress);
  static void onPlayerClicked(unsigned index);
};

/// The page of a player in a team: the target, the members, the cool-down after a battle and the extra reward earned.
class TeamwarMain : public DataNode {
 public:
  static TeamwarMain* create() { return engine::make<TeamwarMain>(); }
  bool init() override;

  void updateUI();
  void updateOtherReward();

 private:
  void startBattle() const;
  void openInvitation() const;

  GridBinder grid_;
};

}  // namespace velmora
