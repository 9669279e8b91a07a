#include <optional>
#include <set>
#include <utility>

#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "role.pb.h"
#include "social.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace social = msg::social;

// Invitations are kept while the server runs, and are not yet answered, so nobody has friends.

/// (invited, inviter), by the invited player.
std::set<std::pair<uint64_t, uint64_t>>& invitations() {
  static std::set<std::pair<uint64_t, uint64_t>> waiting;
  return waiting;
}

/// A player as the lists of friends show them: the one in the game, else as last saved.
std::optional<msg::RoleStatus> statusOf(World& world, uint64_t roleId) {
  const Session* session = world.findSession(roleId);
  std::optional<Player> player;
  if (session && session->player) {
    player = *session->player;
  } else if (std::optional<saved::Player> saved = world.database().load(roleId)) {
    player.emplace();
    player->data = std::move(*saved);
  }
  if (!player) return std::nullopt;

  msg::RoleStatus status;
  status.set_roleid(player->data.id());
  status.set_leaderid(player->data.leader());
  status.set_rolename(player->data.name());
  status.set_level(player->level());
  status.set_viplevel(player->vipLevel());
  status.set_battlepoint(combatGroupOf(*player).firstshot());
  status.set_isonline(session != nullptr);
  status.set_timestamp(session ? now() : player->data.last_login());
  return status;
}

void listFriends(Call& call) {
  social::MessageGetRelationResponse reply;
  reply.set_gifttimes(0);
  reply.set_drawtimes(0);
  call.send(reply);
}

void listInvitations(Call& call) {
  const uint64_t self = call.player().data.id();
  social::MessageGetInvitationResponse reply;
  for (auto it = invitations().lower_bound({self, 0}); it != invitations().end() && it->first == self; ++it) {
    if (auto status = statusOf(call.world, it->second)) *reply.add_invitations() = std::move(*status);
  }
  call.send(reply);
}

/// Asks another player to be friends; they hear of it at once when they are in the game.
void invite(Call& call, const social::MessageSendFriendInvitation& request) {
  const uint64_t self = call.player().data.id();
  require(request.roleid() != self, social::eErrorcodeSocial_AddSelf);
  need(statusOf(call.world, request.roleid()), msg::role::eErrorcodeRole_InvalidRoleID);
  require(!invitations().contains({request.roleid(), self}), social::eErrorcodeSocial_AlreadyApply);

  call.send(request);
  if (Session* invited = call.world.findSession(request.roleid()); invited && invited->player) {
    social::MessageRecvInvitationNotify news;
    *news.mutable_invitation() = need(statusOf(call.world, self), msg::role::eErrorcodeRole_InvalidRoleID);
    call.sendTo(*invited, news);
  }
  invitations().emplace(request.roleid(), self);
}

void removeFriend(Call&, const social::MessageRemoveFriendRequest&) {
  throw Refusal{social::eErrorcodeSocial_NotFriend};
}

}  // namespace

void addSocialRoutes(Routes& routes) {
  routes.add(eMessageSocial_GetRelation_C, listFriends);
  routes.add(eMessageSocial_GetInvitation_C, listInvitations);
  routes.add(eMessageSocial_SendInvitation_CS, invite);
  routes.add(eMessageSocial_RemoveFriend_C, removeFriend);
}

}  // namespace server
