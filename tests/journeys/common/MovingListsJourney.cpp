// Lists whose rows move when a row's button is tapped: the second touch of a quick double tap on a button lands on the
// row that has just come under the finger, and must do nothing there.
#include <gtest/gtest.h>

#include "Classes/app/PanelType.h"
#include "Classes/model/dataInfo/daily/TaskInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/mail/MailListCell.h"
#include "Classes/view/social/friends/FriendsCell.h"
#include "devkit/server/core/Numbering.h"
#include "mail.pb.h"
#include "social.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Property = PropertyTypeEnum;

/// Two daily quests that one deed each completes: a recruiting draw and a coin exchange.
constexpr uint32_t kRecruitGoal = 6;
constexpr uint32_t kExchangeGoal = 11;

class MovingListsJourney : public testing::Test, protected test::Journey {
 protected:
  /// Two touches at the button's centre, as quick as a player's double tap.
  void doubleTap(const engine::Node* button) {
    ASSERT_TRUE(button && isShown(button)) << describe();
    const engine::Vec2 at = centreOf(*button);
    Stage::tap(at);
    wait(0.15f);
    Stage::tap(at);
    waitForAnswers();
    settle();
  }

  /// The first row of the quests panel's list that offers its reward, and that button.
  lumo::Widget* firstClaim() {
    lumo::Widget* first = nullptr;
    for (TaskItem* row : findEvery<TaskItem>()) {
      lumo::Widget* claim = find("btn_get", row);
      if (!claim || !isShown(claim)) continue;
      if (!first || centreOf(*claim).y > centreOf(*first).y) first = claim;
    }
    return first;
  }

  size_t handedInToday() {
    size_t count = 0;
    const test::SavedPlayer saved = server().player(kVeteran);
    for (const auto& [key, times] : saved.daily()) {
      if (key >> 32 == server::kQuestsHandedIn && times > 0) ++count;
    }
    return count;
  }
};

TEST_F(MovingListsJourney, ADoubleTapOnARowsButtonActsOnThatRowAlone) {
  server().createRole(kVeteran);
  server().createRole("bob", "Bob");
  server().createRole("cid", "Cid");
  const int today = server().player(kVeteran).day();
  server().edit(kVeteran, [&](test::SavedPlayer& saved) {
    saved.set_day(today);
    for (const uint32_t goal : {kRecruitGoal, kExchangeGoal})
      (*saved.mutable_daily())[server::dailyKey(server::kQuestGoals, goal)] = 1;
  });
  enterAs();

  // The achievements: the claimed one gives way, and the next complete one rises under the finger.
  open(PanelType::Task);
  waitForAnswers();
  settle();
  const size_t achieved = server().player(kVeteran).quests().achieved().size();
  const uint32_t coins = server().balance(kVeteran, Property::GameCoin);
  ASSERT_TRUE(firstClaim()) << describe();
  doubleTap(firstClaim());
  EXPECT_EQ(server().player(kVeteran).quests().achieved().size(), achieved + 1);
  EXPECT_TRUE(firstClaim()) << "the next achievement still waits for its own tap";
  const uint32_t gained = server().balance(kVeteran, Property::GameCoin) - coins;

  // The day's quests: the claimed one sinks to the handed-in rows at the foot, and the next complete one rises.
  tapText("Daily");
  settle();
  ASSERT_TRUE(firstClaim()) << describe();
  doubleTap(firstClaim());
  EXPECT_EQ(handedInToday(), 1u);
  EXPECT_TRUE(firstClaim()) << "the other complete quest still waits";
  // A tap of its own, once the double tap is over, claims the row that came up.
  wait(0.5f);
  tap(firstClaim());
  waitForAnswers();
  settle();
  EXPECT_EQ(handedInToday(), 2u) << "a later tap on the moved row is the player's own";
  tap("btn_back");
  settle();
  EXPECT_GT(gained, 0u);

  // The friend requests: the accepted one leaves the list, and the next request comes under the finger.
  test::Bot bob(server());
  test::Bot cid(server());
  for (test::Bot* asker : {&bob, &cid}) {
    asker->enterAs(asker == &bob ? "bob" : "cid");
    msg::social::MessageSendFriendInvitation invitation;
    invitation.set_roleid(player().getRoleID());
    ASSERT_EQ(asker->send(eMessageSocial_SendInvitation_CS, invitation.SerializePartialAsString()), 0u);
  }
  waitForAnswers();
  tap("btn_friend");
  ASSERT_TRUE(waitForPanel(PanelType::Friends));
  waitForAnswers();
  tap(find<TabMenuGroup>("menu_group")->getButton(2));
  waitForAnswers();
  settle();
  ASSERT_EQ(findEvery<FriendsCell>().size(), 2u) << describe();
  lumo::Widget* agree = nullptr;
  for (FriendsCell* row : findEvery<FriendsCell>()) {
    lumo::Widget* button = find("btn_agree", row);
    if (!agree || centreOf(*button).y > centreOf(*agree).y) agree = button;
  }
  const int answers = server().countRequests(eMessageSocial_ConfirmInvitation_C);
  doubleTap(agree);
  EXPECT_EQ(server().countRequests(eMessageSocial_ConfirmInvitation_C), answers + 1) << "one request answered";
  EXPECT_EQ(friends().getInvitationList().size(), 1u) << "the other still asks";
  EXPECT_EQ(findEvery<FriendsCell>().size(), 1u);
  shot("friends/double_tapped");
  tap("btn_back");
  settle();

  // The mails: the reader's Collect closes it over the list, where the next mail has come up.
  test::SavedMail letter;
  letter.set_type(msg::mail::eMailType_User);
  letter.set_status(msg::mail::eMailStatus_Unread);
  letter.set_timestamp(static_cast<uint64_t>(server().clock() + 3600));
  letter.set_sender(7);
  letter.set_sendername("Mira");
  letter.set_title("A purse");
  letter.set_content("For the road.");
  msg::Resource& gold = *letter.add_attachment();
  gold.set_type(static_cast<msg::Resource::Type>(CommonResourceType::Property));
  gold.set_object(static_cast<uint32_t>(Property::GameCoin));
  gold.set_count(100);
  server().sendMail(kVeteran, letter);
  tap("btn_mail");
  ASSERT_TRUE(waitForPanel(PanelType::Mail));
  waitForAnswers();
  settle();
  const auto unread = [this] {
    int count = 0;
    const test::SavedPlayer saved = server().player(kVeteran);
    for (const auto& mail : saved.mails()) count += mail.status() == msg::mail::eMailStatus_Unread;
    return count;
  };
  const int before = unread();
  ASSERT_GE(before, 2) << "the purse and the welcome";
  tap(findEvery<MailListCell>().front());
  ASSERT_TRUE(waitForPanel(PanelType::MailDetail));
  waitForAnswers();
  settle();
  doubleTap(find("btn", views().getPanel(PanelType::MailDetail)));
  EXPECT_FALSE(isOpen(PanelType::MailDetail)) << "no other mail opened";
  EXPECT_EQ(unread(), before - 1);
}

}  // namespace
}  // namespace velmora
