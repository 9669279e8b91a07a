/*
 * Plays friendship from both sides: bots with roles of their own send requests to one test server
 * and see what the other's deeds bring them. A send returns an error code, 0 for success, and the
 * content of a reply is then fetched by its message type; notices caused by another player are
 * collected with poll(). Several cases start from befriend(), and statusIn() reads a friendship as
 * the list shows it. Gifts belong to the server's day, so moving the clock opens them anew.
 */
#include <gmock/gmock.h>

#include "devkit/server/core/Player.h"
#include "devkit/server/core/Refusal.h"
#include "role.pb.h"
#include "social.pb.h"
#include "tests/support/Bot.h"

namespace friends_test {

using namespace velmora;
namespace social = msg::social;

constexpr uint32_t kGiftSize = 2;  // the game option "sendphysicalnum"
constexpr int64_t kOneDay = 86'400;
constexpr uint32_t kGiftsPerDay = 10;  // "friendsendphysicaltime"

// Fits any message with a roleid field. The message type must be named in the call, as it cannot
// be deduced from the id.
template <class Request>
Request withRole(uint64_t roleId) {
  Request request;
  request.set_roleid(roleId);
  return request;
}

social::MessageConfirmInvitationRequest answer(uint64_t roleId, bool agree) {
  auto request = withRole<social::MessageConfirmInvitationRequest>(roleId);
  request.set_result(agree ? social::MessageConfirmInvitationRequest::eResult_Agree
                           : social::MessageConfirmInvitationRequest::eResult_Deny);
  return request;
}

/// The status bits of a friend in a bot's list, or nothing when he is not in it.
std::optional<uint32_t> statusIn(test::Bot& bot, uint64_t friendId) {
  // Asks the server for a fresh list on every call. A friend without any status bit gives 0, which
  // is not the same as nothing: 0 still means that the friendship exists.
  EXPECT_EQ(bot.send(eMessageSocial_GetRelation_C), 0u);
  const auto reply = bot.got<social::MessageGetRelationResponse>();
  for (const auto& relation : reply.social()) {
    if (relation.role().roleid() == friendId) return relation.status();
  }
  return std::nullopt;
}

class Friends : public testing::Test {
 protected:
  Friends() {
    server.createRole("ann", "Ann");
    server.createRole("bob", "Bob");
    annId = ann.enterAs("ann");
    bobId = bob.enterAs("bob");
  }
  // The order matters: Bob can only answer an invitation that the server already holds. The final
  // poll collects Ann's notices of the acceptance before a case goes on.
  void befriend() {
    ASSERT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), 0u);
    ASSERT_EQ(bob.send(answer(annId, true)), 0u);
    ann.poll();
  }

  test::TestServer server;
  test::Bot ann{server};
  test::Bot bob{server};
  uint64_t annId = 0;
  uint64_t bobId = 0;
};

TEST_F(Friends, AnInvitationReachesItsPlayerAndAnAcceptanceMakesFriendsOfBoth) {
  ASSERT_EQ(ann.send(eMessageSocial_GetRecommendList_C), 0u);
  // auto copies the list, so it stays valid whatever Ann's bot receives afterwards.
  const auto offered = ann.got<social::MessageGetRecommendListResponse>().recommends();
  ASSERT_EQ(offered.size(), 1) << "everyone but the player";
  EXPECT_EQ(offered.Get(0).roleid(), bobId);

  EXPECT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), 0u);
  EXPECT_EQ(ann.got<social::MessageSendFriendInvitation>().roleid(), bobId) << "confirmed under the same id";
  // Neither of these two refusals may leave an invitation behind; Bob's list is checked below to
  // hold exactly one.
  EXPECT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), social::eErrorcodeSocial_AlreadyApply);
  EXPECT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(annId)), social::eErrorcodeSocial_AddSelf);
  bob.poll();
  const auto invitation = bob.got<social::MessageRecvInvitationNotify>().invitation();
  EXPECT_EQ(invitation.roleid(), annId);
  EXPECT_EQ(invitation.rolename(), "Ann");
  EXPECT_TRUE(invitation.isonline());
  ASSERT_EQ(bob.send(eMessageSocial_GetInvitation_C), 0u);
  EXPECT_EQ(bob.got<social::MessageGetInvitationResponse>().invitations_size(), 1);

  EXPECT_EQ(bob.send(answer(annId, true)), 0u);
  EXPECT_EQ(bob.got<social::MessageConfirmInvitationResponse>().roleid(), annId);
  EXPECT_EQ(bob.send(answer(annId, true)), social::eErrorcodeSocial_NotInvite) << "an invitation is answered once";
  ann.poll();
  EXPECT_EQ(ann.got<social::MessageNewFriendNotify>().newfriend().role().roleid(), bobId);
  // 0 on both sides: they are friends, and no gift has passed either way.
  EXPECT_EQ(statusIn(ann, bobId), 0u);
  EXPECT_EQ(statusIn(bob, annId), 0u);
  EXPECT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), social::eErrorcodeSocial_IsFriend);
  ASSERT_EQ(ann.send(eMessageSocial_GetRecommendList_C), 0u);
  EXPECT_EQ(ann.got<social::MessageGetRecommendListResponse>().recommends_size(), 0) << "a friend is not offered";
}

// A denial has to clear the pending invitation as well. If it stayed, Bob's list would not be
// empty and Ann's second request would be refused with AlreadyApply.
TEST_F(Friends, ARefusalSettlesTheInvitationWithoutAFriendship) {
  ASSERT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), 0u);
  EXPECT_EQ(bob.send(answer(annId, false)), 0u);
  EXPECT_EQ(statusIn(bob, annId), std::nullopt);
  ASSERT_EQ(bob.send(eMessageSocial_GetInvitation_C), 0u);
  EXPECT_EQ(bob.got<social::MessageGetInvitationResponse>().invitations_size(), 0);
  EXPECT_EQ(ann.send(withRole<social::MessageSendFriendInvitation>(bobId)), 0u) << "asking again is allowed";
}

TEST_F(Friends, AGiftIsGivenAndDrawnOnceADayAndDrawingPaysTheStrength) {
  befriend();
  EXPECT_EQ(bob.send(withRole<social::MessageDrawStrengthRequest>(annId)), social::eErrorcodeSocial_NotReceive);
  EXPECT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), 0u);
  EXPECT_EQ(ann.got<social::MessageGiftStrengthResponse>().state(), uint32_t{social::eGiftStatus_Send});
  EXPECT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), social::eErrorcodeSocial_Gifted);
  bob.poll();
  EXPECT_EQ(bob.got<social::MessageRecvGiftStrengthNotify>().state(), uint32_t{social::eGiftStatus_Receive});

  // Read after the gift and before the draw, so that the draw alone makes the difference: from 10
  // the balance must go to 12.
  const uint32_t strength = server.balance("bob", PropertyTypeEnum::Strength);
  EXPECT_EQ(bob.send(withRole<social::MessageDrawStrengthRequest>(annId)), 0u);
  // The status is a set of bits: drawing adds Draw and keeps Receive, so the gift counts as
  // received and drawn at once.
  EXPECT_EQ(bob.got<social::MessageDrawStrengthResponse>().state(),
            uint32_t{social::eGiftStatus_Receive | social::eGiftStatus_Draw});
  EXPECT_EQ(server.balance("bob", PropertyTypeEnum::Strength), strength + kGiftSize);
  EXPECT_EQ(bob.send(withRole<social::MessageDrawStrengthRequest>(annId)), social::eErrorcodeSocial_Drawed);
  ASSERT_EQ(bob.send(eMessageSocial_GetRelation_C), 0u);
  EXPECT_EQ(bob.got<social::MessageGetRelationResponse>().drawtimes(), 1u);

  EXPECT_EQ(server.deedsCounted("ann", server::QuestGoal::StaminaGifts), 1u) << "the refused one is no gift";
  EXPECT_EQ(server.deedsCounted("bob", server::QuestGoal::StaminaGifts), 0u) << "drawing is not giving";

  // Until now Ann's status for Bob carried the sent gift. The new day clears it, and with it the
  // bar on giving to him again.
  server.setClock(server.clock() + kOneDay);
  EXPECT_EQ(statusIn(ann, bobId), 0u) << "a new day, new gifts";
  // Makes the next gift request fail inside the server. The count of deeds must stay at 1, and the
  // attempt may not use up today's gift: the same request succeeds straight afterwards and brings
  // the count to 2.
  server.failNext(eMessageSocial_Gift_C);
  EXPECT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), server::genericError(eMessageSocial_Gift_C));
  EXPECT_EQ(server.deedsCounted("ann", server::QuestGoal::StaminaGifts), 1u) << "undone with the gift";
  EXPECT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), 0u);
  EXPECT_EQ(server.deedsCounted("ann", server::QuestGoal::StaminaGifts), 2u);
}

TEST_F(Friends, ADrawThatFailsHalfWayLeavesTheGiftsAndThePlayerAsTheyWere) {
  befriend();
  ASSERT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), 0u);
  bob.poll();
  // The text of the whole saved role is kept, so a change left behind in any printed field shows
  // up, not only one in the strength or the gift.
  const std::string before = server.player("bob").DebugString();

  server.failNext(eMessageSocial_DrawStrength_C);
  EXPECT_EQ(bob.send(withRole<social::MessageDrawStrengthRequest>(annId)),
            server::genericError(eMessageSocial_DrawStrength_C));
  EXPECT_EQ(server.player("bob").DebugString(), before) << "in play";
  EXPECT_EQ(statusIn(bob, annId), uint32_t{social::eGiftStatus_Receive}) << "the gift is still to be drawn";

  // Memory and storage are checked separately: the comparison above saw the running server, while
  // after the kill the role has to be read back from what was saved.
  server.kill();
  server.restart();
  EXPECT_EQ(server.player("bob").DebugString(), before) << "as saved";
  test::Bot again{server};
  again.enterAs("bob");
  EXPECT_EQ(statusIn(again, annId), uint32_t{social::eGiftStatus_Receive});
  EXPECT_EQ(again.send(withRole<social::MessageDrawStrengthRequest>(annId)), 0u) << "and drawn once";
}

TEST_F(Friends, AGiftToAStrangerAndGiftsBeyondTheDailyAllowanceAreRefused) {
  EXPECT_EQ(ann.send(withRole<social::MessageGiftStrengthRequest>(bobId)), social::eErrorcodeSocial_NotFriend2);
  server.createRole("cat", "Cat");
  // Puts Cat's counter at the limit of 10 directly, without ten real gifts. Her next one would be
  // the eleventh and must be refused.
  server.edit("cat", [](test::SavedPlayer& cat) {
    (*cat.mutable_daily())[server::dailyKey(server::kFriendGifts)] = kGiftsPerDay;
  });
  test::Bot cat(server);
  const uint64_t catId = cat.enterAs("cat");
  // The friendship has to exist first, or the refusal would be NotFriend2 instead of the daily
  // limit.
  ASSERT_EQ(cat.send(withRole<social::MessageSendFriendInvitation>(annId)), 0u);
  ASSERT_EQ(ann.send(answer(catId, true)), 0u);
  EXPECT_EQ(cat.send(withRole<social::MessageGiftStrengthRequest>(annId)), social::eErrorcodeSocial_GiftTimesLimit);
}

TEST_F(Friends, ARemovalEndsTheFriendshipOnBothSides) {
  befriend();
  // Bob finds his notice along with the reply, while Ann has to poll for hers. Each notice names
  // the other player, not the one who receives it.
  EXPECT_EQ(bob.send(withRole<social::MessageRemoveFriendRequest>(annId)), 0u);
  EXPECT_EQ(bob.got<social::MessageRemoveFriendNotify>().roleid(), annId);
  ann.poll();
  EXPECT_EQ(ann.got<social::MessageRemoveFriendNotify>().roleid(), bobId);
  EXPECT_EQ(statusIn(ann, bobId), std::nullopt);
  EXPECT_EQ(bob.send(withRole<social::MessageRemoveFriendRequest>(annId)), social::eErrorcodeSocial_NotFriend);
}

TEST_F(Friends, ASearchLooksTheNameUpAsAValueOnly) {
  msg::role::MessageQueryRoleStatusRequest query;
  query.set_rolename("Bob");
  ASSERT_EQ(ann.send(query), 0u);
  EXPECT_EQ(ann.got<msg::role::MessageQueryRoleStatusResponse>().rolestatus().roleid(), bobId);
  // A name must match exactly. "bob" misses by its capital letter alone, and quotes, % and
  // semicolons count as plain characters of a name that nobody bears.
  for (const char* name : {"bob", "Bob' OR '1'='1", "%", "Bob; DROP TABLE players"}) {
    query.set_rolename(name);
    EXPECT_EQ(ann.send(query), msg::role::eErrorcodeRole_RolenameInvalid) << name;
  }
  query.set_rolename("Bob");
  EXPECT_EQ(ann.send(query), 0u) << "the players are all still there";
}

TEST(FriendsPower, EveryListShowsAnotherPlayersPowerAsHeSeesItHimself) {
  test::TestServer server;
  server.createRole("veteran");
  server.createRole("ann", "Ann");
  test::Bot veteran(server);
  test::Bot ann(server);
  const uint64_t veteranId = veteran.enterAs("veteran");
  // The veteran's own view, sent when he enters, is the measure for all the lists below.
  const uint32_t power = veteran.got<msg::role::MessageRoleDetailInfo>().role().battlepoint();
  // With a power of 0 the comparisons would also pass for a list that leaves the field unset.
  ASSERT_GT(power, 0u);
  const uint64_t annId = ann.enterAs("ann");

  ASSERT_EQ(ann.send(eMessageSocial_GetRecommendList_C), 0u);
  const auto offered = ann.got<social::MessageGetRecommendListResponse>().recommends();
  ASSERT_EQ(offered.size(), 1);
  EXPECT_EQ(offered.Get(0).battlepoint(), power) << "among the strangers";
  msg::role::MessageQueryRoleStatusRequest query;
  query.set_roleid(veteranId);
  ASSERT_EQ(ann.send(query), 0u);
  EXPECT_EQ(ann.got<msg::role::MessageQueryRoleStatusResponse>().rolestatus().battlepoint(), power) << "found";

  // From here the two move from strangers to inviter and invited, and then to friends. The
  // invitations and the friends' list are separate replies, so the power is checked in each.
  ASSERT_EQ(veteran.send(withRole<social::MessageSendFriendInvitation>(annId)), 0u);
  ASSERT_EQ(ann.send(eMessageSocial_GetInvitation_C), 0u);
  EXPECT_EQ(ann.got<social::MessageGetInvitationResponse>().invitations(0).battlepoint(), power) << "inviting";
  ASSERT_EQ(ann.send(answer(veteranId, true)), 0u);
  ASSERT_EQ(ann.send(eMessageSocial_GetRelation_C), 0u);
  const auto friends = ann.got<social::MessageGetRelationResponse>().social();
  ASSERT_EQ(friends.size(), 1);
  EXPECT_EQ(friends.Get(0).role().battlepoint(), power) << "a friend, also for the escort's helpers";
}

}  // namespace friends_test
