#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/DailyRecords.h"
#include "devkit/server/core/Mailbox.h"
#include "mail.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Folders.h"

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

TEST_F(Mailbox, AFullBoxLetsItsOldestFinishedMailGoAndOtherwiseANewMailWaits) {
  // The box holds the welcome letter with its gifts, the plain letter and more, up to its size.
  test::SavedMail filler;
  filler.set_title("News");
  while (inbox().mailbox_size() < static_cast<int>(server::kKeptMails)) {
    server.sendMail("veteran", filler);
    bot.poll();
  }
  // Nothing is done with yet, so the next one waits, unannounced.
  server.sendMail("veteran", filler);
  bot.poll();
  EXPECT_TRUE(bot.inbox.empty());
  EXPECT_EQ(inbox().mailbox_size(), static_cast<int>(server::kKeptMails));
  EXPECT_EQ(server.player("veteran").waiting_mails_size(), 1);

  // Reading the plain letter finishes it: after the reply it goes, and the waiting mail comes.
  ASSERT_EQ(ask<mail::MessageReadMailRequest>(plainId), 0u);
  EXPECT_EQ(bot.inboxIds(),
            (std::vector<uint16_t>{eMessageMail_ReadMail_S, eMessageMail_RemoveMail_S, eMessageMail_NewMail_S}));
  EXPECT_EQ(bot.got<mail::MessageRemoveMailNotify>().mailid(), plainId);
  const mail::MessageGetInBoxResponse box = inbox();
  EXPECT_EQ(box.mailbox_size(), static_cast<int>(server::kKeptMails));
  EXPECT_EQ(box.mailbox(0).title(), "Welcome to Dawnhaven") << "a mail with gifts not taken stays";
  EXPECT_EQ(server.player("veteran").waiting_mails_size(), 0);
}

/// How a box comes to hold many mails.
struct Filling {
  const char* name;
  /// That many mails, all unread.
  std::vector<test::SavedMail> (*mails)();
  /// Saved straight into the box, as a server kept them before the box had a bound.
  bool saved;
};

/// Every mail that the game sends is a row of the Mail table, through the modules that mail: each row once, then the
/// longest until there are more than one reply could list without a bound.
std::vector<test::SavedMail> fromTheTables() {
  std::vector<test::SavedMail> mails;
  for (const MailCfg* row : cfgRows<MailCfg>())
    mails.push_back(server::mailOf(static_cast<uint32_t>(row->getId())).value());
  const test::SavedMail longest = *std::ranges::max_element(mails, {}, &test::SavedMail::ByteSizeLong);
  mails.resize(1000, longest);
  return mails;
}

/// Letters so long that far fewer than a box's count fill one reply.
std::vector<test::SavedMail> longLetters() {
  test::SavedMail letter;
  letter.set_title("Chronicle");
  letter.set_content(std::string(6000, 'a'));
  return std::vector<test::SavedMail>(40, letter);
}

class FullMailbox : public testing::TestWithParam<Filling> {
 protected:
  FullMailbox() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }
  ~FullMailbox() override { CfgMgr::destroy(); }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_P(FullMailbox, IsAlwaysListedAndEveryMailInItsTurnIsReadAndItsGiftsTaken) {
  const Filling& filling = GetParam();
  const std::vector<test::SavedMail> mails = filling.mails();
  server.createRole("mira");
  if (filling.saved) {
    server.edit("mira", [&mails](test::SavedPlayer& player) {
      for (const test::SavedMail& mail : mails) {
        test::SavedMail& saved = *player.add_mails() = mail;
        saved.set_id(player.last_mail() + 1);
        saved.set_status(mail::eMailStatus_Unread);
        saved.set_timestamp(1);
        player.set_last_mail(saved.id());
      }
    });
  } else {
    for (const test::SavedMail& mail : mails) server.sendMail("mira", mail);
  }
  bot.enterAs("mira");

  // The player opens what the box lists, as it lists more, till nothing is left to do.
  std::set<uint64_t> seen;
  for (bool busy = true; busy;) {
    ASSERT_EQ(bot.send(mail::MessageGetInBoxRequest()), 0u) << "after " << seen.size() << " mails";
    const auto box = bot.got<mail::MessageGetInBoxResponse>();
    ASSERT_LE(box.mailbox_size(), static_cast<int>(server::kKeptMails));
    busy = false;
    for (const mail::MailDetailInfo& letter : box.mailbox()) {
      seen.insert(letter.id());
      if (letter.status() == mail::eMailStatus_Unread) {
        mail::MessageReadMailRequest read;
        read.set_mailid(letter.id());
        ASSERT_EQ(bot.send(read), 0u);
        busy = true;
      }
      if (letter.attachment_size() > 0 && letter.status() != mail::eMailStatus_Drawed) {
        mail::MessageGotAttachmentRequest take;
        take.set_mailid(letter.id());
        ASSERT_EQ(bot.send(take), 0u);
        busy = true;
      }
    }
  }
  EXPECT_EQ(seen.size(), mails.size() + 1) << "each mail and the welcome";
  EXPECT_EQ(server.player("mira").waiting_mails_size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fillings, FullMailbox,
                         testing::Values(Filling{"TheTablesMails", fromTheTables, false},
                                         Filling{"LongLetters", longLetters, false},
                                         Filling{"AnOlderServersBox", fromTheTables, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
