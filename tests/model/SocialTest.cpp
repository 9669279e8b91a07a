/*
 * Feeds the friends, chat, bulletin and mail models with server messages written as text, then
 * compares their lists, tips, marks and outgoing requests with what is expected. The friend tests
 * play the server's side by hand: a start call sends one request, and each matching response makes
 * the model send the next or stop with a tip. Reading the sent requests also empties the record,
 * so a second reading holds just what came after the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/RichMarkup.h"
#include "Classes/comm/MsgID.h"
#include "Classes/comm/SocketComm.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/model/dataInfo/social/UtilsInfo.h"
#include "Classes/model/vo/role/RoleStatusVO.h"
#include "Classes/model/vo/social/ChatVO.h"
#include "Classes/model/vo/social/MailVO.h"
#include "engine/base/Value.h"
#include "lumo/util/StringUtil.h"
#include "mail.pb.h"
#include "role.pb.h"
#include "social.pb.h"
#include "tests/model/ModelTest.h"
#include "utils.pb.h"

namespace velmora::social_tests {

using namespace msg::mail;
using namespace msg::social;
using test::each;
using test::message;
using testing::ElementsAre;
using testing::Pair;
using Tab = FriendsInfo::TabMenuType;

class FriendsTest : public test::ModelTest {
 protected:
  // Three friends under a limit of four leave room for one more, and one gift of two is already
  // used, so the chains meet their limits after an answer or two. Role 3 has no status and so
  // starts outside the gift list, unlike 1 and 2.
  FriendsTest() {
    options("friendsendphysicaltime=2 friendreceivephysicaltime=5");
    table("Vip", {"level=0 friendnumber=4"});
    friends().sync(message<MessageGetRelationResponse>(
        "gifttimes: 1 social { role { roleid: 2 timestamp: 200 } status: 3 } social { role { roleid: 3 isonline: true "
        "timestamp: 50 } } social { role { roleid: 1 isonline: true timestamp: 100 } status: 7 }"));
    friends().sync(message<MessageGetInvitationResponse>(
        "invitations { roleid: 11 } invitations { roleid: 12 } invitations { roleid: 13 }"));
    connect();
  }

  /// (role, 1 agree or 2 deny)
  auto answers() {
    return each(sent<MessageConfirmInvitationRequest>(),
                [](const auto& request) { return std::pair(request.roleid(), static_cast<int>(request.result())); });
  }
  static void confirmed(uint64_t roleId) {
    friends().sync(message<MessageConfirmInvitationResponse>(formatText("roleid: %d", roleId)));
  }
  static std::string tip(const char* key) { return Lang::get("view", "friends", "tips", key); }
};

TEST_F(FriendsTest, ListsAreOrderedFilteredAndFlagged) {
  // Those online come first, the later timestamp ahead (1 at 100, 3 at 50); role 2 is offline and
  // stays last despite its 200.
  EXPECT_THAT(each(friends().getFriendsList(), &RoleStatusVO::getRoleID), ElementsAre(1, 3, 2));
  EXPECT_THAT(each(friends().getGiftList(), &RoleStatusVO::getRoleID), ElementsAre(1, 2));
  EXPECT_TRUE(friends().isRedTips(Tab::Gifts));
  friends().setTabMenuType(Tab::Gifts);
  friends().sync(message<MessageRecvGiftStrengthNotify>("roleid: 3 state: 2"));
  EXPECT_FALSE(friends().isRedTips(Tab::Gifts));

  friends().sync(message<MessageGetRecommendListResponse>(
      "recommends { roleid: 2 } recommends { roleid: 8 } recommends { roleid: 9 }"));
  // Pending roles leave in the order they were pushed: the failed pop takes 8, which stays
  // recommended, and the first response takes 9 off the list. The second response finds nobody
  // pending and must change nothing.
  friends().pushSendRole(8);
  friends().pushSendRole(9);
  friends().popSendRole(false);
  friends().sync(message<MessageSendFriendInvitation>());
  friends().sync(message<MessageSendFriendInvitation>());
  EXPECT_THAT(each(friends().getRecommendList(), &RoleStatusVO::getRoleID), ElementsAre(8));

  pass(120);
  EXPECT_TRUE(friends().pullFriendsList(2));
  pass(1);
  EXPECT_FALSE(friends().pullFriendsList(2));
  EXPECT_EQ(sent<MessageGetRelationRequest>().size(), 1U);
}

TEST_F(FriendsTest, AcceptingAllStopsAtTheLimitAndRefusingDoesNot) {
  EXPECT_TRUE(friends().autoConfirm(true, FriendsInfo::ConfirmType::Accept));
  confirmed(11);
  // The request for 12 went out on the answer for 11, while there were still three friends. This
  // notice makes four, so the answer for 12 ends the chain and 13 is left unasked.
  friends().sync(message<MessageNewFriendNotify>("newfriend { role { roleid: 11 } }"));
  EXPECT_THAT(answers(), ElementsAre(Pair(11, 1), Pair(12, 1)));
  confirmed(12);
  EXPECT_EQ(friends().getCommonTips(), tip("friends_limit"));

  friends().autoConfirm(true, FriendsInfo::ConfirmType::Refuse);
  confirmed(13);
  EXPECT_THAT(answers(), ElementsAre(Pair(13, 2)));
  EXPECT_EQ(friends().getCommonTips(), tip("invitation_null"));
}

TEST_F(FriendsTest, AnErrorEndsTheChainSoThatOneAnswerStaysOne) {
  // With a limit of two, giving would stop after one gift whatever the error did; five keeps it
  // open. Role 4 is then a second friend to give to after 3, and the notice for 3 adds a second
  // gift to draw after that of 2.
  options("friendsendphysicaltime=5");
  friends().sync(message<MessageNewFriendNotify>("newfriend { role { roleid: 4 } }"));
  friends().sync(message<MessageRecvGiftStrengthNotify>("roleid: 3 state: 2"));
  // Each chain has a further candidate, which a single answer after the error must not reach.
  const struct {
    MsgID request;
    std::function<bool()> start;
    std::function<void()> answerOne;
  } chains[] = {
      {eMessageSocial_ConfirmInvitation_C, [] { return friends().autoConfirm(true, FriendsInfo::ConfirmType::Refuse); },
       [] { confirmed(12); }},
      {eMessageSocial_Gift_C, [] { return friends().autoGift(true); },
       [] { friends().sync(message<MessageGiftStrengthResponse>("roleid: 3 state: 3")); }},
      {eMessageSocial_DrawStrength_C, [] { return friends().autoGet(true); },
       [] { friends().sync(message<MessageDrawStrengthResponse>("roleid: 3 state: 7")); }},
  };
  for (const auto& [request, start, answerOne] : chains) {
    EXPECT_TRUE(start()) << request;
    SocketComm::onRequestFailed(request);
    answerOne();
    // The one request is that of start(); a chain still running would have met the late answer
    // with a second.
    EXPECT_EQ(takeSent().size(), 1U) << request;
  }
}

TEST_F(FriendsTest, GivingToAllEndsAtTheDailyLimit) {
  EXPECT_TRUE(friends().autoGift(true));
  EXPECT_EQ(sent<MessageGiftStrengthRequest>().at(0).roleid(), 3U);
  friends().sync(message<MessageGiftStrengthResponse>("roleid: 3 state: 1"));
  EXPECT_EQ(friends().getCommonTips(), tip("gift_limit"));
  EXPECT_EQ(friends().getFmtStrGiftLimit(), "2/2");
}

TEST_F(FriendsTest, DrawingFromAllEndsAtTheLastGift) {
  EXPECT_TRUE(friends().autoGet(true));
  // Role 1 leads the gift list, but with status 7 it is passed over. Role 2 is asked instead, and
  // once it also reaches 7 no candidate is left.
  EXPECT_EQ(sent<MessageDrawStrengthRequest>().at(0).roleid(), 2U);
  friends().sync(message<MessageDrawStrengthResponse>("roleid: 2 state: 7"));
  EXPECT_EQ(friends().getCommonTips(), tip("get_none"));
  EXPECT_TRUE(takeSent().empty());
}

using SocialTest = test::ModelTest;
using Channel = ChatVO::ChannelType;

const ChatVO& hear(std::string content, char type, Channel channel = Channel::World) {
  auto line = message<msg::role::MessageRoleChat>(formatText("channel: %d", channel));
  // The message gets no field for the type: it travels inside the content, so it must be written
  // there before the content is copied into the message.
  ChatInfo::setMsgType(content, type);
  line.set_content(content);
  chat().sync(line);
  return *chat().getLatestMsg();
}

/// What a rich label shows of a content: its texts, "{picture}" for a picture and a line end for a break.
std::string shownText(const std::string& markup) {
  std::string shown;
  for (const TagInfo& record : Helper::decodeMarkup(markup)) {
    if (record.tagName == "br") shown += '\n';
    if (const std::string* src = record.find("src")) shown += "{" + *src + "}";
    // Plain text between tags also comes out as a font record and is shown; text held by another
    // tag is dropped and would make a comparison fail.
    if (const std::string* text = record.find("text"); text && record.tagName == "font") shown += *text;
  }
  return shown;
}

TEST_F(SocialTest, FaceTagsBecomePicturesAndNames) {
  table("Face", {"id=3 name=smile face_small=f3.png"});
  const std::string face = "{res/f3.png}";
  // Face 3 is in the table and 99 is not: the label leaves the unknown one out, and the bubble
  // puts TT. A tag counts only when whole and numeric, so in [emoji:[emoji:3] the first seven
  // characters stay text and the inner tag becomes the picture.
  const struct {
    std::string content, display, bubble;
  } cases[] = {
      {"hi[emoji:3]![emoji:3]", "hi" + face + "!" + face, "hi(smile)!(smile)"},
      {"hi[emoji:99]", "hi", "hiTT"},
      {"[emoji:][emoji:3x][emoji:[emoji:3][emoji:3", "[emoji:][emoji:3x][emoji:" + face + "[emoji:3",
       "[emoji:][emoji:3x][emoji:(smile)[emoji:3"},
      {"", "", ""},
  };
  for (const auto& [content, display, bubble] : cases) {
    const ChatVO& line = hear(content, ChatVO::kTypeText);
    EXPECT_EQ(shownText(line.getContent()), display);
    EXPECT_EQ(line.getBubbleContent(), bubble);
  }
}

TEST_F(SocialTest, AnInvitationNamesItsTargetAndAMalformedOrUnknownOneIsText) {
  table("Role", {"id=1001 name=Boss", "id=1002 name=Bystander"});
  table("TeambattleJar", {"id=1001"});
  const ChatVO& line = hear("[1001,77]come", ChatVO::kTypeInvitation);
  // The label reads as a sentence of its own, and what the inviter wrote follows it after a space.
  EXPECT_EQ(line.getBubbleContent(), "Join us against Boss! come");
  EXPECT_EQ(shownText(line.getContent()), "Join us against Boss! come");
  // The typed word follows the closing tag directly, so the space seen above belongs to the label.
  EXPECT_THAT(line.getContent(), testing::EndsWith("</font>come"));
  EXPECT_EQ(line.getData(), engine::Value(engine::ValueMap{{"target_id", 1001}, {"team_id", "77"}}));

  // An invitation must begin with its target and team, and name a target of the team battles.
  for (const char* content : {"none", "[1001]", "],[", "x[1001,77]come", "[1002,77]", "[1001,7x]", "[,77]"}) {
    EXPECT_EQ(shownText(hear(content, ChatVO::kTypeInvitation).getContent()), content);
    EXPECT_EQ(chat().getLatestMsg()->getMsgType(), ChatVO::kTypeText);
  }
}

TEST_F(SocialTest, TypedMarkupIsShownAsItStands) {
  table("Face", {"id=3 name=smile face_small=f3.png"});
  for (const std::string typed : {
           "<font color='#ff0000' size='60'>LOUD</font>",
           "<img src='res/ui/coin.png' />free gold",
           "one[br/]two<br/>three\nfour",
           "a <b> <<font x='1'>>[[emoji:3]",
       }) {
    const ChatVO& line = hear(typed, ChatVO::kTypeText);
    std::string expected = typed;
    // Two things may differ from what was typed: a line feed becomes a space, and a whole face tag
    // becomes its picture.
    std::ranges::replace(expected, '\n', ' ');
    lumo::StringUtil::replace(&expected, "[emoji:3]", "{res/f3.png}");
    EXPECT_EQ(shownText(line.getContent()), expected) << typed;
    std::vector<TagInfo> tags;
    Helper::searchTags(line.getContent(), &tags, nullptr);
    // shownText does not report colour or size, so the markup itself is searched: a typed tag that
    // took effect would show here as a foreign picture, a colour or a size.
    for (const TagInfo& tag : tags) {
      EXPECT_TRUE(tag.find("src") == nullptr || *tag.find("src") == "res/f3.png") << typed;
      EXPECT_EQ(tag.find("color"), nullptr) << typed;
      EXPECT_EQ(tag.find("size"), nullptr) << typed;
    }
  }
}

TEST_F(SocialTest, ChannelsKeepFiftyLinesAndFlagTheUnseen) {
  chat().doOpenChannel(Channel::World);
  for (int line = 0; line <= 50; ++line) hear(std::to_string(line), ChatVO::kTypeText);
  EXPECT_EQ(chat().getMsgList(Channel::World).size(), 50U);
  EXPECT_EQ(chat().getMsgList(Channel::World).front()->getContent(), "1");
  EXPECT_FALSE(chat().isHaveRedTips());
  hear("psst", ChatVO::kTypeText, Channel::Whisper);
  EXPECT_TRUE(chat().haveRedTips(Channel::Whisper));
}

TEST_F(SocialTest, NewBulletinsComeBeforeEveryRepeat) {
  const auto post = [](const std::string& text) { bulletins().parse(message<msg::utils::MessageUtilsBulletin>(text)); };
  post("message: 'A' priority: 2 cycletimes: 0 showinchat: true");
  post("message: 'B' priority: 1 cycletimes: 3");
  std::string shown = bulletins().parseNowMessage();
  post("message: 'C' priority: 5 cycletimes: 1");
  for (int showing = 0; showing < 6; ++showing) shown += bulletins().parseNowMessage();
  // A lower priority number goes first, and a first showing goes before any repeat: B, then A and
  // C, then B twice more to make its three. Cycle counts 0 and 1 both give one showing, and the
  // two calls left over return nothing.
  EXPECT_EQ(shown, "BACBB");
  EXPECT_THAT(each(chat().getMsgList(Channel::World), &ChatVO::getContent), ElementsAre("A"));

  // One without text is kept like any other, and comes round as often as it asks.
  post("message: '' priority: 0 cycletimes: 3");
  post("message: 'D' priority: 9 cycletimes: 0");
  shown.clear();
  for (int showing = 0; showing < 5; ++showing) shown += "[" + bulletins().parseNowMessage() + "]";
  EXPECT_EQ(shown, "[][D][][][]");
  EXPECT_FALSE(bulletins().getNextMessage());
}

TEST_F(SocialTest, TheMailMarkStaysWhileAMailIsUnread) {
  const auto marked = [] { return NotifyMgr::getInstance()->isNew(ViewFunc::Mail); };
  mailbox().sync(
      message<MessageGetInBoxResponse>("mailbox { id: 1 timestamp: 10 status: 1 } mailbox { id: 2 timestamp: 30 "
                                       "status: 1 } mailbox { id: 3 timestamp: 20 status: 2 }"));
  EXPECT_THAT(each(mailbox().getMailList(), &MailVO::getId), ElementsAre(2, 3, 1));

  mailbox().sync(message<MessageReadMailResponse>("mailid: 1 status: 2"));
  // The same read reported twice must count once: mail 2 is still unread, and lowering an unread
  // count on both reports would clear the mark too early.
  mailbox().sync(message<MessageReadMailResponse>("mailid: 1 status: 2"));
  mailbox().sync(message<MessageGotAttachmentResponse>("mailid: 1 status: 3"));
  mailbox().sync(message<MessageRemoveMailNotify>("mailid: 3"));
  EXPECT_TRUE(marked());
  mailbox().sync(message<MessageRemoveMailNotify>("mailid: 2"));
  EXPECT_FALSE(marked());
  mailbox().sync(message<MessageNewMailNotify>("newmail { id: 5 timestamp: 50 status: 2 }"));
  EXPECT_FALSE(marked());
  mailbox().sync(message<MessageNewMailNotify>("newmail { id: 4 timestamp: 40 status: 1 }"));
  EXPECT_TRUE(marked());
  // Mail 5 arrived before 4, but the list goes by timestamp, newest first: 50, 40, 10.
  EXPECT_THAT(each(mailbox().getMailList(), &MailVO::getId), ElementsAre(5, 4, 1));
  EXPECT_EQ(MailInfo::getStringDate(now()), "2026-6-10");
}

}  // namespace velmora::social_tests
