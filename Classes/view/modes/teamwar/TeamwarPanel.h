#pragma once

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The team battle: the player's team screen while in a team, else the list of targets to found or join a team for.
/// Every reply that changes the membership rebuilds the page from the model.
class TeamwarPanel : public ViewPanel {
 public:
  static TeamwarPanel* create() { return engine::make<TeamwarPanel>(); }
  bool init() override;
  void onEnter() override;
  /// Teams last for the day of their founding: the new day's page is asked for.
  void onCrossDay() override;

  /// Drops the page at once and builds the right one a moment later.
  void showSubpage();

 private:
  static constexpr int kPageTag = 256;
  void askForTeam();

  /// The team, or its absence, asked for again when a cut takes the answer.
};

}  // namespace velmora
