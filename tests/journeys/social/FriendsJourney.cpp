/*
 * Plays the friends panel and its add popup by taps and typed text, while a bot acts as a second
 * player, Bob, on the same test server. The fixture has both players in the game before a test
 * body runs. Bob's requests reach the server over his own session, and what they cause is then
 * looked for in the player's widgets, in the friends() model and in the server's balances and
 * request counts. In the other direction, bob->poll() must come before got() reads what the server
 * has told him.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/base/Lang.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/FriendsInfo.h"
#include "Classes/view/common/widget/button/ArtFontBtn.h"
#include "Classes/view/common/widget/tab/TabMenuGroup.h"
#include "Classes/view/social/RoleMenu.h"
#include "Classes/view/social/friends/FriendsAdd.h"
#include "Classes/view/social/friends/FriendsCell.h"
#include "lumo/widget/TextField.h"
#include "social.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

namespace social = msg::social;

// The balance is compared to the exact sum after a gift is drawn, so a change of that option needs
// the same change here.
constexpr uint32_t kGiftSize = 2;  // the game option "sendphysicalnum"

// Sets the role id and nothing else. Other fields stay unset, which answerAsBob tolerates because
// it serialises partially, without the check for required fields.
template <class Request>
Request withRole(uint64_t roleId) {
  Request request;
  request.set_roleid(roleId);
  return request;
}

class FriendsJourney : public testing::Test, protected test::Journey {
 protected:
  // Bob's role has to exist before the bot can enter with it, and the player's own id is read once
  // enterAs has brought his role in.
  FriendsJourney() {
    server().createRole("bob", "Bob");
    enterAs();
    self = player().getRoleID();
    bob = std::make_unique<test::Bot>(server());
    bobId = bob->enterAs("bob");
  }

  /// From the town's button, as a player opens it.
  void openFriends() {
    tap("btn_friend");
    // A failed ASSERT leaves this helper, not the test that called it; the caller's next lookups
    // then fail in their turn.
    ASSERT_TRUE(waitForPanel(PanelType::Friends));
    waitForAnswers();
  }
  // Tabs count from 0: the friend list, the gifts, the requests. Waits for the answers, so a test
  // that needs the list still unanswered must tap the button itself.
  void openTab(int tab) {
    tap(find<TabMenuGroup>("menu_group")->getButton(tab));
    waitForAnswers();
  }
  /// Taps a widget of the only row shown.
  template <class Cell>
  void tapInRow(std::string_view id) {
    // The id is looked up beneath the row because it need not be unique on screen: "btn_add" names
    // both the friends panel's button and the one in a popup row.
    const auto rows = findEvery<Cell>();
    ASSERT_EQ(rows.size(), 1u) << describe();
    tap(find(id, rows.front()));
    waitForAnswers();
  }
  /// Lets the other player hear what has happened.
  void answerAsBob(const google::protobuf::Message& request, uint16_t id) {
    // Zero is the code of a request that went through; any other result would leave the player's
    // side with nothing to show.
    ASSERT_EQ(bob->send(id, request.SerializePartialAsString()), 0u);
    waitForAnswers();
    settle();
  }
  // Read from the server's books, so a number that changed only on the player's screen would not
  // pass.
  uint32_t strength() { return server().balance(kVeteran, PropertyTypeEnum::Strength); }

  uint64_t self = 0;
  // Held by pointer so that a test can end his session with reset(). As a member of the derived
  // class it is destroyed before the Journey base whose server() it was made with.
  std::unique_ptr<test::Bot> bob;
  uint64_t bobId = 0;
};

// One continuous story in which the parts lean on each other: without the friendship made in the
// first half there is no row to give to, draw from or lose later.
TEST_F(FriendsJourney, OneFindsAndAddsTheOtherTheyTradeStrengthAndOnePartsFromTheOther) {
  openFriends();
  EXPECT_FALSE(shows("grid_view")) << "nobody yet";
  EXPECT_EQ(text("text_friends_num"), "0/" + std::to_string(FriendsInfo::getFriendsLimit()));
  shot("friends/empty");

  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  // The fixture creates no other role than Bob's; the test that adds a second one expects two rows
  // here.
  EXPECT_EQ(findEvery<FriendsAddCell>().size(), 1u) << "Bob is recommended";
  shot("friends/recommended");

  tap(static_cast<const engine::Node*>(find<lumo::TextField>("label_input")));
  // An ordinary space at both ends and an ideographic one (U+3000) inside: with the three left
  // out, "Bob" remains, which the search must find.
  type(" Bo\u3000b ");
  closeKeyboard();
  tap("btn_search");
  waitForAnswers();
  EXPECT_EQ(text("text_type_tips"), "Search result");
  ASSERT_EQ(friends().getSearchList().size(), 1u) << "the spaces are left out of the name sent";
  EXPECT_EQ(friends().getSearchList().front()->getRoleID(), bobId);
  tapInRow<FriendsAddCell>("btn_add");
  EXPECT_TRUE(waitForText("Request sent."));
  EXPECT_TRUE(shows("box_friend_1")) << "the found player keeps his row and its button";
  shot("friends/found");

  bob->poll();
  ASSERT_EQ(bob->got<social::MessageRecvInvitationNotify>().invitation().roleid(), self);
  auto agree = withRole<social::MessageConfirmInvitationRequest>(self);
  // The role id says whose invitation is meant, the result what Bob decides about it.
  agree.set_result(social::MessageConfirmInvitationRequest::eResult_Agree);
  answerAsBob(agree, eMessageSocial_ConfirmInvitation_C);
  // The popup lies over the friend list, so it is closed before the list's rows are counted and
  // tapped.
  tap("btn_close");
  settle();
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u) << "the new friend is listed at once";
  EXPECT_TRUE(showsText("Bob"));
  EXPECT_TRUE(shows("text_online"));
  EXPECT_EQ(text("text_friends_num"), "1/" + std::to_string(FriendsInfo::getFriendsLimit()));
  tapInRow<FriendsCell>("avatar_icon");
  EXPECT_EQ(otherRoles().getSltRoleData().roleId, bobId) << "the head picks the player for the player menu";
  EXPECT_EQ(otherRoles().getSltRoleData().roleName, "Bob");
  settle();
  EXPECT_TRUE(shows("btn_del")) << "the player menu offers to part with a friend";
  shot("friends/player_menu");
  Stage::tap(Vec2{20, 20});  // beside the menu, which closes it
  settle();

  // Bob gives strength; the gifts tab lights up, and drawing pays.
  answerAsBob(withRole<social::MessageGiftStrengthRequest>(self), eMessageSocial_Gift_C);
  // The dots count from 1 and the tabs from 0, so "red_2" belongs to tab 1 and "red_3" to tab 2.
  EXPECT_TRUE(shows("red_2"));
  openTab(1);
  EXPECT_FALSE(shows("red_2"));
  // Taken after Bob has given and before the gift is drawn, so the difference is the drawing's
  // alone.
  const uint32_t before = strength();
  tapInRow<FriendsCell>("btn_get");
  EXPECT_EQ(strength(), before + kGiftSize);
  EXPECT_TRUE(shows("box_get_2")) << "drawn";
  EXPECT_FALSE(shows("btn_get"));
  EXPECT_EQ(text("text_get_num"), "1/10");
  wait(2.5f);
  shot("friends/gifts");

  // And the player gives back.
  openTab(0);
  tapInRow<FriendsCell>("btn_gift");
  EXPECT_TRUE(shows("box_gift_2"));
  EXPECT_EQ(text("text_gift_num"), "1/10");
  bob->poll();
  EXPECT_EQ(bob->got<social::MessageRecvGiftStrengthNotify>().roleid(), self);
  shot("friends/list");

  // The parting comes from Bob's side: the open list must empty itself without a tap by the
  // player.
  answerAsBob(withRole<social::MessageRemoveFriendRequest>(self), eMessageSocial_RemoveFriend_C);
  EXPECT_TRUE(findEvery<FriendsCell>().empty());
  EXPECT_FALSE(shows("grid_view"));
}

TEST_F(FriendsJourney, ARequestIsSeenAcceptedAndTheAutomaticGiftStopsWhenNobodyIsLeft) {
  openFriends();
  answerAsBob(withRole<social::MessageSendFriendInvitation>(self), eMessageSocial_SendInvitation_CS);
  EXPECT_TRUE(shows("red_3"));
  shot("friends/news");
  openTab(2);
  EXPECT_FALSE(shows("red_3"));
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u);
  shot("friends/requests");
  tapInRow<FriendsCell>("btn_agree");
  EXPECT_TRUE(waitForText("You are friends now."));
  EXPECT_TRUE(findEvery<FriendsCell>().empty());
  bob->poll();
  EXPECT_EQ(bob->got<social::MessageNewFriendNotify>().newfriend().role().roleid(), self);

  openTab(0);
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u) << "pulled again after the acceptance";
  // Gives to the friends who have had nothing today. With one friend the first tap counts 1/10,
  // and the second finds nobody left and says so.
  tap("btn_auto_gift");
  waitForAnswers();
  EXPECT_TRUE(shows("box_gift_2"));
  EXPECT_EQ(text("text_gift_num"), "1/10");
  wait(2.5f);
  tap("btn_auto_gift");
  EXPECT_TRUE(waitForText("Every friend has had a gift today."));

  // 86'400 seconds are one day (24 x 60 x 60), so the gift given above becomes yesterday's. The
  // tab is not reopened; the row on screen has to change by itself.
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(engine::Clock::nowSeconds() + 86'400)));
  EXPECT_TRUE(waitFor("btn_gift")) << "a new day: the row offers a gift again, in place";
  tapInRow<FriendsCell>("btn_gift");
  EXPECT_TRUE(shows("box_gift_2"));
}

TEST_F(FriendsJourney, ADayChangeWhileTheFriendListIsAskedForDrawsNoRowOfAnotherTab) {
  openFriends();
  answerAsBob(withRole<social::MessageSendFriendInvitation>(self), eMessageSocial_SendInvitation_CS);
  openTab(2);
  ASSERT_EQ(findEvery<FriendsCell>().size(), 1u);

  // The answer is held back 5 seconds and the check comes after 1, so the day changes while the
  // list is still on its way. The button is tapped directly because openTab would wait the delay
  // out.
  server().delayNext(eMessageSocial_GetRelation_C, 5);
  tap(find<TabMenuGroup>("menu_group")->getButton(0));
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(engine::Clock::nowSeconds() + 86'400)));
  wait(1);
  EXPECT_FALSE(shows("grid_view")) << "no friend, so no row, though the grid last held one request";
  waitForAnswers();
  EXPECT_FALSE(shows("grid_view"));
}

TEST_F(FriendsJourney, TheAddPopupKeepsItsListSearchesOnlyANameAndDropsAPlayerAlreadyAsked) {
  openFriends();
  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  tap("btn_close");
  settle();
  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  // The popup was opened twice and the server asked once, so the second opening showed the list
  // already held.
  EXPECT_EQ(server().countRequests(eMessageSocial_GetRecommendList_C), 1) << "a list fresher than 30 s is kept";
  EXPECT_EQ(findEvery<FriendsAddCell>().size(), 1u);
  EXPECT_FALSE(shows("text_no_suggestion"));

  // An invitation the server already holds: the player leaves the list all the same.
  server().refuseNext(eMessageSocial_SendInvitation_CS, social::eErrorcodeSocial_AlreadyApply);
  tapInRow<FriendsAddCell>("btn_add");
  EXPECT_TRUE(waitForText("You have invited that player already."));
  EXPECT_TRUE(findEvery<FriendsAddCell>().empty());
  EXPECT_TRUE(friends().getRecommendList().empty());
  EXPECT_TRUE(shows("text_no_suggestion")) << "the emptied list says that nobody more is suggested";
  EXPECT_EQ(text("text_no_suggestion"), Lang::get("view", "friends", "tips", "recommend_none"));
  shot("friends/add_none_left");

  // The name search goes out as this request; the count before the blank search is what the count
  // after it must equal.
  const int queries = server().countRequests(eMessageRole_QueryRoleStatus_C);
  tap(static_cast<const engine::Node*>(find<lumo::TextField>("label_input")));
  type(" \u3000 ");
  closeKeyboard();
  tap("btn_search");
  EXPECT_TRUE(waitForText("Type a name to search for."));
  EXPECT_EQ(text("text_type_tips"), "Search result");
  EXPECT_FALSE(shows("text_no_suggestion")) << "the word was about the suggestions";
  EXPECT_EQ(server().countRequests(eMessageRole_QueryRoleStatus_C), queries) << "nothing is sent";
}

// Found by his own name, a player is offered nothing to do to himself: no friend's button in the row, and his menu
// shows his details alone, wherever it is opened from.
TEST_F(FriendsJourney, OnesOwnRoleFoundByNameOffersItsDetailsAlone) {
  // The search hides the friend's buttons in the row itself, while the menu is tried twice: from
  // the avatar, and with the flag that asks for the friend's buttons.
  openFriends();
  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  tap(static_cast<const engine::Node*>(find<lumo::TextField>("label_input")));
  type(player().getRoleName());
  closeKeyboard();
  tap("btn_search");
  waitForAnswers();
  ASSERT_EQ(friends().getSearchList().size(), 1u);
  ASSERT_EQ(friends().getSearchList().front()->getRoleID(), self);
  EXPECT_FALSE(shows("box_friend_1"));
  EXPECT_FALSE(shows("box_friend_2"));

  tapInRow<FriendsAddCell>("avatar_icon");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<RoleMenu>().empty(); }, 1));
  EXPECT_EQ(otherRoles().getSltRoleData().roleId, self);
  shot("friends/own_menu");
  // Kept to tell the two menus apart below, since Show opens a second one beside it and does not
  // replace it.
  const RoleMenu* fromSearch = findEvery<RoleMenu>().front();
  // The chat's list opens it with the friend's buttons.
  RoleMenu::Show(otherRoles().getSltRoleData(), true);
  settle();
  const auto menus = findEvery<RoleMenu>();
  ASSERT_EQ(menus.size(), 2u);
  for (const RoleMenu* menu : menus) {
    const bool friendRow = menu != fromSearch;
    EXPECT_TRUE(isShown(find("btn_info", menu))) << friendRow;
    EXPECT_FALSE(isShown(find("btn_chat", menu))) << friendRow;
    EXPECT_FALSE(isShown(find("btn_add", menu))) << friendRow;
    EXPECT_FALSE(isShown(find("btn_del", menu))) << friendRow;
  }
}

TEST_F(FriendsJourney, APlayerWhoHasLeftWasSeenSoLongAgoWithOneSpaceBetweenTheWords) {
  // He must be gone before the popup asks for its list, which then tells of him as offline.
  bob.reset();  // Bob leaves the game
  wait(1);
  openFriends();
  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  settle();
  const auto rows = findEvery<FriendsAddCell>();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(shows("hbox_offline")) << describe();
  EXPECT_EQ(text("text_offline_time", rows.front()), "1min ") << "its unit ends in a space, as countdowns need";
  // The right edge of the time, its width taken to world space, must meet the left edge of "ago".
  // A gap between the two widgets would add to the space that the text already ends in.
  const lumo::Widget* time = find("text_offline_time", rows.front());
  const lumo::Widget* ago = findText("ago", rows.front());
  ASSERT_TRUE(time && ago);
  // The unit's own space is the only one before "ago".
  EXPECT_FLOAT_EQ(ago->convertToWorldSpace(Vec2{0, 0}).x,
                  time->convertToWorldSpace(Vec2{time->getContentSize().width, 0}).x);
  shot("friends/offline");
}

TEST_F(FriendsJourney, AnInvitationRefusedForAnotherReasonLeavesTheNextOneItsOwnRow) {
  server().createRole("cy", "Cy");
  openFriends();
  tap("btn_add");
  ASSERT_TRUE(waitForPanel(PanelType::FriendsAdd));
  waitForAnswers();
  settle();
  ASSERT_EQ(findEvery<FriendsAddCell>().size(), 2u);
  // Both ids are noted while the list is whole; afterwards the one left over tells which player
  // was dropped.
  const uint64_t first = friends().getRecommendList().at(0)->getRoleID();
  const uint64_t second = friends().getRecommendList().at(1)->getRoleID();

  // Refuses one request only, so the first row's invitation fails and the second row's goes
  // through.
  server().refuseNext(eMessageSocial_SendInvitation_CS, social::eErrorcodeSocial_InviteBusy);
  tap(find("btn_add", findEvery<FriendsAddCell>().at(0)));
  waitForAnswers();
  settle();
  ASSERT_EQ(friends().getRecommendList().size(), 2u) << "a refused player stays on offer";

  tap(find("btn_add", findEvery<FriendsAddCell>().at(1)));
  waitForAnswers();
  settle();
  ASSERT_EQ(friends().getRecommendList().size(), 1u);
  EXPECT_EQ(friends().getRecommendList().front()->getRoleID(), first)
      << "the player invited leaves, not the refused one";
  // With equal ids the check above would hold whichever of the two had left.
  EXPECT_NE(first, second);
}

TEST_F(FriendsJourney, ARequestListLostToACutComesOnceTheConnectionIsBack) {
  openFriends();
  answerAsBob(withRole<social::MessageSendFriendInvitation>(self), eMessageSocial_SendInvitation_CS);
  // Twenty seconds keep the answer outstanding while the connection is cut half a second after the
  // tap, so the list can only come from asking again.
  server().delayNext(eMessageSocial_GetInvitation_C, 20);
  tap(find<TabMenuGroup>("menu_group")->getButton(2));
  wait(0.5f);
  // The count before the cut; a higher one shows that the game has entered anew.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  EXPECT_TRUE(waitUntil([this] { return findEvery<FriendsCell>().size() == 1; }, 10)) << describe();
}

}  // namespace
}  // namespace velmora
