/*
 * Composes a team invitation and posts it to the world channel. init prepares the bracketed prefix
 * from the current target and team, and the send button adds the player's line, marks the text as
 * an invitation, sends it and closes the popup.
 */
#include "Classes/view/modes/teamwar/TeamwarFightInvitePanel.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/vo/social/ChatVO.h"

namespace velmora {

std::string TeamwarFightInvitePanel::invitationPrefix(uint32_t target, uint64_t teamId) {
  // Target 12 and team 345 give "[12,345]".
  return "[" + std::to_string(target) + "," + std::to_string(teamId) + "]";
}

bool TeamwarFightInvitePanel::init() {
  if (!initPopup("teamwar/teamFightInvite.xml", {.effect = Effect::None})) return false;
  onClick("btn_send", [this] {
    onSendClicked();
    hide();
  });
  const RoleCfg* target = cfgRow<RoleCfg>(static_cast<int>(teamwar().getTarget()));
  const std::string name = formatText("<font color='#45f8ff' size='20' border='1' borderColor='#000000'>%s</font>",
                                      target ? target->getName() : std::string());
  setText("text_tips", formatText(Lang::get("view", "teamwar", "label", "text_invite"), name));
  invitation_ = invitationPrefix(teamwar().getTarget(), teamwar().getTeamID());
  return true;
}

void TeamwarFightInvitePanel::onSendClicked() {
  // The line goes in before the type is set, since an invitation reads prefix, line, type.
  invitation_ += fieldText("label_input");
  ChatInfo::setMsgType(invitation_, ChatVO::kTypeInvitation);
  requests::chat(static_cast<int32_t>(ChatVO::ChannelType::World), 0, invitation_);
}

}  // namespace velmora
