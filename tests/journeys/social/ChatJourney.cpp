/*
 * Runs one real client beside bots on the same test server and follows chat lines both ways: from
 * the typed field to a bot's inbox, and from a bot or a server push to the rows drawn. Much of it
 * guards the rule that what a player writes is text, never mark-up, in rows, names, questions and
 * bulletins alike. A bot sees its messages only once it is polled, so a check that nothing arrived
 * must poll first. The end byte of a line tells its kind: 1 for plain talk, 2 for an invitation to
 * a team.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/RichMarkup.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/social/ChatInfo.h"
#include "Classes/model/rules/NameRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/widget/button/HomeBtn.h"
#include "Classes/view/common/widget/rich/RichLabel.h"
#include "Classes/view/common/widget/tab/TabMenu.h"
#include "Classes/view/entry/home/Bulletin.h"
#include "Classes/view/entry/home/HomeScene.h"
#include "Classes/view/entry/home/HomeUILayer.h"
#include "Classes/view/entry/role/MapWalkers.h"
#include "Classes/view/social/ChatFace.h"
#include "Classes/view/social/ChatPanel.h"
#include "Classes/view/social/RoleMenu.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "lumo/widget/TextField.h"
#include "role.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "utils.pb.h"

namespace velmora {
namespace {

using Chat = msg::role::MessageRoleChat;

/// A text without its blanks, which a line that wraps may leave at its end.
std::string inked(std::string text) {
  // Drops blanks everywhere, not only at the end: "a b " becomes "ab". A text compared with the
  // result must go through this too, or any blank in it makes the two differ.
  std::erase(text, ' ');
  return text;
}

/// What a rich label draws: the texts of its labels in order, and "{picture}" for anything else it shows; without
/// blanks.
std::string drawn(const engine::Node& label) {
  // Looks at direct children only. A label "look ", a sprite and a label "here" give
  // "look{picture}here", so mark-up that turned into a picture changes the text and fails a
  // comparison.
  std::string shown;
  for (const engine::Node* child : label.getChildren()) {
    const auto* text = dynamic_cast<const engine::Label*>(child);
    shown += text ? text->getString() : std::string("{picture}");
  }
  return inked(std::move(shown));
}

class ChatJourney : public testing::Test, protected test::Journey {
 protected:
  // Gives the first chat line in the inbox and ignores later ones, so it fits bots that are
  // expected to have heard one line or none. The partial parse accepts a message whose required
  // fields are not all set.
  static std::optional<Chat> lineOf(const test::Bot& bot) {
    for (const test::Bot::Frame& frame : bot.inbox) {
      Chat line;
      if (frame.id == eMessageRole_Chat_CS && line.ParsePartialFromString(frame.body)) return line;
    }
    return std::nullopt;
  }
  // Reads the field of the open channels. Whispers are typed into a field of their own,
  // input_private.
  std::string input() { return find<lumo::TextField>("input_normal")->getString(); }
  void tapTab(int index) { Stage::tap(find<TabMenu>("tabmenu")->getTab(index)); }
  /// What the chat's rows draw, the newest first.
  std::vector<std::string> drawnRows() {
    std::vector<std::string> rows;
    for (const lumo::Widget* row : findAll("label_text")) rows.push_back(drawn(*row));
    return rows;
  }
  // An empty string stands for a chat without rows, so that a wait can ask again and again before
  // the first line has come.
  std::string newestRow() {
    const std::vector<std::string> rows = drawnRows();
    return rows.empty() ? std::string() : rows.front();
  }
};

TEST_F(ChatJourney, ALineTypedWithAFaceReachesTheOtherPlayerAndHisAnswerOpensHisMenu) {
  server().createRole("bob", "Bob");
  enterAs();
  auto bob = std::make_unique<test::Bot>(server());
  const uint64_t bobId = bob->enterAs("bob");

  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat, 1));
  settle();
  Stage::tap(centreOf(*find("input_normal")));
  type("  <font size='60'>yo</font>  ");
  tap("btn_face");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ChatFaceCell>().empty(); }, 1));
  shot("chat/faces");
  Stage::tap(findEvery<ChatFaceCell>().at(2));
  settle();
  EXPECT_TRUE(findEvery<ChatFace>().empty()) << "a pick closes the picker";
  EXPECT_EQ(input(), "  <font size='60'>yo</font>  (wink)") << "the field names the face";
  // One erasing step removes all six characters of "(wink)", because the field treats a face as
  // one unit.
  eraseTyped(1);
  EXPECT_EQ(input(), "  <font size='60'>yo</font>  ") << "a face goes whole";

  tap("btn_face");
  settle();
  Stage::tap(findEvery<ChatFaceCell>().at(0));
  settle();
  tap("btn_send");
  EXPECT_EQ(input(), "");
  ASSERT_TRUE(waitFor("text_self_name", 2)) << "the server's echo is the player's own row";
  // The row's text is searched for tags the way the mark-up reader would. A size on any of them
  // would mean that the typed font tag had been taken as mark-up.
  std::vector<TagInfo> tags;
  Helper::searchTags(text("label_text"), &tags, nullptr);
  for (const TagInfo& tag : tags) EXPECT_EQ(tag.find("size"), nullptr) << "typed mark-up is only text";

  bob->poll();
  const auto heard = lineOf(*bob);
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->channel(), Chat::eChatChannel_World);
  EXPECT_EQ(heard->senderid(), player().getRoleID());
  EXPECT_EQ(heard->sendername(), player().getRoleName());
  // The blanks in front are trimmed, while the two before the face stay, as they are inside the
  // line. The face travels as a code and not as the name the field shows, and the byte 1 closes
  // the line.
  EXPECT_EQ(heard->content(), "<font size='60'>yo</font>  [emoji:1]\x01");

  Chat answer;
  answer.set_channel(Chat::eChatChannel_World);
  // Bob claims the player's own id and another name. The row must still carry the name Bob, and
  // the menu opened from it must hold Bob's real id.
  answer.set_senderid(player().getRoleID());
  answer.set_sendername("Not Bob");
  answer.set_content("Hello back!\x01");
  EXPECT_EQ(bob->send(answer), 0u);
  ASSERT_TRUE(waitForText("Hello back!", 2));
  EXPECT_EQ(text("text_role_name"), "Bob") << "the server names the sender";
  shot("chat/world");

  // His mark-up is only text, so no picture of his shows, from outside the tree or in it.
  answer.set_content(
      "<img src='../../../../etc/hostname'/><img src='/etc/hostname'/><img src='ui/star.png'/> look\x01");
  EXPECT_EQ(bob->send(answer), 0u);
  ASSERT_TRUE(waitForText("look", 2));
  // The search may find a widget inside the rich label, so the loop climbs the parents until it
  // meets the label. It ends on null if there is none, which the next check catches.
  lumo::Widget* line = findText("look");
  while (line && !dynamic_cast<RichLabel*>(line)) line = dynamic_cast<lumo::Widget*>(line->getParent());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(findEvery<engine::Sprite>(line).empty()) << dynamic_cast<RichLabel*>(line)->getText();

  tap("avatar_icon");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<RoleMenu>().empty(); }, 1));
  RoleMenu* menu = findEvery<RoleMenu>().front();
  EXPECT_EQ(text("text_role_name", menu), "Bob");
  EXPECT_TRUE(isShown(find("btn_add", menu)));
  EXPECT_FALSE(isShown(find("btn_del", menu)));
  shot("chat/player_menu");
  EXPECT_EQ(otherRoles().getSltRoleData().roleId, bobId);

  Stage::tap(find("btn_add", menu));
  EXPECT_TRUE(waitUntil([this] { return findEvery<RoleMenu>().empty(); }, 1)) << "a friend button closes the menu";
  // The poll sits inside the condition because the invitation may come some frames after the tap.
  ASSERT_TRUE(waitUntil(
      [&bob] {
        bob->poll();
        return std::ranges::any_of(bob->inboxIds(), [](uint16_t id) { return id == eMessageSocial_RecvInvitation_S; });
      },
      2));
  EXPECT_EQ(bob->got<msg::social::MessageRecvInvitationNotify>().invitation().rolename(), player().getRoleName());

  // The menu's chat button whispers to him.
  tap("avatar_icon");
  ASSERT_TRUE(waitUntil([this] { return !findEvery<RoleMenu>().empty(); }, 1));
  Stage::tap(find("btn_chat", findEvery<RoleMenu>().front()));
  EXPECT_TRUE(waitUntil([this] { return findEvery<RoleMenu>().empty(); }, 1));
  ASSERT_TRUE(waitFor("box_private", 1));
  EXPECT_EQ(text("private_name"), "Bob");
  EXPECT_EQ(otherRoles().getWhisperPlayer().roleId, bobId);
  // Leaves the whisper tab again, so that the menu opened next is seen over the world channel.
  tapTab(ChatPanel::kWorldTab);

  // From a list of requests the menu has no friend buttons.
  RoleMenu::Show(otherRoles().getSltRoleData(), false);
  wait(1);
  menu = findEvery<RoleMenu>().front();
  EXPECT_FALSE(isShown(find("box_2", menu)));
  // With box_2 hidden, box_1 takes two fifths of its parent: 200 wide in a parent of 500.
  EXPECT_FLOAT_EQ(find("box_1", menu)->getContentSize().width,
                  find("box_1", menu)->getParent()->getContentSize().width * 0.4f);
  shot("chat/player_menu_request");
  closeKeyboard();
}

TEST_F(ChatJourney, ChannelsRefuseWhatTheyCannotSend) {
  enterAs();
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat, 1));
  settle();

  EXPECT_TRUE(shows("text_empty")) << "a channel with no lines says so";
  EXPECT_EQ(text("text_empty"), Lang::get("view", "chat", "msg", "empty"));
  tap("btn_send");
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "input_null"), 0.5f));
  Stage::tap(centreOf(*find("input_normal")));
  type("*not a command");
  tap("btn_send");
  settle();
  // A star at the start marks a command. One that nobody knows stays in the field, so the player
  // can correct it.
  EXPECT_EQ(input(), "*not a command") << "an unknown command is neither sent nor cleared";
  EXPECT_FALSE(shows("text_self_name"));

  tapTab(ChatPanel::kGuildTab);
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "not_open"), 0.5f));
  // The guild tab refuses to open, so the input of the open channels has to stay.
  EXPECT_TRUE(isShown(find("box_normal")));

  tapTab(ChatPanel::kWhisperTab);
  EXPECT_TRUE(isShown(find("box_private")));
  EXPECT_EQ(text("text_empty"), Lang::get("view", "chat", "msg", "empty_whisper"));
  shot("chat/whisper");
  tap("private_name");
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "slt_player"), 0.5f)) << "the plate tells how to choose";
  wait(1.5f);
  Stage::tap(centreOf(*find("input_private")));
  // No player has been chosen in this test, so sending must stop at the same hint that the name
  // plate gives.
  type("psst");
  tap("btn_send");
  EXPECT_TRUE(waitForText(Lang::get("view", "chat", "msg", "slt_player"), 0.5f));
  closeKeyboard();
}

TEST_F(ChatJourney, HiddenSwitchesAndCommandsStayOnThisSide) {
  server().createRole("bob", "Bob");
  enterAs();
  auto bob = std::make_unique<test::Bot>(server());
  bob->enterAs("bob");
  open(PanelType::Chat);
  settle();
  // Types into the field as it stands, without clearing it first. A line that is not sent stays
  // there, so the tests erase it by its exact length before the next one: 18 for the switch with
  // the dot, 17 for each panel command and 10 for the hash line.
  const auto send = [this](std::string_view line) {
    Stage::tap(centreOf(*find("input_normal")));
    type(line);
    tap("btn_send");
    settle();
  };

  send(" *#*#755382->6#*#* ");
  // The blanks around the switch are trimmed before it is compared, and the text is kept whole,
  // marks included.
  EXPECT_EQ(gCheatCode, "*#*#755382->6#*#*");
  EXPECT_EQ(input(), "");
  send("*#*#755382->0#*#*.");
  EXPECT_EQ(gCheatCode, "*#*#755382->6#*#*") << "a switch text with more to it is no switch";
  EXPECT_EQ(input(), "*#*#755382->0#*#*.");
  eraseTyped(18);

  // Compared by count, as the command adds a panel and the second one has to bring the number back
  // to where it was.
  const size_t panels = ViewPanel::getPanels().size();
  send("*EDXZXZJPZUV ABBD");
  wait(1);
  EXPECT_GT(ViewPanel::getPanels().size(), panels) << "the ruler shows, whatever the letter case";
  eraseTyped(17);
  send("*llkljxonblx ebwm");
  settle();
  EXPECT_EQ(ViewPanel::getPanels().size(), panels);
  eraseTyped(17);

  send("#all hands");
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::role::eErrorcodeRole_ChannelInvalid), 1))
      << "a line beginning with a hash goes to the system channel, which players cannot speak in";
  EXPECT_FALSE(shows("text_self_name"));
  // Without this poll the inbox would be empty whatever the server had passed on, and the next
  // check would prove nothing.
  bob->poll();
  EXPECT_FALSE(lineOf(*bob).has_value()) << "nothing of it reached anyone";
  eraseTyped(10);

  send("*jvxcwwghex 10801");
  // The number after the command becomes the current guide step, and the end mark goes back to 0.
  EXPECT_EQ(NewbieMgr::getInstance()->getNewbieId(), 10801);
  EXPECT_EQ(NewbieMgr::getInstance()->getNewbieEnd(), 0);
  closeKeyboard();
}

TEST_F(ChatJourney, AWhisperReachesOnlyItsTargetAndFiftyLinesAreKept) {
  server().createRole("bob", "Bob");
  server().createRole("cleo", "Cleo");
  enterAs();
  auto bob = std::make_unique<test::Bot>(server());
  const uint64_t bobId = bob->enterAs("bob");
  auto cleo = std::make_unique<test::Bot>(server());
  cleo->enterAs("cleo");

  // A team screen names the player to whisper to and opens the whisper tab.
  otherRoles().setWhisperPlayer({bobId, "Bob"});
  open(PanelType::Chat, 2);
  settle();
  EXPECT_EQ(text("private_name"), "Bob");
  tap("private_name");
  EXPECT_TRUE(waitForText(formatText(Lang::get("view", "chat", "msg", "whisper_target"), "Bob"), 0.5f));
  Stage::tap(centreOf(*find("input_private")));
  type("meet at the well");
  tap("btn_send");
  ASSERT_TRUE(waitFor("text_self_name", 2));
  EXPECT_FALSE(shows("text_empty"));
  EXPECT_EQ(text("text_whisper_to"), "to Bob") << "the own whisper says whom it went to";
  EXPECT_TRUE(shows("text_whisper_to"));
  shot("chat/whisper_sent");
  bob->poll();
  // Cleo is polled as well, so that her empty result below means the whisper was not sent to her.
  cleo->poll();
  const auto whisper = lineOf(*bob);
  ASSERT_TRUE(whisper.has_value());
  EXPECT_EQ(whisper->channel(), Chat::eChatChannel_Whisper);
  EXPECT_EQ(whisper->receivername(), "Bob");
  EXPECT_FALSE(lineOf(*cleo).has_value());
  closeKeyboard();

  tapTab(ChatPanel::kWorldTab);
  // More lines than one player may say in a second, so the server brings them as if from many.
  Chat line;
  line.set_channel(Chat::eChatChannel_World);
  line.set_sendername("Cleo");
  line.set_level(1);
  // One line more than the chat keeps: when the 51st arrives, the first has to go, which leaves 50
  // rows with "51" on top.
  for (int i = 1; i <= 51; ++i) {
    line.set_senderid(1000 + i);
    line.set_content(std::to_string(i) + "\x01");
    server().push(line);
  }
  ASSERT_TRUE(waitForText("51", 3));
  settle();
  EXPECT_EQ(findAll("label_text").size(), 50u);
  EXPECT_EQ(text("label_text"), "51") << "the newest line is on top";
  EXPECT_FALSE(showsText("1\x01"));

  line.set_channel(Chat::eChatChannel_Whisper);
  line.set_receiverid(player().getRoleID());
  line.set_content("psst\x01");
  // Posted as raw bytes, since the line does not fill every field. It arrives while the world tab
  // is open, so it adds no row there and only marks the whisper tab.
  cleo->post(line.id(), line.SerializePartialAsString());
  settle();
  EXPECT_EQ(findAll("label_text").size(), 50u) << "a line of another channel only marks its tab";
  EXPECT_TRUE(chat().haveRedTips(ChatVO::ChannelType::Whisper));
  shot("chat/full");

  const auto hudTip = [this] { return find<HomeBtn>("btn_chat")->isTipsShown(); };
  // Opening the tab counts as reading it. The world's lines were read while they came in, so after
  // closing no mark may be left on the home screen's button either.
  tapTab(ChatPanel::kWhisperTab);
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Chat); }, 1));
  EXPECT_FALSE(chat().isHaveRedTips());
  EXPECT_FALSE(hudTip()) << "everything has been read";
  // The same whisper again, this time with the panel closed: now the mark must reach the button
  // outside the chat.
  cleo->post(line.id(), line.SerializePartialAsString());
  EXPECT_TRUE(waitUntil(hudTip, 1)) << "with the chat closed, every line marks its channel";
}

TEST_F(ChatJourney, AnInvitationAsksBeforeJoiningAndShowsTheRefusal) {
  enterAs();
  open(PanelType::Chat);
  settle();
  Chat invitation;
  invitation.set_channel(Chat::eChatChannel_World);
  invitation.set_senderid(77);
  // The name carries a font tag of its own, so the question asked on joining can show whether
  // names are taken as text.
  invitation.set_sendername("Dana<font size='60'>");
  invitation.set_heroid(10002);
  invitation.set_level(12);
  // The bracket in front holds the data for joining, the words after it are what the row shows,
  // and the byte 2 makes it an invitation with a join button.
  invitation.set_content("[30001,42]Three more for the jar!\x02");
  server().push(invitation);
  ASSERT_TRUE(waitFor("btn_join", 1));

  msg::utils::MessageUtilsBulletin notice;
  notice.set_priority(1);
  notice.set_cycletimes(1);
  notice.set_showinchat(true);
  notice.set_message("The tower opens at noon.");
  server().push(notice);
  ASSERT_TRUE(waitForText("The tower opens at noon.", 1)) << "a notice for the chat joins the world's lines";
  // Two rows are on show, one of each kind: the notice has its own box, and only the invitation
  // has the box with head, name and level.
  EXPECT_EQ(findAll("box_notice").size(), 1u);
  EXPECT_EQ(findAll("hox_info").size(), 1u) << "the notice shows no head, name or level";
  EXPECT_EQ(text("text_role_level"), "12");
  shot("chat/notice");

  tap("btn_join");
  ASSERT_TRUE(waitFor("btn_positive", 1));
  const std::string question = text("desc_text");
  // The name's "<" is put into a font run of its own, so the mark-up reader cannot join it with
  // the letters after it into a tag.
  EXPECT_NE(question.find("Dana</font><font color='#00ff00'><</font>"), std::string::npos)
      << "the sender's name is shown as it stands: " << question;
  settle();
  shot("chat/invitation");
  tap("btn_positive");
  // The invitation was pushed to the client without any bot forming a team, so the server has none
  // to join and refuses.
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::team::eErrorcodeTeam_JoinInvalidTeam), 1));
  EXPECT_TRUE(isOpen(PanelType::Chat)) << "a refused join leaves the chat as it was";
}

// Names and lines that are mark-up, the mark-up reader's own marks and separators, or entities: whatever another
// player writes shows as the letters he typed, in the chat's lines, its whispers and invitations, the question of
// joining his team, and the bulletin of his recruit, on the strip and in the chat.
TEST_F(ChatJourney, WhatAnotherPlayerWritesShowsAsHeTypedItOnEveryScreen) {
  // Names and lines are used in pairs by index, and the loop runs over the names, so both lists
  // need the same length.
  const std::string names[] = {"<abc d=''/>", "<font a=''/>", "A[br/]B", "<br/>&amp;", "a<!|!>b<"};
  const std::string lines[] = {"<img src='ui/star.png'/> look", "<font size='60' color='red'>big</font>",
                               "a<br/>b[br/]c<BR/>d", "x<!|!>y & z <", "&lt;b&gt; &amp; <hero id='1'/>"};
  constexpr uint32_t kRoyalSummons = 3;
  constexpr int kRecruitBulletin = 3;
  enterAs();
  const RoleCfg* jar = cfgRow<RoleCfg>(30001);
  ASSERT_NE(jar, nullptr);
  const std::string target = jar->getName();
  // An invitation's row starts with this label, which names the target. The 30001 in the
  // invitation below is the id of the same config row.
  const std::string invitationLabel = formatText(Lang::get("view", "teamwar", "label", "text_content"), target);
  open(PanelType::Chat);
  settle();
  // Reached through the home scene, which must therefore be the running one, as the cast is not
  // checked.
  Bulletin* strip = dynamic_cast<HomeScene*>(views().getRunningScene())->getUILayer()->getBulletin();
  ASSERT_NE(strip, nullptr);
  // Compares with what the strip draws, so the text handed in must already be without blanks.
  const auto stripShows = [this, strip](const std::string& text) {
    const auto rolling = findEvery<RichLabel>(strip);
    return std::ranges::any_of(rolling, [&text](const RichLabel* label) { return drawn(*label) == text; });
  };

  // Owns the bots until the test ends, so the earlier players stay in the game while later ones
  // speak.
  std::vector<std::unique_ptr<test::Bot>> others;
  for (size_t i = 0; i < std::size(names); ++i) {
    const std::string& name = names[i];
    const std::string& line = lines[i];
    SCOPED_TRACE(name + " says " + line);
    // A name that the rules refused could not belong to a player, and its case would say nothing
    // about the screens.
    ASSERT_EQ(rules::nameFault(name), rules::NameFault::None) << "a name that the rule lets through";
    const std::string account = "other" + std::to_string(i);
    server().createRole(account, name);
    server().edit(account, [](test::SavedPlayer& player) {
      (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Money)] = 1'000'000;
    });
    test::Bot& other = *others.emplace_back(std::make_unique<test::Bot>(server()));
    other.enterAs(account);

    Chat said;
    said.set_channel(Chat::eChatChannel_World);
    said.set_content(line + "\x01");
    ASSERT_EQ(other.send(said), 0u);
    // The letters drawn must be the letters typed, with no blanks on either side. A tag that was
    // obeyed would go missing from the row, and a picture would show up as "{picture}".
    ASSERT_TRUE(waitUntil([this, &line] { return newestRow() == inked(line); }, 2)) << newestRow();
    EXPECT_EQ(text("text_role_name"), name);

    Chat whisper = said;
    whisper.set_channel(Chat::eChatChannel_Whisper);
    whisper.set_receiverid(player().getRoleID());
    // Sent while the world tab is open, so it changes no row here. All the whispers are checked
    // together after the loop.
    ASSERT_EQ(other.send(whisper), 0u);

    Chat invitation = said;
    invitation.set_content("[30001,42]" + line + "\x02");
    ASSERT_EQ(other.send(invitation), 0u);
    // The bracket and the end byte must not show: the row is the label followed by the typed
    // words.
    ASSERT_TRUE(waitUntil([this, &line, &invitationLabel] { return newestRow() == inked(invitationLabel + line); }, 2))
        << newestRow();
    tap("btn_join");
    ASSERT_TRUE(waitFor("btn_negative", 1));
    EXPECT_EQ(drawn(*find("desc_text")),
              inked(formatText(Lang::get("view", "teamwar", "label", "join_team"), name,
                               formatText(Lang::get("view", "teamwar", "label", "join_team_target"), target))));
    settle();
    // Declined, so the player stays without a team and the next invitation meets the same state.
    tap("btn_negative");
    ASSERT_TRUE(waitUntil([this] { return findEvery<AlertView>().empty(); }, 1));

    // His summons goes on until it brings a hero of three stars, which everyone in the game is told of.
    const std::string bulletin = inked(formatText(cfgRow<BroadcastCfg>(kRecruitBulletin)->getText(), name));
    msg::role::MessageRoleGachaRequest draw;
    draw.set_gachaid(kRoyalSummons);
    draw.set_method(msg::role::MessageRoleGachaRequest::eMethod_Pay);
    bool told = false;
    // How many draws it takes is left to chance, so the loop ends at the first bulletin in this
    // bot's inbox and gives up after 300. The account's large balance above pays for them.
    for (int summons = 0; summons < 300 && !told; ++summons) {
      ASSERT_EQ(other.send(draw), 0u);
      const auto heard = other.inboxIds();
      told = std::ranges::find(heard, eMessageUtils_Bulletin_S) != heard.end();
    }
    ASSERT_TRUE(told);
    EXPECT_TRUE(waitUntil([this, &bulletin] { return newestRow() == bulletin; }, 2)) << newestRow();
    // Waits far longer than for the chat row, because the strip rolls its bulletins and this one
    // may have to wait its turn.
    EXPECT_TRUE(waitUntil([&] { return stripShows(bulletin); }, 30)) << "the strip shows it as the chat does";
  }
  shot("chat/as_typed");

  tapTab(ChatPanel::kWhisperTab);
  settle();
  std::vector<std::string> whispered = drawnRows();
  // The rows come newest first and the lines are in the order sent, so both lists are sorted
  // before comparing. Equal lists also prove that each whisper arrived exactly once and that no
  // world line or invitation slipped in.
  std::ranges::sort(whispered);
  std::vector<std::string> typed;
  for (const std::string& line : lines) typed.push_back(inked(line));
  std::ranges::sort(typed);
  EXPECT_EQ(whispered, typed);
}

}  // namespace
}  // namespace velmora
