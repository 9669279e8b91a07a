#include "devkit/server/modules/Modules.h"
#include "social.pb.h"

namespace server {
namespace {

using namespace velmora;

// Invitations are not served, so nobody has friends.

void listFriends(Call& call) {
  msg::social::MessageGetRelationResponse reply;
  reply.set_gifttimes(0);
  reply.set_drawtimes(0);
  call.send(reply);
}

void listInvitations(Call& call) { call.send(msg::social::MessageGetInvitationResponse()); }

}  // namespace

void addSocialRoutes(Routes& routes) {
  routes.add(eMessageSocial_GetRelation_C, listFriends);
  routes.add(eMessageSocial_GetInvitation_C, listInvitations);
}

}  // namespace server
