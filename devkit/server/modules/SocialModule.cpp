/*
 * Runs friendships between players: finding others, inviting, answering, parting, and daily gifts
 * of strength. Friendships, invitations and gifts live in the database under pairs of role ids,
 * and for invitations and gifts the order of the pair matters; the day's limits are counted on the
 * player. An invitation becomes a friendship in answer, and a gift pays out only when the receiver
 * asks for it through drawStrength. Handlers that change something check first and write after;
 * invite, an agreed answer, unfriend and giftStrength also tell the other player, if he is
 * playing.
 */
#include <optional>
#include <utility>

#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/rules/Options.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "devkit/server/modules/battle/CombatGroups.h"
#include "role.pb.h"
#include "social.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace social = msg::social;

/// How many strangers a player is offered at a time.
constexpr int kRecommended = 10;

uint64_t selfOf(Call& call) { return call.player().data.id(); }
// The day under which gifts are filed in the database. Not to be mixed up with the player's own
// today(...), which reads one of his counters.
int today() { return dayOf(now()); }

/// Another player as they stand now: their live state while they play, else what was saved.
std::optional<Player> lookUp(Call& call, uint64_t roleId) {
  // The result is a copy in both cases, so a change made to it reaches neither the session nor the
  // database. The live state is asked first, as the saved one may be behind it.
  if (const Session* session = call.world.findSession(roleId); session && session->player) return *session->player;
  std::optional<saved::Player> saved = call.world.database().load(roleId);
  if (!saved) return std::nullopt;
  Player player;
  player.data = std::move(*saved);
  return player;
}

msg::RoleStatus statusOf(const World& world, const Player& player) {
  msg::RoleStatus status;
  status.set_roleid(player.data.id());
  status.set_leaderid(player.data.leader());
  status.set_rolename(rules::shownName(player.data.name()));
  status.set_level(player.level());
  status.set_viplevel(player.vipLevel());
  status.set_battlepoint(battlePointOf(player));
  const bool online = world.findSession(player.data.id()) != nullptr;
  status.set_isonline(online);
  status.set_timestamp(online ? now() : player.data.last_login());
  return status;
}

/// The GiftStatus bits of `self`'s friendship with `other` today.
uint32_t giftStatus(Database& database, uint64_t self, uint64_t other) {
  // Read once, so that all three questions are asked of one day. The giver comes first in each
  // pair: if A gave to B and B has not drawn, A sees Send and B sees Receive.
  const int day = today();
  uint32_t status = 0;
  if (database.hasGiven(self, other, day)) status |= social::eGiftStatus_Send;
  if (database.hasGiven(other, self, day)) status |= social::eGiftStatus_Receive;
  if (database.hasDrawn(other, self, day)) status |= social::eGiftStatus_Draw;
  return status;
}

// The gift bits are those seen by `self`, who need not be the caller: answer uses this to build
// the inviter's view of the caller.
social::RelationShip relationOf(Call& call, uint64_t self, const Player& other) {
  social::RelationShip relation;
  *relation.mutable_role() = statusOf(call.world, other);
  relation.set_relation(msg::eRelation_Friend);
  relation.set_status(giftStatus(call.world.database(), self, other.data.id()));
  return relation;
}

// Counts the ids on record, so a friend whom listFriends leaves out because he cannot be loaded
// still takes up a place.
uint32_t friendCount(Call& call, uint64_t roleId) {
  return static_cast<uint32_t>(call.world.database().friendsOf(roleId).size());
}

uint32_t friendLimit(const Player& player) { return player.vip().getFriendnumber(); }

/// Sends to the role's session, when it plays.
template <class Message>
void tell(Call& call, uint64_t roleId, const Message& message) {
  // For a player who is away nothing is queued here; what the handler wrote to the database is
  // there when he asks for his lists.
  const Session* session = call.world.findSession(roleId);
  if (session && session->player) call.sendTo(*session, message);
}

/// The players of those ids who are there, the oldest first, as many as the room holds.
void addStatuses(Call& call, const std::vector<uint64_t>& ids,
                 google::protobuf::RepeatedPtrField<msg::RoleStatus>& list, ListRoom room) {
  for (const uint64_t id : ids) {
    if (room.full()) break;
    const std::optional<Player> other = lookUp(call, id);
    if (!other) continue;
    msg::RoleStatus status = statusOf(call.world, *other);
    // The room is asked before the entry is moved into the list. One that does not fit is passed
    // over, and the next is tried until the room is full.
    if (!room.take(status)) continue;
    *list.Add() = std::move(status);
  }
}

void listFriends(Call& call) {
  const uint64_t self = selfOf(call);
  social::MessageGetRelationResponse reply;
  reply.set_gifttimes(call.player().today(kFriendGifts));
  reply.set_drawtimes(call.player().today(kFriendDraws));
  ListRoom room(reply);
  for (const uint64_t id : call.world.database().friendsOf(self)) {
    if (room.full()) break;
    const std::optional<Player> other = lookUp(call, id);
    if (!other) continue;
    social::RelationShip relation = relationOf(call, self, *other);
    if (!room.take(relation)) continue;
    *reply.add_social() = std::move(relation);
  }
  call.send(reply);
}

void listInvitations(Call& call) {
  social::MessageGetInvitationResponse reply;
  addStatuses(call, call.world.database().invitersOf(selfOf(call)), *reply.mutable_invitations(), ListRoom(reply));
  call.send(reply);
}

void recommend(Call& call) {
  social::MessageGetRecommendListResponse reply;
  addStatuses(call, call.world.database().strangersOf(selfOf(call), kRecommended), *reply.mutable_recommends(),
              ListRoom(reply));
  call.send(reply);
}

/// By id, or else by the exact name; the name is only ever a bound value of the look-up.
void findRole(Call& call, const msg::role::MessageQueryRoleStatusRequest& request) {
  const bool byId = request.roleid() != 0;
  const uint64_t id = byId ? request.roleid() : call.world.database().findByName(request.rolename());
  // An id of 0 stands for none, both in the request and as the result for a name nobody has. The
  // error follows the way of asking, so a search by name hears of the name.
  const uint32_t missing = byId ? msg::role::eErrorcodeRole_RoleIDInvalid : msg::role::eErrorcodeRole_RolenameInvalid;
  require(id != 0, missing);
  const Player found = need(lookUp(call, id), missing);
  msg::role::MessageQueryRoleStatusResponse reply;
  *reply.mutable_rolestatus() = statusOf(call.world, found);
  call.send(reply);
}

void invite(Call& call, const social::MessageSendFriendInvitation& request) {
  const uint64_t self = selfOf(call);
  const uint64_t target = request.roleid();
  Database& database = call.world.database();
  require(target != self, social::eErrorcodeSocial_AddSelf);
  const Player invitee = need(lookUp(call, target), social::eErrorcodeSocial_InviteBusy);
  require(!database.areFriends(self, target), social::eErrorcodeSocial_IsFriend);
  // Only the inviter's list is measured here. When the invitee agrees, answer measures his list
  // and the inviter's once more, as it may have filled up since. With a limit of 20, 19 friends
  // pass and 20 do not.
  require(friendCount(call, self) < friendLimit(call.player()), social::eErrorcodeSocial_FriendCountLimits);
  // Only a repeat in the same direction is refused; two players may each invite the other, and an
  // agreed answer settles both.
  require(!database.isInvited(self, target), social::eErrorcodeSocial_AlreadyApply);
  database.invite(self, target);

  call.send(request);
  social::MessageRecvInvitationNotify notice;
  *notice.mutable_invitation() = statusOf(call.world, call.player());
  tell(call, target, notice);
}

void answer(Call& call, const social::MessageConfirmInvitationRequest& request) {
  const uint64_t self = selfOf(call);
  const uint64_t inviter = request.roleid();
  Database& database = call.world.database();
  require(inviter != self, social::eErrorcodeSocial_ConfirmSelf);
  require(database.isInvited(inviter, self), social::eErrorcodeSocial_NotInvite);
  // Any result other than Agree is a refusal, which only drops the invitation; the inviter gets no
  // word of it.
  if (request.result() == social::MessageConfirmInvitationRequest::eResult_Agree) {
    const std::optional<Player> other = lookUp(call, inviter);
    require(other.has_value(), social::eErrorcodeSocial_NotApply);
    // A full list on either side fails the request ahead of the writes, so the invitation stands
    // and can be answered later.
    require(friendCount(call, self) < friendLimit(call.player()), social::eErrorcodeSocial_SelfFriendLimits);
    require(friendCount(call, inviter) < friendLimit(*other), social::eErrorcodeSocial_OtherFriendLimits);
    database.befriend(self, inviter);
    database.dropInvitation(self, inviter);  // a standing invitation the other way is settled too

    social::MessageNewFriendNotify news;
    *news.mutable_newfriend() = relationOf(call, inviter, call.player());
    tell(call, inviter, news);
  }
  database.dropInvitation(inviter, self);

  social::MessageConfirmInvitationResponse reply;
  reply.set_roleid(inviter);
  call.send(reply);
}

void unfriend(Call& call, const social::MessageRemoveFriendRequest& request) {
  const uint64_t self = selfOf(call);
  Database& database = call.world.database();
  require(database.areFriends(self, request.roleid()), social::eErrorcodeSocial_NotFriend);
  database.unfriend(self, request.roleid());

  social::MessageRemoveFriendNotify reply;
  reply.set_roleid(request.roleid());
  call.send(reply);
  social::MessageRemoveFriendNotify notice;
  notice.set_roleid(self);
  tell(call, request.roleid(), notice);
}

void giftStrength(Call& call, const social::MessageGiftStrengthRequest& request) {
  const uint64_t self = selfOf(call);
  const uint64_t receiver = request.roleid();
  Database& database = call.world.database();
  require(database.areFriends(self, receiver), social::eErrorcodeSocial_NotFriend2);
  require(!database.hasGiven(self, receiver, today()), social::eErrorcodeSocial_Gifted);
  require(std::cmp_less(call.player().today(kFriendGifts), rules::optionInt("friendsendphysicaltime")),
          social::eErrorcodeSocial_GiftTimesLimit);
  // The gift takes no strength from the giver, and the receiver gets his when he draws it. The
  // giftStatus calls below run after this write, so the reply already carries the Send bit.
  database.give(self, receiver, today());
  call.player().countToday(kFriendGifts);
  countForQuests(call.player(), QuestGoal::StaminaGifts);

  social::MessageGiftStrengthResponse reply;
  reply.set_roleid(receiver);
  reply.set_state(giftStatus(database, self, receiver));
  call.send(reply);
  social::MessageRecvGiftStrengthNotify notice;
  notice.set_roleid(self);
  notice.set_state(giftStatus(database, receiver, self));
  tell(call, receiver, notice);
}

void drawStrength(Call& call, const social::MessageDrawStrengthRequest& request) {
  const uint64_t self = selfOf(call);
  const uint64_t giver = request.roleid();
  Database& database = call.world.database();
  require(database.areFriends(self, giver), social::eErrorcodeSocial_NotFriend3);
  // Only a gift of today can be drawn; one left past the day's change no longer passes this check.
  require(database.hasGiven(giver, self, today()), social::eErrorcodeSocial_NotReceive);
  require(!database.hasDrawn(giver, self, today()), social::eErrorcodeSocial_Drawed);
  // The limit covers the gifts of all friends together: if the option is 5, a sixth draw on the
  // same day is refused, whoever gave it.
  require(std::cmp_less(call.player().today(kFriendDraws), rules::optionInt("friendreceivephysicaltime")),
          social::eErrorcodeSocial_DrawTimesLimit);
  call.player().countToday(kFriendDraws);
  spendAndGrant(call,
                {.grant = {amountOf(Property::Strength, static_cast<uint32_t>(rules::optionInt("sendphysicalnum")))}});
  // Marks the gift as drawn, so that a second draw ends at Drawed. It has to come before
  // giftStatus for the reply to carry the Draw bit.
  database.draw(giver, self, today());

  social::MessageDrawStrengthResponse reply;
  reply.set_roleid(giver);
  reply.set_state(giftStatus(database, self, giver));
  call.send(reply);
}

}  // namespace

void addSocialRoutes(Routes& routes) {
  routes.add(eMessageSocial_GetRelation_C, listFriends);
  routes.add(eMessageSocial_GetInvitation_C, listInvitations);
  routes.add(eMessageSocial_GetRecommendList_C, recommend);
  routes.add(eMessageRole_QueryRoleStatus_C, findRole);
  routes.add(eMessageSocial_SendInvitation_CS, invite);
  routes.add(eMessageSocial_ConfirmInvitation_C, answer);
  routes.add(eMessageSocial_RemoveFriend_C, unfriend);
  routes.add(eMessageSocial_Gift_C, giftStrength);
  routes.add(eMessageSocial_DrawStrength_C, drawStrength);
}

VELMORA_SERVER_ROUTES(addSocialRoutes);

}  // namespace server
