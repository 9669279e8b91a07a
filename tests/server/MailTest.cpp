#include <gtest/gtest.h>

#include "mail.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace mail = msg::mail;

/// The veteran's box: the welcome letter, with its gifts, and a plain letter that a test sends.
class Mailbox : public testing::Test {
 protected:
  void SetUp() override {
    bot.enterAs("veteran");
    test::SavedMail plain;
    plain.set_title("Thanks");
    plain.set_sendername("Mira");
    plain.set_content("See you.");
    server.sendMail("veteran", plain);
    bot.poll();
    plainId = bot.got<mail::MessageNewMailNotify>().mailid();
  }

  mail::MessageGetInBoxResponse inbox() {
    EXPECT_EQ(bot.send(mail::MessageGetInBoxRequest()), 0u);
    return bot.got<mail::MessageGetInBoxResponse>();
  }
  template <class Request>
  uint32_t ask(uint64_t mailId) {
    Request request;
    request.set_mailid(mailId);
    return bot.send(request);
  }

  test::TestServer server;
  test::Bot bot{server};
  uint64_t plainId = 0;
};

TEST_F(Mailbox, ASentMailIsAnnouncedAndListedUnreadBesideTheWelcome) {
  const mail::MessageGetInBoxResponse box = inbox();
  ASSERT_EQ(box.mailbox_size(), 2);
  const mail::MailDetailInfo& welcome = box.mailbox(0);
  EXPECT_EQ(welcome.title(), "Welcome to Dawnhaven");
  EXPECT_EQ(welcome.attachment_size(), 3) << "its pack is attached as what it holds";
  const mail::MailDetailInfo& plain = box.mailbox(1);
  EXPECT_EQ(plain.id(), plainId);
  EXPECT_NE(plain.id(), welcome.id());
  EXPECT_EQ(plain.status(), mail::eMailStatus_Unread);
  EXPECT_EQ(plain.type(), mail::eMailType_System);
  EXPECT_EQ(plain.timestamp(), static_cast<uint64_t>(server.clock()));
}

TEST_F(Mailbox, OnlyAnUnreadMailIsReadAndOnlyGiftsNotYetTakenAreTaken) {
  const uint64_t welcomeId = inbox().mailbox(0).id();
  constexpr uint64_t kUnknown = 999;

  EXPECT_EQ(ask<mail::MessageReadMailRequest>(kUnknown), mail::eErrorcodeMail_MailIDInvalid);
  EXPECT_EQ(ask<mail::MessageReadMailRequest>(plainId), 0u);
  EXPECT_EQ(bot.got<mail::MessageReadMailResponse>().status(), mail::eMailStatus_Readed);
  EXPECT_EQ(ask<mail::MessageReadMailRequest>(plainId), mail::eErrorcodeMail_MailStatusInvalid);

  EXPECT_EQ(ask<mail::MessageGotAttachmentRequest>(kUnknown), mail::eErrorcodeMail_MailIDInvalid3);
  EXPECT_EQ(ask<mail::MessageGotAttachmentRequest>(plainId), mail::eErrorcodeMail_MailStatusInvalid2)
      << "nothing to take";

  const uint32_t coins = server.balance("veteran", PropertyTypeEnum::GameCoin);
  EXPECT_EQ(ask<mail::MessageGotAttachmentRequest>(welcomeId), 0u) << "an unread mail's gifts may be taken";
  EXPECT_EQ(bot.got<mail::MessageGotAttachmentResponse>().status(), mail::eMailStatus_Drawed);
  EXPECT_EQ(ask<mail::MessageGotAttachmentRequest>(welcomeId), mail::eErrorcodeMail_MailStatusInvalid2);
  EXPECT_EQ(server.balance("veteran", PropertyTypeEnum::GameCoin), coins + 5000) << "granted once";
  EXPECT_EQ(inbox().mailbox(0).status(), mail::eMailStatus_Drawed);
}

TEST_F(Mailbox, AFullBoxLetsItsOldestFinishedMailGoAndSaysSo) {
  // The box holds the welcome letter with its gifts, the plain letter and more, up to its size.
  test::SavedMail filler;
  filler.set_title("News");
  while (inbox().mailbox_size() < 50) {
    server.sendMail("veteran", filler);
    bot.poll();
  }
  // Nothing is done with yet, so the box grows.
  server.sendMail("veteran", filler);
  bot.poll();
  EXPECT_EQ(inbox().mailbox_size(), 51);

  ASSERT_EQ(ask<mail::MessageReadMailRequest>(plainId), 0u);
  server.sendMail("veteran", filler);
  bot.poll();
  const std::vector<uint16_t> ids = bot.inboxIds();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], eMessageMail_RemoveMail_S);
  EXPECT_EQ(bot.got<mail::MessageRemoveMailNotify>().mailid(), plainId);
  const mail::MessageGetInBoxResponse box = inbox();
  EXPECT_EQ(box.mailbox_size(), 51);
  EXPECT_EQ(box.mailbox(0).title(), "Welcome to Dawnhaven") << "a mail with gifts not taken stays";
}

}  // namespace
