/*
 * Drives chat and friend invitations through a test server with three bots and checks two sides of
 * a request: the code the sender gets back, where 0 means accepted, and what lands in the inboxes.
 * The fixture creates ann, bob and cid and logs them in before each test, so their ids are set
 * when a test builds its requests. After send the sender's own inbox can be read at once, while
 * the other bots must poll first.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "role.pb.h"
#include "social.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
using Chat = msg::role::MessageRoleChat;
namespace social = msg::social;

// Returns the first chat line in the inbox, so a later line shows only once the earlier ones are
// gone. Frames with another id and bodies that do not parse are skipped; a missing required field
// alone does not make the parse fail.
std::optional<Chat> lineOf(const test::Bot& bot) {
  for (const test::Bot::Frame& frame : bot.inbox) {
    Chat line;
    if (frame.id == eMessageRole_Chat_CS && line.ParsePartialFromString(frame.body)) return line;
  }
  return std::nullopt;
}

// The last byte of the content tells the kind of line: 1 here for plain text, 2 for a team
// invitation, which tests write over it through back(). Thus "hi" goes out as three bytes. The
// receiver stays 0 on channels that address nobody.
Chat line(Chat::ChatChannel channel, const std::string& text, uint64_t receiver = 0) {
  Chat chat;
  chat.set_channel(channel);
  chat.set_receiverid(receiver);
  chat.set_content(text + "\x01");
  return chat;
}

class Chatting : public testing::Test {
 protected:
  // The roles must exist before the bots enter as them. enterAs hands back the id that the tests
  // compare with senders and receivers.
  Chatting() {
    server.createRole("ann", "Ann");
    server.createRole("bob", "Bob");
    server.createRole("cid", "Cid");
    annId = ann.enterAs("ann");
    bobId = bob.enterAs("bob");
    cidId = cid.enterAs("cid");
  }
  /// A line of every kind that is refused, with its refusal.
  struct Refused {
    Chat request;
    uint32_t refusal;
  };
  // Meant to be sent by ann: the first entry whispers to annId, which is talk to oneself only when
  // it comes from her. It reads the ids, so the logins must be done.
  std::vector<Refused> refusedLines() const {
    Chat invitation = line(Chat::eChatChannel_Whisper, "[1001,7]come", bobId);
    // Turns the plain line into an invitation. This one, a whisper whose first number is 1001, is
    // refused, while the one on the world channel with 20004 is accepted in a later test.
    invitation.mutable_content()->back() = 2;
    return std::vector<Refused>{
        {line(Chat::eChatChannel_Whisper, "me", annId), msg::role::eErrorcodeRole_TalkSelf},
        {line(Chat::eChatChannel_Whisper, "anyone?", 424242), msg::role::eErrorcodeRole_ToUserOffline},
        {line(Chat::eChatChannel_System, "#all hands"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_Guild, "guild"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "   "), msg::role::eErrorcodeRole_ChannelInvalid},
        // Nothing that is no UTF-8, holds a control or a format character, or shows nothing, reaches the others.
        {line(Chat::eChatChannel_World, "hi\x80"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "hi\xC2\x85there"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World,
              "\xE2\x80\xAE"
              "olleh"),
         msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "\xE2\x80\x8B\xE2\x80\x8B"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "\xE3\x85\xA4\xE3\x85\xA4"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, std::string(400, 'x')), msg::role::eErrorcodeRole_ChatLengthLimits},
        {invitation, msg::role::eErrorcodeRole_ChannelInvalid},
        // Marks with nothing to carry them, and noncharacters, read as nothing.
        {line(Chat::eChatChannel_World, "\xCC\x81\xCC\x81\xCC\x81"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "hi \xCC\x81"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_World, "hi\xEF\xBF\xBF"), msg::role::eErrorcodeRole_ChannelInvalid},
        {line(Chat::eChatChannel_Whisper, "\xEF\xB7\x90", bobId), msg::role::eErrorcodeRole_ChannelInvalid},
    };
  }

  // Declared before the bots, which are built on it and so are also destroyed before it.
  test::TestServer server;
  test::Bot ann{server}, bob{server}, cid{server};
  uint64_t annId = 0, bobId = 0, cidId = 0;
};

TEST_F(Chatting, TheWorldHearsEveryLineUnderItsSpeakersOwnName) {
  Chat forged = line(Chat::eChatChannel_World, "hello");
  // The claimed sender, name and level are all false. The server has to put ann's own in their
  // place, or bob would seem to have spoken.
  forged.set_senderid(bobId);
  forged.set_sendername("Bob");
  forged.set_level(99);
  EXPECT_EQ(ann.send(forged), 0u);
  const auto echo = lineOf(ann);
  ASSERT_TRUE(echo.has_value()) << "the speaker's own line comes back";
  for (test::Bot* reader : {&bob, &cid}) {
    reader->poll();
    const auto heard = lineOf(*reader);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->senderid(), annId);
    EXPECT_EQ(heard->sendername(), "Ann");
    // Her real level is not fixed here; it is enough that the claimed 99 did not get through.
    EXPECT_NE(heard->level(), 99u);
    EXPECT_EQ(heard->content(), "hello\x01");
  }
}

TEST_F(Chatting, AWhisperReachesItsTargetAloneAndOthersAreRefused) {
  EXPECT_EQ(ann.send(line(Chat::eChatChannel_Whisper, "psst", bobId)), 0u);
  ASSERT_TRUE(lineOf(ann).has_value());
  bob.poll();
  cid.poll();
  ASSERT_TRUE(lineOf(bob).has_value());
  EXPECT_EQ(lineOf(bob)->receivername(), "Bob");
  EXPECT_FALSE(lineOf(cid).has_value());

  for (const auto& [request, refusal] : refusedLines()) EXPECT_EQ(ann.send(request), refusal) << request.content();
  // Some of the refused lines are whispers addressed to bob, so finding nothing shows that a
  // refusal also stops delivery. This relies on poll dropping earlier frames, since his inbox held
  // the first whisper.
  bob.poll();
  EXPECT_FALSE(lineOf(bob).has_value());
}

// However a line is refused, it takes none of the second's allowance.
TEST_F(Chatting, ARefusedLineTakesNoneOfThePace) {
  // Sixteen refusals in a row, well over the five lines that a second allows. If they counted, the
  // later ones would come back as too fast and fail here, before the accepted lines begin.
  for (const auto& [request, refusal] : refusedLines()) ASSERT_EQ(ann.send(request), refusal) << request.content();
  ASSERT_EQ(ann.send(line(Chat::eChatChannel_Whisper, "psst", bobId)), 0u);
  for (int said = 1; said < 5; ++said) {
    EXPECT_EQ(ann.send(line(Chat::eChatChannel_World, "hello")), 0u) << "line " << said + 1;
  }
}

TEST_F(Chatting, ALineOfAnUnknownTypeIsRefused) {
  Chat invitation = line(Chat::eChatChannel_World, "[1001,7]come");
  // Other tests see the kinds 1 and 2 accepted; 3 is neither.
  invitation.mutable_content()->back() = 3;
  invitation.set_channel(Chat::eChatChannel_World);
  EXPECT_EQ(ann.send(invitation), static_cast<uint32_t>(msg::role::eErrorcodeRole_ChannelInvalid));
  bob.poll();
  EXPECT_FALSE(lineOf(bob).has_value());
}

TEST_F(Chatting, ATeamInvitationGoesToEveryoneAsWritten) {
  Chat invitation = line(Chat::eChatChannel_World, "[20004,7]come");
  invitation.mutable_content()->back() = 2;
  EXPECT_EQ(ann.send(invitation), 0u);
  bob.poll();
  cid.poll();
  // ann is not polled, as her echo came with the answer to send. The closing 2 must arrive too,
  // since it marks the text as an invitation.
  for (const test::Bot* reader : {&ann, &bob, &cid}) {
    const auto heard = lineOf(*reader);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(heard->content(), "[20004,7]come\x02");
    EXPECT_EQ(heard->senderid(), annId);
  }
}

// The pace is the role's: logging in again, on the same connection or on a new one, starts no new second.
TEST_F(Chatting, ARoleThatLogsInAgainBetweenLinesIsHeldToThePace) {
  constexpr int kLines = 40;
  constexpr int kPace = 5;
  const Chat hello = line(Chat::eChatChannel_World, "hello");
  // make_unique finishes the new bot before the assignment destroys the old one, so two
  // connections exist for a moment; the login follows once the old bot is gone.
  std::unique_ptr<test::Bot> speaker;
  int said = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int at = 0; at < kLines; ++at) {
    // A new connection takes the role over from the last; the same one logs in again.
    if (!speaker || at % 2 == 0) speaker = std::make_unique<test::Bot>(server);
    // Even turns log in on a fresh connection and odd turns a second time on the same one, so the
    // run covers both ways in which the count might start anew.
    speaker->enterAs("ann");
    const uint32_t code = speaker->send(hello);
    ASSERT_THAT(code, testing::AnyOf(0u, static_cast<uint32_t>(msg::role::eErrorcodeRole_SpeakTooFast)));
    said += code == 0 ? 1 : 0;
  }
  // However slowly the machine ran, each second that it took allowed the pace and no more.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  // The cast cuts fractions off, hence the plus one: a run of 0.4 s may have 5 lines accepted, one
  // of 2.3 s may have 15.
  EXPECT_LE(said, kPace * (static_cast<int>(seconds.count()) + 1)) << kLines << " lines in " << seconds.count() << " s";
  EXPECT_GE(said, kPace) << "the first second's allowance is said";
}

TEST_F(Chatting, AFriendInvitationIsHeardOnce) {
  social::MessageSendFriendInvitation invite;
  invite.set_roleid(bobId);
  EXPECT_EQ(ann.send(invite), 0u);
  EXPECT_THAT(ann.inboxIds(), testing::Contains(eMessageSocial_SendInvitation_CS));
  bob.poll();
  const auto heard = bob.got<social::MessageRecvInvitationNotify>();
  EXPECT_EQ(heard.invitation().roleid(), annId);
  EXPECT_EQ(heard.invitation().rolename(), "Ann");
  EXPECT_TRUE(heard.invitation().isonline());
  // The invitation is both pushed to bob and kept in his list, where it waits for an answer.
  EXPECT_EQ(bob.send(social::MessageGetInvitationRequest()), 0u);
  EXPECT_EQ(bob.got<social::MessageGetInvitationResponse>().invitations_size(), 1);

  // The first invitation still waits, so the same one again is refused instead of being listed
  // twice.
  EXPECT_EQ(ann.send(invite), static_cast<uint32_t>(social::eErrorcodeSocial_AlreadyApply));
  invite.set_roleid(annId);
  EXPECT_EQ(ann.send(invite), static_cast<uint32_t>(social::eErrorcodeSocial_AddSelf));
  invite.set_roleid(424242);
  EXPECT_NE(ann.send(invite), 0u) << "nobody has that id";

  // Inviting bob did not make him a friend, so there is no friendship to end yet.
  social::MessageRemoveFriendRequest parting;
  parting.set_roleid(bobId);
  EXPECT_EQ(ann.send(parting), static_cast<uint32_t>(social::eErrorcodeSocial_NotFriend));
}

}  // namespace
