/*
 * Plays the mail screens against a test server: from the town's button into the box, from a row
 * into the reader, and back out. Each test checks a step from two sides, what the widgets show and
 * what the server has stored or been asked, so a screen that looks right but sent the wrong
 * request still fails. The fixture's helpers wait for answers and settle before returning, and the
 * tests lean on that order when they read rows or counts straight afterwards. Tests that need an
 * unusual mailbox prepare it on the server before entering the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/MailInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/icon/ResIcon.h"
#include "Classes/view/mail/MailListCell.h"
#include "devkit/server/core/Mailbox.h"
#include "engine/text/Label.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/SlicedImage.h"
#include "mail.pb.h"
#include "tests/support/Journey.h"
#include "tests/support/TitlePlates.h"

namespace velmora {
namespace {

namespace mail = msg::mail;
using Property = PropertyTypeEnum;

// A row's background picture is how the tests tell an unread mail from a read one.
constexpr const char* kUnread = "comm1/bg_12.png";
constexpr const char* kRead = "comm1/bg_13.png";
/// The welcome letter's gifts: gold, coins and an adventurer's chest.
constexpr uint32_t kWelcomeCoins = 5000;
constexpr uint32_t kWelcomeChest = 1014;

/// The veteran's mailbox, from the town's mail button.
class MailJourney : public testing::Test, protected test::Journey {
 protected:
  // A failed ASSERT in this and the other void helpers ends the helper alone; the calling test
  // runs on, with the failure recorded.
  void openBox() {
    tap("btn_mail");
    ASSERT_TRUE(waitForPanel(PanelType::Mail));
    waitForAnswers();
    settle();
  }
  void closeBox() {
    tap("btn_close");
    settle();
    ASSERT_FALSE(isOpen(PanelType::Mail));
  }
  std::vector<MailListCell*> rows() { return findEvery<MailListCell>(); }
  // `index` counts the rows on show, not the server's mails. After a letter is sent to a fresh
  // veteran, row 0 is that letter while the server's mail 0 is still the welcome.
  void openRow(size_t index) {
    ASSERT_LT(index, rows().size());
    tap(rows()[index]);
    ASSERT_TRUE(waitForPanel(PanelType::MailDetail));
    waitForAnswers();
    settle();
  }
  // Serves as the root of searches, since names such as "label_title" occur both in the box's rows
  // and in the reader.
  const Node* reader() { return views().getPanel(PanelType::MailDetail); }
  void press(std::string_view path) {
    tap(path);
    waitForAnswers();
    settle();
  }

  std::string background(const MailListCell* row) { return find<lumo::SlicedImage>("img_bg", row)->getSource(); }
  uint32_t shownAttachment(const MailListCell* row) { return find<ResIcon>("icon_res", row)->getResData().object; }
  size_t iconsInReader() { return findEvery<ResIcon>(reader()).size(); }
  // `index` follows the order in which the server stores mails, where one that is sent later
  // stands after the welcome, whatever the rows show.
  mail::MailStatus savedStatus(size_t index) {
    return server().player(kVeteran).mails(static_cast<int>(index)).status();
  }

  /// A letter from a player, an hour after the clock's start so that it sorts above the welcome.
  test::SavedMail letter(const std::string& title, const std::vector<PrizeRes>& attachments,
                         mail::MailStatus status = mail::eMailStatus_Unread) {
    test::SavedMail letter;
    letter.set_type(mail::eMailType_User);
    letter.set_status(status);
    // Rows are sorted newest first by this time, which is in seconds. A test that wants the letter
    // lower down overwrites it.
    letter.set_timestamp(static_cast<uint64_t>(server().clock() + 3600));
    letter.set_sender(7);
    letter.set_sendername("Mira");
    letter.set_title(title);
    letter.set_content("See you at the <font color='#ffd86b'>fountain</font>.");
    // An empty list gives a plain letter, whose reader offers "Close" instead of "Collect".
    for (const PrizeRes& attachment : attachments) {
      msg::Resource& resource = *letter.add_attachment();
      // The cast carries the number over unchanged, so the two enums have to agree in their
      // values.
      resource.set_type(static_cast<msg::Resource::Type>(attachment.type));
      resource.set_object(attachment.object);
      resource.set_count(attachment.count);
    }
    return letter;
  }
};

TEST_F(MailJourney, TheWelcomeLetterIsReadAndItsGiftsCollectedOnce) {
  enterAs();
  waitForAnswers();
  settle();
  const auto* mailButton = dynamic_cast<const HomeBtn*>(find("btn_mail"));
  ASSERT_NE(mailButton, nullptr);
  EXPECT_TRUE(mailButton->isTipsShown()) << "the unread letter marks the town's button before the box is opened";
  openBox();
  shot("mail/box");
  EXPECT_EQ(server().countRequests(eMessageMail_GetInBox_C), 1);
  ASSERT_EQ(rows().size(), 1u);
  const MailListCell* row = rows()[0];
  EXPECT_EQ(text("label_title", row), "Welcome to Dawnhaven");
  EXPECT_EQ(text("label_sender", row), "Captain Hale");
  EXPECT_EQ(background(row), kUnread);
  EXPECT_FALSE(shows("text_tips"));
  EXPECT_EQ(shownAttachment(row), kWelcomeChest) << "the last of the three gifts";

  openRow(0);
  shot("mail/reader");
  EXPECT_EQ(server().countRequests(eMessageMail_ReadMail_C), 1);
  EXPECT_EQ(savedStatus(0), mail::eMailStatus_Readed);
  EXPECT_EQ(text("btn", reader()), "Collect");
  EXPECT_EQ(iconsInReader(), 3u);
  EXPECT_EQ(background(rows()[0]), kRead) << "the row below is redrawn in place";

  // Balances are noted before collecting and compared as differences, so the test doesn't depend
  // on what the veteran starts with.
  const uint32_t coins = server().balance(kVeteran, Property::GameCoin);
  const uint32_t chests = bag().getItemNum(kWelcomeChest);
  // Holds the answer back so that the second tap lands while the first request is still pending.
  // With an immediate answer the reader could be gone before that tap.
  server().delayNext(eMessageMail_GotAttachment_C, 1);
  // The point is taken before the first tap, so the second touch needs no lookup of a button that
  // may have changed by then.
  const Vec2 button = centreOf(*find("btn", reader()));
  tap("btn");
  Stage::tap(button);  // within the cool-down
  waitForAnswers();
  settle();
  shot("mail/collected");
  EXPECT_EQ(server().countRequests(eMessageMail_GotAttachment_C), 1);
  EXPECT_FALSE(isOpen(PanelType::MailDetail));
  // The server's balance and the client's own copy are both checked: either could miss the 5000
  // coins while the other has them.
  EXPECT_EQ(server().balance(kVeteran, Property::GameCoin), coins + kWelcomeCoins);
  EXPECT_EQ(player().getProperty(Property::GameCoin), coins + kWelcomeCoins);
  EXPECT_EQ(bag().getItemNum(kWelcomeChest), chests + 1);
  EXPECT_EQ(savedStatus(0), mail::eMailStatus_Drawed);

  openRow(0);
  EXPECT_EQ(text("btn", reader()), "Close");
  EXPECT_EQ(iconsInReader(), 3u) << "the gifts are still listed";
  press("btn");
  EXPECT_FALSE(isOpen(PanelType::MailDetail));
  // Still one request in total, so pressing "Close" on a collected mail asked for nothing.
  EXPECT_EQ(server().countRequests(eMessageMail_GotAttachment_C), 1);

  closeBox();
  EXPECT_FALSE(dynamic_cast<const HomeBtn*>(find("btn_mail"))->isTipsShown()) << "nothing is unread";
  openBox();
  EXPECT_EQ(server().countRequests(eMessageMail_GetInBox_C), 1) << "the held box is shown at once";
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(MailJourney, ANewMailComesOnTopAndARefusedCollectionCanBeTriedAgain) {
  enterAs();
  openBox();
  // Sent while the box is open, so the new row has to appear without the box being opened again.
  server().sendMail(kVeteran, letter("Three gifts", {{CommonResourceType::Property, 1, 100},
                                                     {CommonResourceType::Item, 1001, 5},
                                                     {CommonResourceType::Item, kWelcomeChest, 2}}));
  settle();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(text("label_title", rows()[0]), "Three gifts");
  EXPECT_EQ(shownAttachment(rows()[0]), kWelcomeChest);
  EXPECT_EQ(text("label_title", rows()[1]), "Welcome to Dawnhaven");

  openRow(0);
  const uint32_t chests = bag().getItemNum(kWelcomeChest);
  // Applies to the next collection alone, which lets the second press below succeed.
  server().refuseNext(eMessageMail_GotAttachment_C, mail::eErrorcodeMail_BagIsFull);
  tap("btn");
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(mail::eErrorcodeMail_BagIsFull), 2));
  EXPECT_TRUE(isOpen(PanelType::MailDetail));
  EXPECT_EQ(text("btn", reader()), "Collect");
  // The letter was sent second, so it is the server's mail 1 although it is row 0 on screen.
  EXPECT_EQ(savedStatus(1), mail::eMailStatus_Readed) << "read, and its gifts still there";

  // Lets the button's cool-down pass, since a press within it sends no second request.
  wait(1);
  press("btn");
  EXPECT_FALSE(isOpen(PanelType::MailDetail));
  // The letter carries two chests. A total of exactly two more shows that the refused attempt gave
  // none and the second gave them once.
  EXPECT_EQ(bag().getItemNum(kWelcomeChest), chests + 2);
  EXPECT_EQ(background(rows()[0]), kRead);
}

TEST_F(MailJourney, TheReaderKeepsToItsMailWhenANewOneArrivesAboveIt) {
  enterAs();
  openBox();
  openRow(0);
  // The id is noted before the new mail arrives, because the welcome's row changes from 0 to 1
  // while its id stays.
  const uint64_t welcome = server().player(kVeteran).mails(0).id();
  server().sendMail(kVeteran, letter("Three gifts", {{CommonResourceType::Item, kWelcomeChest, 2}}));
  settle();
  ASSERT_EQ(text("label_title", rows()[0]), "Three gifts") << "the welcome has moved down";

  const uint32_t chests = bag().getItemNum(kWelcomeChest);
  press("btn");
  // The request itself is examined: a reader that remembered a row instead of a mail would have
  // asked for the new letter's id here.
  const auto asked = server().requests<mail::MessageGotAttachmentRequest>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].mailid(), welcome);
  EXPECT_EQ(savedStatus(0), mail::eMailStatus_Drawed);
  EXPECT_EQ(savedStatus(1), mail::eMailStatus_Unread) << "the new mail is untouched";
  EXPECT_EQ(bag().getItemNum(kWelcomeChest), chests + 1);
}

TEST_F(MailJourney, ByTypeTheReaderOpensOnTheMailWhoseIdItIsGivenAndOnNothingElse) {
  enterAs();
  openBox();
  server().sendMail(kVeteran, letter("Three gifts", {{CommonResourceType::Item, kWelcomeChest, 2}}));
  settle();
  // Opens and closes the new letter so that a click on it has been recorded before the panel is
  // shown by type.
  openRow(0);
  tap(windowPoint(0.03f, 0.05f));
  settle();
  ASSERT_FALSE(isOpen(PanelType::MailDetail));

  // The click that the box recorded is no subject of its own.
  for (const Value& noMail : {Value(), Value("welcome"), Value("99999999999999999999999")}) {
    // The three cases are no value, text that isn't a number, and a number too large for 64 bits.
    // None may fall back to the letter clicked last.
    EXPECT_EQ(views().showPanel(PanelType::MailDetail, noMail), nullptr) << noMail.asString();
  }
  const uint64_t welcome = server().player(kVeteran).mails(0).id();
  // The id travels as decimal text. The welcome is in row 1 and wasn't the last one clicked, so
  // its title can come from the id alone.
  ASSERT_TRUE(views().showPanel(PanelType::MailDetail, Value(std::to_string(welcome))));
  settle();
  EXPECT_EQ(text("label_title", reader()), "Welcome to Dawnhaven");
}

TEST_F(MailJourney, ALongSubjectStaysOnTheReadersTitlePlate) {
  enterAs();
  const std::string subject = "Welcome back to Dawnhaven, the harbour town";
  server().sendMail(kVeteran, letter(subject, {}));
  openBox();
  ASSERT_EQ(text("label_title", rows()[0]), subject);
  openRow(0);
  shot("mail/long_subject");
  EXPECT_EQ(text("label_title", reader()), subject);
  const std::vector<test::PlateTitle> titles = test::titlesOnPlates(reader());
  ASSERT_EQ(titles.size(), 1u) << "the subject, on the reader's plate";
  EXPECT_EQ(test::titleOutsideItsPlate(titles[0]), "");
  // The check above reads the widget's text; this one reads the inner label's, so a subject
  // shortened there would fail.
  EXPECT_EQ(find<lumo::Label>("label_title", reader())->getInnerLabel()->getString(), subject) << "shown in full";
}

TEST_F(MailJourney, AnEmptyBoxShowsItsTipAndAPlainLetterOnlyCloses) {
  // The role has to exist before its mails can be cleared, and both come before entering so that
  // the game meets an empty box from the start.
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.clear_mails(); });
  enterAs();
  openBox();
  shot("mail/empty");
  EXPECT_TRUE(shows("text_tips"));
  EXPECT_FALSE(shows("mail_list"));
  // Counted relative to the requests so far, unlike a box that holds mail, which is shown again
  // without asking.
  const int asked = server().countRequests(eMessageMail_GetInBox_C);
  closeBox();
  openBox();
  EXPECT_EQ(server().countRequests(eMessageMail_GetInBox_C), asked + 1) << "an empty box is asked for again";

  // Stored as already read, which is why opening it below sends no read request.
  server().sendMail(kVeteran, letter("Thanks", {}, mail::eMailStatus_Readed));
  settle();
  EXPECT_FALSE(shows("text_tips"));
  ASSERT_EQ(rows().size(), 1u);
  const MailListCell* row = rows()[0];
  EXPECT_EQ(background(row), kRead);
  EXPECT_TRUE(shows("icon_mail"));
  EXPECT_FALSE(shows("icon_res"));

  // Press and release are separate here so that the row's scale can be read while the finger is
  // down; the release then completes the tap that opens the reader.
  Stage::press(centreOf(*row));
  EXPECT_FLOAT_EQ(row->getScale(), MailListCell::kPressedScale);
  release();
  EXPECT_FLOAT_EQ(row->getScale(), 1);
  ASSERT_TRUE(waitForPanel(PanelType::MailDetail));
  settle();
  shot("mail/letter");
  EXPECT_EQ(server().countRequests(eMessageMail_ReadMail_C), 0);
  EXPECT_EQ(text("btn", reader()), "Close");
  EXPECT_EQ(text("label_text_sender", reader()), "Mira");
  EXPECT_FALSE(shows("box_reward"));

  tap("label_title");
  settle();
  EXPECT_TRUE(isOpen(PanelType::MailDetail)) << "a touch inside keeps it";
  tap(windowPoint(0.03f, 0.05f));
  settle();
  EXPECT_FALSE(isOpen(PanelType::MailDetail)) << "a touch outside closes it";

  openRow(0);
  press("btn");
  EXPECT_FALSE(isOpen(PanelType::MailDetail));
  EXPECT_TRUE(isOpen(PanelType::Mail));
}

TEST_F(MailJourney, AMailThatWaitedForRoomComesAfterTheGiftsOfAnotherAreCollected) {
  server().createRole(kVeteran);
  // Older letters with gifts fill the box below the welcome, and the last of them waits for room.
  const auto older = [this](const std::string& title, int hours) {
    test::SavedMail mail = letter(title, {{CommonResourceType::Item, 1001, 1}});
    mail.set_timestamp(static_cast<uint64_t>(server().clock() - hours * 3600));
    return mail;
  };
  // Starts at 1 because the welcome already takes one place: with room for 50, say, 49 fillers
  // would make the box exactly full.
  for (size_t filler = 1; filler < server::kKeptMails; ++filler) server().sendMail(kVeteran, older("Old gift", 1));
  // One mail beyond the limit goes to the waiting list. At two hours old it also sorts below the
  // one-hour fillers.
  server().sendMail(kVeteran, older("Waited", 2));
  ASSERT_EQ(server().player(kVeteran).waiting_mails_size(), 1);
  enterAs();
  openBox();
  ASSERT_EQ(mailbox().getMailList().size(), server::kKeptMails);
  ASSERT_EQ(text("label_title", rows()[0]), "Welcome to Dawnhaven");

  openRow(0);
  const uint32_t chests = bag().getItemNum(kWelcomeChest);
  press("btn");
  shot("mail/waited");
  EXPECT_FALSE(isOpen(PanelType::MailDetail));
  EXPECT_EQ(bag().getItemNum(kWelcomeChest), chests + 1) << "the welcome's own gifts";
  EXPECT_EQ(server().player(kVeteran).waiting_mails_size(), 0);
  const auto& held = mailbox().getMailList();
  // The size is unchanged because one mail left and one came in; the two searches below tell
  // which.
  EXPECT_EQ(held.size(), server::kKeptMails);
  EXPECT_TRUE(std::ranges::any_of(held, [](const MailVO* mail) { return mail->getTitle() == "Waited"; }));
  EXPECT_TRUE(std::ranges::none_of(held, [](const MailVO* mail) { return mail->getTitle() == "Welcome to Dawnhaven"; }))
      << "collected, it made room";
  // The fillers are newer than "Waited", so one of them takes the top row once the welcome is
  // gone.
  EXPECT_EQ(text("label_title", rows()[0]), "Old gift") << "the list is drawn again";
}

TEST_F(MailJourney, AnInBoxLostToACutComesOnceTheConnectionIsBack) {
  enterAs();
  waitForAnswers();
  settle();
  // The long delay keeps the answer pending when the connection is dropped half a second later, so
  // the box's first request goes unanswered.
  server().delayNext(eMessageMail_GetInBox_C, 20);
  tap("btn_mail");
  ASSERT_TRUE(waitForPanel(PanelType::Mail));
  wait(0.5f);
  // Noted before the cut, so that a higher count means the game has entered again on a new
  // connection.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  EXPECT_TRUE(waitUntil([this] { return rows().size() == 1; }, 10)) << "the welcome letter comes: " << describe();
  EXPECT_FALSE(shows("text_tips"));
}

}  // namespace
}  // namespace velmora
