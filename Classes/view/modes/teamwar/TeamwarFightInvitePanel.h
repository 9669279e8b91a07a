#pragma once

#include <string>

#include "Classes/view/common/ViewPanel.h"

namespace velmora {

/// The captain's invitation to his team, posted into the world chat with a line of his own. Readers find a button in
/// it that joins the team.
class TeamwarFightInvitePanel : public ViewPanel {
 public:
  static TeamwarFightInvitePanel* create() { return engine::make<TeamwarFightInvitePanel>(); }
  bool init() override;

  /// How an invitation to the team begins: "[target,team]". The line and the type of an invitation follow it.
  static std::string invitationPrefix(uint32_t target, uint64_t teamId);
  void onSendClicked();

 private:
  std::string invitation_;
};

}  // namespace velmora
