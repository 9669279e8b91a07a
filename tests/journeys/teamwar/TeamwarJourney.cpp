/*
 * Plays the team battle by touches on one real client, while bots on the same server act as the
 * other players. A typical test opens the list of targets, founds or joins a team, changes seats
 * or heroes or fights, and then compares what the page shows, what the teamwar model holds and
 * what the server and the bots received. Answers can be delayed or refused and the connection
 * dropped, to see that the screens recover. Such a fault has to be armed before the touch that
 * sends the request, and pages must settle before the next touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/modes/teamwar/TeamwarExchangePanel.h"
#include "Classes/view/modes/teamwar/TeamwarFightInvitePanel.h"
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"
#include "Classes/view/modes/teamwar/TeamwarFormationPanel.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
#include "battle.pb.h"
#include "role.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

using Chat = msg::role::MessageRoleChat;

/// The targets of the team battles, in the order of the list.
constexpr uint32_t kClayJar = 20004;
// The second card of the list founds a team for this target and the first for kClayJar. The chat
// lines in the tests spell the same numbers out, as in "[30004,...]", so they must change
// together.
constexpr uint32_t kBronzeJar = 30004;

// The page in view is told by its cells: TeamwarSelectCell means the list of targets,
// TeamwarMainCell the places of a team. The model is shared by both, so tests wait on it when a
// bot causes the change and on the page when a touch does.
class TeamwarJourney : public testing::Test, protected test::Journey {
 protected:
  /// The town's way into the team battle: the adventures, then the team battle's card.
  void openFromTown() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    settle();
    // The team battle's card, "Gem pouches" to win, lies further along.
    for (int page = 0; page < 4 && !showsText("Gem pouches"); ++page) {
      // Turns at most four pages, and stops as soon as the card's text shows.
      tap("btn_arrow_right");
      settle();
    }
    tapText("Gem pouches");
    ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
    settle();
  }
  // Goes straight to the panel and asserts nothing, so it also serves the case where the team's
  // state is refused and the frame stays empty. Callers follow it with onListPage or onTeamPage to
  // say which page they expect.
  void openTeamwar() {
    open(PanelType::Teamwar);
    settle();
  }
  // Searched anew on every call, so an index refers to the cards standing at that moment. A cell
  // kept from before a change of page must not be used after it.
  std::vector<TeamwarSelectCell*> targets() { return findEvery<TeamwarSelectCell>(); }
  std::vector<TeamwarMainCell*> places() { return findEvery<TeamwarMainCell>(); }
  /// The figures of the page stand once their armatures have come.
  bool figuresStand(Where where) {
    return waitUntil(
        [this] {
          const auto figures = findEvery<RolePlayer>();
          // all_of is true for an empty range, so a page without figures would count as ready
          // without the first test.
          return !figures.empty() &&
                 std::ranges::all_of(figures, [](const RolePlayer* figure) { return figure->isLoaded(); });
        },
        5, where);
  }
  // Waits for the cells, then for the movement to end, then for the figures. A false result covers
  // a failure of any of the three.
  bool onTeamPage(Where where = Where::current()) {
    return waitUntil([this] { return !places().empty(); }, 5, where) && settle(10, where) && figuresStand(where);
  }
  bool onListPage(Where where = Where::current()) {
    return waitUntil([this] { return !targets().empty(); }, 5, where) && settle(10, where) && figuresStand(where);
  }
  /// Founds a team for the first target by touches.
  void foundTeam(unsigned target = 0) {
    // Needs the list page, and leaves the team page settled with the player as captain. The first
    // tap on a card opens its menu, which holds btn_create, so the button is looked up after that
    // tap.
    ASSERT_TRUE(onListPage());
    ASSERT_GT(targets().size(), target);
    tap(targets()[target]);
    settle();
    tap(find("btn_create", targets()[target]));
    ASSERT_TRUE(onTeamPage());
  }
  // Gives the first chat line in the bot's inbox, or nullopt when there is none. The partial parse
  // accepts a message that lacks required fields, so such a line is still returned for the test to
  // compare.
  static std::optional<Chat> lineOf(const test::Bot& bot) {
    for (const test::Bot::Frame& frame : bot.inbox) {
      Chat line;
      if (frame.id == eMessageRole_Chat_CS && line.ParsePartialFromString(frame.body)) return line;
    }
    return std::nullopt;
  }
  static std::vector<uint16_t> idsOf(const test::Bot& bot) { return bot.inboxIds(); }
  // Keeps the order of the model's list, which the tests rely on to check that the leader comes
  // first.
  std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    for (const auto& member : teamwar().getMemberList()) names.push_back(member.name);
    return names;
  }
};

TEST_F(TeamwarJourney, ACaptainInvitesThroughTheChatAndTheOneWhoJoinsIsSeenByBoth) {
  server().createRole("bob", "Bob");
  enterAs();
  // The bot speaks to the server in messages, without screens. It gets its own role, so whatever
  // it receives shows what another player would be told.
  test::Bot bob(server());
  const uint64_t bobId = bob.enterAs("bob");

  openFromTown();
  ASSERT_TRUE(onListPage());
  ASSERT_EQ(targets().size(), 3u) << "one card a target";
  EXPECT_EQ(text("role_name", targets()[1]), "Rook");
  EXPECT_FALSE(shows("pop_menu"));
  shot("teamwar/list");

  // The second card is chosen first and then the first one, to see the menu move: it must vanish
  // from the card left behind, not just appear on the new one.
  tap(targets()[1]);
  settle();
  EXPECT_TRUE(find("pop_menu", targets()[1]));
  tap(targets()[0]);
  settle();
  EXPECT_FALSE(find("pop_menu", targets()[1])) << "one target is chosen at a time";
  ASSERT_TRUE(find("pop_menu", targets()[0]));
  shot("teamwar/list_chosen");
  tap(find("btn_create", targets()[0]));
  ASSERT_TRUE(onTeamPage());
  EXPECT_EQ(teamwar().getTarget(), kClayJar);
  EXPECT_EQ(text("target_name"), "Oakheart");
  EXPECT_TRUE(shows("btn_exit")) << "nobody has fought yet";
  EXPECT_TRUE(find("btn_fight")->isEnabled());
  EXPECT_FALSE(shows("hbox_cooling"));
  // Five places for members, though the formation checked further down has 6 seats, so one seat at
  // least is empty even in a full team.
  ASSERT_EQ(places().size(), 5u);
  EXPECT_EQ(text("role_name", places()[0]), player().getRoleName());
  EXPECT_TRUE(find("text_waiting", places()[1]));
  shot("teamwar/team_alone");

  // The captain's call reaches the other player as it was written.
  tap("btn_world_invite");
  ASSERT_TRUE(waitFor("label_input"));
  // Looked at before the settle below, because a pop-in animation would be over by then and
  // isInTransition could not tell the difference.
  const auto* invitation = dynamic_cast<TeamwarFightInvitePanel*>(views().getTopPanel());
  ASSERT_NE(invitation, nullptr);
  EXPECT_FALSE(invitation->isInTransition()) << "the invitation shows at once, without a pop";
  EXPECT_FLOAT_EQ(invitation->getScale(), 1);
  settle();
  // The target's name stands in the hint as coloured rich text, so the whole tag is searched for:
  // the name alone would also match without its colour and border.
  EXPECT_NE(text("text_tips").find("<font color='#45f8ff' size='20' border='1' borderColor='#000000'>Oakheart</font>"),
            std::string::npos);
  // The touch gives the input field the focus that typing needs.
  Stage::tap(centreOf(*find("label_input")));
  type("Come along");
  shot("teamwar/invite");
  tap("btn_send");
  settle();
  const uint64_t teamId = teamwar().getTeamID();
  bob.poll();
  const std::optional<Chat> call = lineOf(bob);
  ASSERT_TRUE(call.has_value());
  // The line carries the target, the team and then the typed words, closed by the character 2. For
  // team 7 it would be "[20004,7]Come along" and that character. The chat reads the same form to
  // offer its join button.
  EXPECT_EQ(call->content(), "[20004," + std::to_string(teamId) + "]Come along\x02");

  msg::team::MessageJoinTeamRequest join;
  join.set_teamid(teamId);
  ASSERT_EQ(bob.send(join), 0u);
  const std::vector<uint16_t> heard = idsOf(bob);
  // Both iterators point into the one list of received ids, so the smaller one arrived earlier.
  // The page follows the reply to the join, and must find the members already there.
  const auto notice = std::ranges::find(heard, eMessageTeam_NotifyMemberInfo_S);
  const auto reply = std::ranges::find(heard, eMessageTeam_JoinTeam_S);
  ASSERT_NE(notice, heard.end());
  EXPECT_LT(notice, reply) << "the members come before the reply that the page follows";
  const auto members = bob.got<msg::team::MessageNotifyMemberInfo>();
  ASSERT_EQ(members.memberlist_size(), 2);
  EXPECT_EQ(members.memberlist(0).roleid(), player().getRoleID()) << "the captain first";
  EXPECT_EQ(members.memberlist(1).roleid(), bobId);
  // The formation has a fixed length of 6 whatever the number of members; seats without a member
  // hold 0.
  EXPECT_EQ(members.formation_size(), 6);

  // The captain's client hears of the new member by a notice of its own, so the model is waited
  // for before the places are read.
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == 2; }, 2));
  settle();
  EXPECT_EQ(text("role_name", places()[1]), "Bob");
  shot("teamwar/team_two");

  // The other member's popup: a friend invitation once, then its refusal; and a whisper.
  tap(find("role_icon", places()[1]));
  ASSERT_TRUE(waitForPanel(PanelType::TeamwarPlayerInfo));
  settle();
  EXPECT_EQ(text("text_role_name"), "Bob");
  shot("teamwar/member");
  tap("btn_add");
  EXPECT_TRUE(waitForText(Lang::get("view", "friends", "tips", "send_succ"), 2));
  settle();
  // The same button a second time: the first request is still open, so the server's refusal must
  // reach the player as text.
  tap("btn_add");
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::social::eErrorcodeSocial_AlreadyApply), 2));
  settle();
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat));
  settle();
  // The whisper replaces the popup: the chat opens on the private talk with Bob, and the member's
  // popup does not stay beneath it.
  EXPECT_FALSE(isOpen(PanelType::TeamwarPlayerInfo));
  EXPECT_EQ(text("private_name"), "Bob");
}

TEST_F(TeamwarJourney, TheJoinOfAnInvitationInTheChatJoinsThatTeam) {
  server().createRole("bob", "Bob");
  server().createRole("cid", "Cid");
  enterAs();
  test::Bot bob(server());
  test::Bot cid(server());
  bob.enterAs("bob");
  cid.enterAs("cid");
  // Founds a team for a bot and returns its id. The id is needed twice: inside the invitation, and
  // to check which team the player has landed in.
  const auto found = [](test::Bot& bot, uint32_t target) {
    msg::team::MessageCreateTeamRequest create;
    create.set_heroid(target);
    EXPECT_EQ(bot.send(create), 0u);
    return bot.got<msg::team::MessageCreateTeamResponse>().teamid();
  };
  // Ends the text with the character 2, as the client's own invitation does in the test above.
  const auto invite = [](test::Bot& bot, const std::string& content) {
    Chat line;
    line.set_channel(Chat::eChatChannel_World);
    line.set_content(content + "\x02");
    EXPECT_EQ(bot.send(line), 0u);
  };
  const uint64_t bobTeam = found(bob, kClayJar);
  const uint64_t cidTeam = found(cid, kBronzeJar);

  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat));
  settle();
  // Two whole invitations, then one whose target 99 does not exist, then one that lacks the team's
  // id. The first two may offer a join, so two buttons are expected for four lines.
  invite(bob, "[20004," + std::to_string(bobTeam) + "]Bob's jar");
  invite(cid, "[30004," + std::to_string(cidTeam) + "]Cid's jar");
  invite(cid, "[99,7]no such foe");
  invite(cid, "[20004]torn");
  // The torn line is sent last, so its appearance is the sign to count the buttons.
  ASSERT_TRUE(waitForText("torn", 2));
  settle();
  EXPECT_EQ(findAll("btn_join").size(), 2u) << "an unknown target or a torn invitation is plain text";
  shot("teamwar/chat_invitations");

  // The lower one is Bob's, the older. A refused join leaves the chat and its buttons as they were.
  const std::vector<lumo::Widget*> joins = findAll("btn_join");
  ASSERT_EQ(joins.size(), 2u);
  // The next join alone is refused. The second tap on the same button, further down, goes through
  // and reaches Bob's team.
  server().refuseNext(eMessageTeam_JoinTeam_C, msg::team::eErrorcodeTeam_JoinFull);
  Stage::tap(joins[1]);
  ASSERT_TRUE(waitFor("btn_positive", 2));
  settle();
  tap("btn_positive");
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::team::eErrorcodeTeam_JoinFull), 2));
  settle();
  ASSERT_TRUE(isOpen(PanelType::Chat));
  EXPECT_FALSE(teamwar().isInTeam());
  // The button found before the refusal is used again, which holds because the refused join did
  // not rebuild the chat.
  Stage::tap(joins[1]);
  ASSERT_TRUE(waitFor("btn_positive", 2));
  settle();
  tap("btn_positive");
  ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
  ASSERT_TRUE(onTeamPage());
  EXPECT_FALSE(isOpen(PanelType::Chat));
  EXPECT_EQ(teamwar().getTeamID(), bobTeam);
  // The page shows places in the order of this list, so Bob as founder takes place 0 and the
  // player place 1, although it is the player's own screen.
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"Bob", player().getRoleName()})) << "the leader first";
  EXPECT_EQ(text("role_name", places()[0]), "Bob");
  EXPECT_EQ(text("role_name", places()[1]), player().getRoleName());
  bob.poll();
  const auto members = bob.got<msg::team::MessageNotifyMemberInfo>();
  ASSERT_EQ(members.memberlist_size(), 2);
  EXPECT_EQ(members.memberlist(1).roleid(), player().getRoleID());
  shot("teamwar/joined");

  // Not the captain: no invitation.
  tap("btn_world_invite");
  EXPECT_TRUE(waitForText(Lang::get("view", "teamwar", "msg", "not_captain"), 1));
  EXPECT_FALSE(shows("label_input"));
}

TEST_F(TeamwarJourney, AnInvitationJoinedFromTheFramesChatLandsInTheSameFrame) {
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  bob.enterAs("bob");
  msg::team::MessageCreateTeamRequest create;
  create.set_heroid(kClayJar);
  ASSERT_EQ(bob.send(create), 0u);
  const uint64_t bobTeam = bob.got<msg::team::MessageCreateTeamResponse>().teamid();

  openTeamwar();
  ASSERT_TRUE(onListPage());
  // The address of the open frame is kept, to tell after the join whether this very panel shows
  // the team or another took its place.
  const ViewPanel* frame = views().getPanel(PanelType::Teamwar);
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat));
  settle();
  Chat line;
  line.set_channel(Chat::eChatChannel_World);
  // Sent while the chat is open over the frame, so the join button comes from a line arriving
  // live.
  line.set_content("[20004," + std::to_string(bobTeam) + "]come\x02");
  ASSERT_EQ(bob.send(line), 0u);
  ASSERT_TRUE(waitFor("btn_join", 2));
  settle();
  tap("btn_join");
  ASSERT_TRUE(waitFor("btn_positive", 2));
  settle();
  tap("btn_positive");
  ASSERT_TRUE(onTeamPage());
  EXPECT_FALSE(isOpen(PanelType::Chat));
  EXPECT_EQ(views().getPanel(PanelType::Teamwar), frame) << "the frame that was open shows the team";
  EXPECT_EQ(teamwar().getTeamID(), bobTeam);
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Teamwar); }, 2));
  EXPECT_TRUE(settle());
  // A second frame under the first would show here: after one step back no panel may be left.
  EXPECT_EQ(views().getTopPanel(), nullptr);
}

TEST_F(TeamwarJourney, DraggedSeatsAreWhatTheServerKeepsAndTheHeroCanBeChanged) {
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  const uint64_t bobId = bob.enterAs("bob");
  openTeamwar();
  foundTeam();
  msg::team::MessageJoinTeamRequest join;
  join.set_teamid(teamwar().getTeamID());
  ASSERT_EQ(bob.send(join), 0u);
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == 2; }, 2));
  const uint64_t self = player().getRoleID();
  // Seats are filled in the order of joining, and 0 marks an empty one. The drags below start from
  // this order.
  EXPECT_EQ(teamwar().getFormationList(), (std::vector<uint64_t>{self, bobId, 0, 0, 0, 0}));

  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  ASSERT_TRUE(settle());
  ASSERT_TRUE(figuresStand(Where::current()));
  shot("teamwar/seats");
  const engine::Node* seats = find("box_seats");
  // Seat positions are local to box_seats, while touches are in window coordinates, hence the
  // conversion. The node is captured, so the helper is good for as long as this editor is open.
  const auto seatPoint = [seats](int seat) {
    return seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(seat));
  };
  // Each member stands on his seat, over the pads.
  const auto standsOn = [this](int seat) {
    // Takes the editor from the top of the panels at each call, and is false when another panel is
    // there or the seat has no figure.
    const auto* editor = dynamic_cast<TeamwarFormationPanel*>(views().getTopPanel());
    const RolePlayer* figure = editor ? editor->getFigure(seat) : nullptr;
    return figure && figure->getPosition() == TeamwarFormationPanel::seatPosition(seat);
  };
  EXPECT_TRUE(standsOn(0));
  EXPECT_TRUE(standsOn(1));
  const std::vector<lumo::Widget*> badges = findAll("order_text");
  // One badge for each seated member: two members, two badges, and none on the empty seats.
  ASSERT_EQ(badges.size(), 2u);

  // The captain onto the empty fifth seat, then Bob onto the captain's old one: nothing else moves.
  drag(seatPoint(0), seatPoint(4));
  settle();
  // This drag needs the captain's move finished, since it ends on the seat he left. The order goes
  // from {self, bob, 0, 0, 0, 0} to {0, bob, 0, 0, self, 0} and then to {bob, 0, 0, 0, self, 0}.
  drag(seatPoint(1), seatPoint(0));
  settle();
  // A touch that begins on an empty seat moves nothing.
  drag(seatPoint(2), seatPoint(3));
  settle();
  shot("teamwar/seats_dragged");
  const auto* editor = dynamic_cast<TeamwarFormationPanel*>(views().getTopPanel());
  ASSERT_NE(editor, nullptr);
  const std::array<uint64_t, 6> dragged{bobId, 0, 0, 0, self, 0};
  // The editor keeps its own copy of the order while it is open; the model and the server are
  // compared after it closes.
  EXPECT_EQ(editor->getSeats(), dragged);
  EXPECT_TRUE(standsOn(0));
  EXPECT_TRUE(standsOn(4));
  EXPECT_EQ(editor->getFigure(4)->getLocalZOrder(), 4 + 10) << "a dropped member is ordered by his seat";
  // Closing the editor is what sends the order.
  tap("btn_back");
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shows("box_seats"));

  const auto sent = server().requests<msg::team::MessageSetFormationRequest>();
  // Three drags and one request: the moves are gathered and sent once, on closing.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::vector<uint64_t>(sent[0].formation().begin(), sent[0].formation().end()),
            std::vector<uint64_t>(dragged.begin(), dragged.end()));
  // The same order is then checked in four places: the request, the captain's model, the notice to
  // Bob and the state that the server returns when asked.
  EXPECT_EQ(teamwar().getFormationList(), std::vector<uint64_t>(dragged.begin(), dragged.end()));
  bob.poll();
  const auto told = bob.got<msg::team::MessageNotifyMemberInfo>();
  EXPECT_EQ(std::vector<uint64_t>(told.formation().begin(), told.formation().end()),
            std::vector<uint64_t>(dragged.begin(), dragged.end()))
      << "the other member hears what the drag shows";
  // Asked afresh by Bob, so this shows what the server has stored and not merely what it passed
  // on.
  ASSERT_EQ(bob.send(msg::team::MessageGetTeamInfoRequest()), 0u);
  const auto stored = bob.got<msg::team::MessageGetTeamInfoResponse>();
  EXPECT_EQ(std::vector<uint64_t>(stored.formation().begin(), stored.formation().end()),
            std::vector<uint64_t>(dragged.begin(), dragged.end()));

  // Unchanged, the editor closes without a word.
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  settle();
  tap("btn_back");
  settle();
  // Still the one request from before; a second would mean that an untouched order is sent as
  // well.
  EXPECT_EQ(server().requests<msg::team::MessageSetFormationRequest>().size(), 1u);

  // The player's own place opens his heroes; the one in the team is marked and does nothing.
  const uint32_t before = teamwar().getMyMemberData()->heroId;
  tap(find("role_icon", places()[0]));
  ASSERT_TRUE(waitUntil([this] { return !findEvery<TeamwarExchangeCell>().empty(); }, 2));
  settle();
  shot("teamwar/heroes");
  const std::vector<TeamwarExchangeCell*> heroesShown = findEvery<TeamwarExchangeCell>();
  ASSERT_GE(heroesShown.size(), 2u);
  // The hero now in the team carries icon_battle. Searching for the mark and for its absence
  // avoids relying on the order of the list.
  const auto marked = std::ranges::find_if(
      heroesShown, [this](const TeamwarExchangeCell* cell) { return find("icon_battle", cell) != nullptr; });
  ASSERT_NE(marked, heroesShown.end());
  tap(*marked);
  settle();
  // No request may have gone out for the marked hero. The count is taken before the other one is
  // tapped, which does send one.
  EXPECT_EQ(server().countRequests(eMessageTeam_ChooseHero_C), 0);
  const auto other = std::ranges::find_if(
      heroesShown, [this](const TeamwarExchangeCell* cell) { return find("icon_battle", cell) == nullptr; });
  ASSERT_NE(other, heroesShown.end());
  tap(*other);
  // The page is followed through the model, which changes when the server's answer arrives and not
  // at the tap.
  ASSERT_TRUE(waitUntil([this, before] { return teamwar().getMyMemberData()->heroId != before; }, 2));
  settle();
  EXPECT_TRUE(findEvery<TeamwarExchangeCell>().empty()) << "the list closes on a choice";
  const uint32_t chosen = teamwar().getMyMemberData()->heroId;
  EXPECT_EQ(server().requests<msg::team::MessageChooseHeroRequest>().at(0).heroid(), chosen);
  bob.poll();
  const auto heard = bob.got<msg::team::MessageNotifyMemberInfo>();
  ASSERT_GE(heard.memberlist_size(), 1);
  // Entry 0 of the member list is the captain, so this is the hero that Bob sees the player bring.
  EXPECT_EQ(heard.memberlist(0).heroid(), chosen);
}

TEST_F(TeamwarJourney, AMemberIsDraggedByHisBodyAndAnEditorLeftAloneKeepsTheOrderAnotherSetMeanwhile) {
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  const uint64_t bobId = bob.enterAs("bob");
  openTeamwar();
  foundTeam();
  msg::team::MessageJoinTeamRequest join;
  join.set_teamid(teamwar().getTeamID());
  ASSERT_EQ(bob.send(join), 0u);
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == 2; }, 2));
  const uint64_t self = player().getRoleID();

  // The captain taken by the head, well above his pad, onto the empty third seat.
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  ASSERT_TRUE(settle() && figuresStand(Where::current()));
  const engine::Node* seats = find("box_seats");
  const Vec2 pad = TeamwarFormationPanel::seatPosition(0);
  // The drag starts 100 above the centre of the pad, on the figure's body, and ends on the middle
  // of the third pad. The touch has to be matched to the figure, because the pad itself is not
  // hit.
  drag(seats->convertToWorldSpace(pad + Vec2(0, 100)),
       seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(2)));
  settle();
  const auto* editor = dynamic_cast<TeamwarFormationPanel*>(views().getTopPanel());
  ASSERT_NE(editor, nullptr);
  // The first drag turns {self, bob, 0, 0, 0, 0} into this order: the captain's old seat is empty
  // and Bob has not moved.
  const std::array<uint64_t, 6> moved{0, bobId, self, 0, 0, 0};
  EXPECT_EQ(editor->getSeats(), moved);
  tap("btn_back");
  ASSERT_TRUE(settle());
  ASSERT_EQ(server().requests<msg::team::MessageSetFormationRequest>().size(), 1u);

  // The captain looks at the seats again; meanwhile Bob seats the team his way, and the captain closes without a drag.
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  ASSERT_TRUE(settle());
  msg::team::MessageSetFormationRequest bobs;
  // The zeros are written as uint64_t because a braced list in a range-for needs one type for all
  // its elements.
  for (const uint64_t roleId : {bobId, uint64_t{0}, uint64_t{0}, self, uint64_t{0}, uint64_t{0}})
    bobs.add_formation(roleId);
  ASSERT_EQ(bob.send(bobs), 0u);
  const std::vector<uint64_t> bobsOrder(bobs.formation().begin(), bobs.formation().end());
  // Bob's order must reach the captain's model before the editor closes; otherwise the close would
  // not be tested against a newer order.
  ASSERT_TRUE(waitUntil([&] { return teamwar().getFormationList() == bobsOrder; }, 2));
  tap("btn_back");
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shows("box_seats"));
  // The server's record counts requests from the bots too, so 2 is one from each player. A third
  // would be the captain's untouched editor overwriting Bob's order.
  EXPECT_EQ(server().requests<msg::team::MessageSetFormationRequest>().size(), 2u)
      << "the captain's first and Bob's: nothing was moved in the second editor";
  ASSERT_EQ(bob.send(msg::team::MessageGetTeamInfoRequest()), 0u);
  const auto stored = bob.got<msg::team::MessageGetTeamInfoResponse>();
  EXPECT_EQ(std::vector<uint64_t>(stored.formation().begin(), stored.formation().end()), bobsOrder)
      << "Bob's order stands";
  // Server and client are both checked, since a stale editor could put the old seats back into the
  // model without sending anything.
  EXPECT_EQ(teamwar().getFormationList(), bobsOrder);
}

TEST_F(TeamwarJourney, AnOpenEditorSeatsWhoeverComesAndGoesAndKeepsWhatWasDragged) {
  server().createRole("bob", "Bob");
  server().createRole("cid", "Cid");
  enterAs();
  test::Bot bob(server());
  test::Bot cid(server());
  bob.enterAs("bob");
  const uint64_t cidId = cid.enterAs("cid");
  openTeamwar();
  foundTeam();
  msg::team::MessageJoinTeamRequest join;
  join.set_teamid(teamwar().getTeamID());
  ASSERT_EQ(bob.send(join), 0u);
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == 2; }, 2));
  const uint64_t self = player().getRoleID();

  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  ASSERT_TRUE(settle() && figuresStand(Where::current()));
  const engine::Node* seats = find("box_seats");
  // The captain moves to the fifth seat in the open editor alone. Nothing is sent yet, so the
  // server still has him on the first seat when the others come and go.
  drag(seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(0)),
       seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(4)));
  settle();
  // Kept through all that follows: the coming and going must change this open editor, not replace
  // it.
  const auto* editor = dynamic_cast<TeamwarFormationPanel*>(views().getTopPanel());
  ASSERT_NE(editor, nullptr);

  // Cid answers the call while the captain is dragging, and Bob goes: the open editor shows both.
  ASSERT_EQ(cid.send(join), 0u);
  // Seats 0 and 1 are still taken in the server's order, so Cid gets seat 2, and the editor shows
  // him there although its own seat 0 has been emptied by the drag.
  ASSERT_TRUE(waitUntil([&] { return editor->getFigure(2) != nullptr; }, 2)) << "Cid stands on his seat";
  ASSERT_EQ(bob.send(msg::team::MessageLeaveTeamRequest()), 0u);
  ASSERT_TRUE(waitUntil([&] { return editor->getFigure(1) == nullptr; }, 2)) << "Bob's seat is free";
  ASSERT_TRUE(settle() && figuresStand(Where::current()));
  shot("teamwar/seats_followed");
  // The server's changes are laid over the local drag: {0, bob, 0, 0, self, 0} gains Cid on seat 2
  // and loses Bob on seat 1, while the captain keeps seat 4.
  const std::array<uint64_t, 6> followed{0, 0, cidId, 0, self, 0};
  EXPECT_EQ(editor->getSeats(), followed) << "the captain stays where he was dragged";
  EXPECT_EQ(findAll("order_text").size(), 2u);

  tap("btn_back");
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shows("box_seats"));
  const auto sent = server().requests<msg::team::MessageSetFormationRequest>();
  // The one request holds the merged order. It names Cid and no longer Bob, so it fits the team as
  // it stands at the moment of sending.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::vector<uint64_t>(sent[0].formation().begin(), sent[0].formation().end()),
            std::vector<uint64_t>(followed.begin(), followed.end()));
  EXPECT_EQ(teamwar().getFormationList(), std::vector<uint64_t>(followed.begin(), followed.end()))
      << "the server took the seats";

  // An order that the server refuses all the same says why.
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  ASSERT_TRUE(settle() && figuresStand(Where::current()));
  server().refuseNext(eMessageTeam_SetFormation_C, msg::team::eErrorcodeTeam_FormationInValidID);
  // The editor was closed and opened again, so its box is looked up anew; the node found earlier
  // belonged to the first opening.
  seats = find("box_seats");
  drag(seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(2)),
       seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(0)));
  settle();
  tap("btn_back");
  // The words are written out here and not fetched by key, so a change of this message in the
  // game's texts has to be made here too.
  EXPECT_TRUE(waitForText("The team has changed meanwhile. Please seat it again.", 2));
}

TEST_F(TeamwarJourney, AWonBattleOpensThePrizeBoxesAndTheTeamCoolsDown) {
  enterAs();
  openTeamwar();
  foundTeam();
  // Noted before the battle. The free first box is measured against it, and so is the paid second
  // one.
  const uint32_t diamonds = server().balance(kVeteran, PropertyTypeEnum::Money);
  tap("btn_fight");
  // There may be no battle instance until the fight loads, so it is tested before it is asked
  // whether it runs.
  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30));
  EXPECT_EQ(server().player(kVeteran).battle().jar(), kClayJar) << "the team's own target";
  BattleMgr::getInstance()->setAutoFight(true);
  BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  ASSERT_TRUE(waitUntil([this] { return isOpen(PanelType::TeamwarFightWin); }, 400)) << "the veteran wins";
  ASSERT_TRUE(waitUntil([this] { return findEvery<TeamwarFightWinPrizeItem>().size() == 2; }, 5));
  settle();
  EXPECT_TRUE(showsText(Lang::get("view", "teamwar", "label", "pick_tips"))) << "a new player is told to pick";
  shot("teamwar/prizes");
  // Two boxes, one a drop of the jar, side by side in the band.
  for (const TeamwarFightWinPrizeItem* box : findEvery<TeamwarFightWinPrizeItem>())
    EXPECT_EQ(box->getPosition(), Vec2(310 + 340 * static_cast<float>(box->getTag()), 160));
  EXPECT_EQ(server().player(kVeteran).team_battle().won_jar(), kClayJar);

  // Prices appear once a box has been opened, so their absence is checked now and their presence
  // on the remaining box later.
  for (const TeamwarFightWinPrizeItem* box : findEvery<TeamwarFightWinPrizeItem>())
    EXPECT_FALSE(find("text_cost", box)) << "nothing costs before the first box";
  // Nothing is opened yet, so a touch beside the boxes keeps the popup.
  Stage::tap(windowPoint(0.5f, 0.1f));
  settle();
  ASSERT_TRUE(isOpen(PanelType::TeamwarFightWin));
  // These pointers are used to the end of the popup: opening a box or having it refused changes
  // the box in place and does not rebuild the row.
  std::vector<TeamwarFightWinPrizeItem*> boxes = findEvery<TeamwarFightWinPrizeItem>();
  tap(boxes[0]);
  // The panel is busy while a box opens. The checks and the next touch wait for that to end, and
  // the cast relies on the victory panel being on top.
  ASSERT_TRUE(waitUntil([this] { return !dynamic_cast<TeamwarFightWinPanel*>(views().getTopPanel())->isBusy(); }, 5));
  EXPECT_TRUE(waitForText(Lang::get("view", "teamwar", "label", "exit_tips"), 1));
  EXPECT_FALSE(showsText(Lang::get("view", "teamwar", "label", "pick_tips")));
  settle();
  shot("teamwar/prize_first");
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money), diamonds) << "the first box is free";
  EXPECT_TRUE(boxes[0]->getOpened());
  // Below the band the reward. The band is the 250 asked for, and the 14 that every result's box adds.
  const engine::Node* band = boxes[0]->getParent();
  EXPECT_EQ(band->getContentSize().height, 250 + 14);
  // The popup stands 70 higher than a result of its size: under the band 76 for a button, above it 200 for the title.
  EXPECT_FLOAT_EQ(band->getParent()->getParent()->getPositionY(), (250 + 14 + 76 + 200) * -0.45f + 70);
  // The reward is found by tag 256 and the hint by 257. Both are children of the band, and their
  // negative heights place them below its lower edge, the hint 100 beneath the reward.
  ASSERT_NE(band->getChildByTag(256), nullptr);
  EXPECT_EQ(band->getChildByTag(256)->getPosition(), Vec2(band->getContentSize().width / 2, -90));
  ASSERT_NE(band->getChildByTag(257), nullptr);
  EXPECT_EQ(band->getChildByTag(257)->getPosition(), Vec2(band->getContentSize().width / 2, -190)) << "the hint";
  // The box left closed shows the price of a further opening beside it; the opened one none.
  const std::string price = std::to_string(CfgMgr::getInstance()->getGameOptionInt("teambattlerewardprice"));
  EXPECT_FALSE(find("text_cost", boxes[0]));
  ASSERT_NE(find("text_cost", boxes[1]), nullptr);
  EXPECT_EQ(text("text_cost", boxes[1]), price);
  EXPECT_EQ(find("text_cost", boxes[1])->getPosition(), Vec2(90, -24));
  ASSERT_NE(find("img_cost", boxes[1]), nullptr);
  EXPECT_EQ(find("img_cost", boxes[1])->getPosition(), Vec2(67, -24));
  // An item won explains itself while a finger is on it.
  int itemsWon = 0;
  // Holds a finger on each item shown and looks for its description. Icons without an item row are
  // passed over and not counted. The release has to follow the check, because the tips show during
  // the press.
  const auto itemTipsShow = [this, &itemsWon] {
    for (const ItemIcon* icon : findEvery<ItemIcon>()) {
      const ItemCfg* row = cfgRow<ItemCfg>(icon->getCid());
      if (!row) continue;
      ++itemsWon;
      press(centreOf(*icon));
      EXPECT_TRUE(showsText(row->getDesc())) << "the tips of " << row->getName();
      release();
      settle();
    }
  };
  itemTipsShow();

  // The next costs, without a question; a refused one stays closed and leaves the popup as it was.
  server().refuseNext(eMessageTeam_GotReward_C, msg::team::eErrorcodeTeam_GotNotMoney);
  tap(boxes[1]);
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::team::eErrorcodeTeam_GotNotMoney), 2));
  settle();
  // A refusal must not mark the box as opened, or the second tap could not buy it.
  EXPECT_FALSE(boxes[1]->getOpened());
  tap(boxes[1]);
  ASSERT_TRUE(waitUntil([&boxes] { return boxes[1]->getOpened(); }, 2));
  ASSERT_TRUE(waitUntil([this] { return !dynamic_cast<TeamwarFightWinPanel*>(views().getTopPanel())->isBusy(); }, 5));
  settle();
  // Exactly one price is gone: the refused attempt cost nothing. With 500 diamonds and a price of
  // 20 the balance would be 480.
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Money),
            diamonds - static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt("teambattlerewardprice")));
  itemTipsShow();
  // The counter runs on over both calls of the helper, so this is the sum after the first and the
  // second box.
  EXPECT_EQ(itemsWon, 1) << "one of the jar's two drops is an item";

  // A touch anywhere goes back to the team, in its cool-down.
  Stage::tap(windowPoint(0.5f, 0.1f));
  ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
  ASSERT_TRUE(onTeamPage());
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Empty);
  // Having fought takes away the way out, which was open when the team was founded.
  EXPECT_FALSE(shows("btn_exit")) << "a member who has fought stays";
  EXPECT_FALSE(find("btn_fight")->isEnabled());
  EXPECT_TRUE(shows("hbox_cooling"));
  // One fight done of three, filled into the label's text, on the player's own place.
  EXPECT_EQ(text("text_progress", places()[0]), formatText(Lang::get("view", "teamwar", "label", "fighting"), 1, 3));
  shot("teamwar/cooling");
  // The option is in minutes: a value of 5 gives 5 * 60 + 1 = 301 seconds. The extra second puts
  // the check past the end and not on it.
  wait(static_cast<float>(CfgMgr::getInstance()->getGameOptionInt("teamBattleCool") * 60 + 1));
  EXPECT_TRUE(find("btn_fight")->isEnabled()) << "the cool-down is over";
  EXPECT_FALSE(shows("hbox_cooling"));
  tap("btn_back");
  // After a battle the panel stands over the Empty scene, so going back has to bring the home
  // scene and not just close the panel.
  EXPECT_TRUE(waitForScene(SceneType::Home));
}

TEST_F(TeamwarJourney, ALeaverQuickJoinsAnotherTeamAndALonelyTeamFillsWithMadeUpPlayers) {
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  bob.enterAs("bob");
  openTeamwar();
  foundTeam();
  tap("btn_exit");
  ASSERT_TRUE(onListPage());
  // The model must forget the team too; with the page alone changed, joining another would start
  // from a wrong state.
  EXPECT_FALSE(teamwar().isInTeam());

  // No open team: the refusal leaves the list.
  tap(targets()[1]);
  settle();
  tap(find("btn_join", targets()[1]));
  // A quick join looks for any open team of the card's target. There is none yet, as Bob founds
  // his further down.
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::team::eErrorcodeTeam_FastJoinNoTeam), 2));
  settle();
  ASSERT_FALSE(targets().empty());

  msg::team::MessageCreateTeamRequest create;
  create.set_heroid(kBronzeJar);
  ASSERT_EQ(bob.send(create), 0u);
  const uint64_t bobTeam = bob.got<msg::team::MessageCreateTeamResponse>().teamid();
  // The card is still chosen after the refusal, so its join button can be tapped again without
  // choosing it anew.
  tap(find("btn_join", targets()[1]));
  ASSERT_TRUE(onTeamPage());
  EXPECT_EQ(teamwar().getTeamID(), bobTeam);
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"Bob", player().getRoleName()}));
  ASSERT_EQ(bob.send(msg::team::MessageLeaveTeamRequest()), 0u);
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == 1; }, 2));
  // Bob founded the team, so the captaincy can reach the player in no other way than by Bob's
  // leaving.
  EXPECT_TRUE(teamwar().isCaptain()) << "the captaincy passes on";

  // Alone, the team fills with made-up players while it waits, and they fight too.
  ASSERT_TRUE(waitUntil([this] { return teamwar().getMemberList().size() == TeamwarInfo::kTeamSize; }, 200));
  settle();
  shot("teamwar/filled");
  EXPECT_EQ(text("role_name", places()[0]), player().getRoleName());
  // Place 0 is the player, so places 1 to 4 are the ones that were filled, and each must have a
  // name.
  for (unsigned place = 1; place < 5; ++place) EXPECT_FALSE(text("role_name", places()[place]).empty()) << place;
  // A made-up member has no summary on the server: his popup shows what the team knows of him.
  const std::string madeUp = teamwar().getMemberList().at(1).name;
  tap(find("role_icon", places()[1]));
  ASSERT_TRUE(waitForPanel(PanelType::TeamwarPlayerInfo));
  settle();
  EXPECT_EQ(text("text_role_name"), madeUp);
  shot("teamwar/member_made_up");
  tap("btn_chat");
  settle();
  // The chat button stays on the popup but has no effect for a made-up member, whereas for Bob it
  // opened the private talk.
  EXPECT_FALSE(isOpen(PanelType::Chat)) << "no whisper without a summary";
  tap("btn_close");
  ASSERT_TRUE(settle());
  EXPECT_FALSE(isOpen(PanelType::TeamwarPlayerInfo));
  // Waits for a made-up member to finish its fights without help, before the notices below hurry
  // the others along.
  ASSERT_TRUE(waitUntil([] { return teamwar().getCompleteNum() >= 1; }, 400));

  // Once three members are done, the team's extra reward shows, and its item explains itself under a finger.
  const auto times = static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt("teamBattleTimes"));
  // Tells the client that the members at places 1 to 3 have fought the full number of times. Place
  // 0 is left out, since the player has not fought.
  for (unsigned place = 1; place <= 3; ++place) {
    msg::team::MessageNotifyBattleTimes done;
    done.set_roleid(teamwar().getMemberList().at(place).roleId);
    done.set_times(times);
    server().push(done);
  }
  ASSERT_TRUE(waitUntil([this] { return shows("hbox_other_prize"); }, 2));
  settle();
  shot("teamwar/extra_reward");
  // Compared with the model and not with 3, because the fourth made-up member may have finished by
  // itself meanwhile.
  EXPECT_EQ(text("complete_num"), std::to_string(teamwar().getCompleteNum()));
  const std::vector<ItemIcon*> extra = findEvery<ItemIcon>(find("box_reward_2"));
  ASSERT_EQ(extra.size(), 1u);
  const ItemCfg* pouch = cfgRow<ItemCfg>(extra[0]->getCid());
  ASSERT_NE(pouch, nullptr);
  // The tips show while the finger is down, so the press is held over the check and released after
  // it.
  press(centreOf(*extra[0]));
  EXPECT_TRUE(showsText(pouch->getDesc())) << "the tips of " << pouch->getName();
  release();
}

TEST_F(TeamwarJourney, EveryRefusalLeavesTheButtonsUsable) {
  enterAs();
  // Without the team's state the frame stays empty, and its own buttons work.
  server().refuseNext(eMessageTeam_GetTeamInfo_C, uint32_t{eMessageTeam_GetTeamInfo_C} << 8 | 0xFF);
  openTeamwar();
  // Neither page may be built without the team's state: a guess at the list would offer to found a
  // team to someone who may already have one.
  EXPECT_TRUE(targets().empty() && places().empty());
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Teamwar); }, 2));
  // The refusal counted for one request, so the second opening gets its answer and the list.
  openTeamwar();
  ASSERT_TRUE(onListPage());
  tap(targets()[0]);
  settle();
  server().refuseNext(eMessageTeam_CreatetTeam_C, msg::team::eErrorcodeTeam_CreateInnerError);
  tap(find("btn_create", targets()[0]));
  waitForAnswers();
  settle();
  ASSERT_FALSE(targets().empty()) << "the list stays";
  // Founds on the card that is already chosen, which shows that the refused attempt left its menu
  // and button working.
  foundTeam();

  server().refuseNext(eMessageTeam_LeaveTeam_C, msg::team::eErrorcodeTeam_LeaveInnerError);
  tap("btn_exit");
  settle();
  // The page of the team must stay when leaving is refused, since the player is still a member.
  ASSERT_FALSE(places().empty());

  server().refuseNext(eMessageTeam_SetFormation_C, msg::team::eErrorcodeTeam_FormationInnerError);
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  settle();
  const engine::Node* seats = find("box_seats");
  // Both ends are shifted by the same amount from the middle of the pads, so a seat is also picked
  // up and reached away from its centre.
  drag(seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(0) + Vec2(65, 32)),
       seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(5) + Vec2(65, 32)));
  settle();
  tap("btn_back");
  settle();
  EXPECT_FALSE(shows("box_seats")) << "a refused order closes the editor";
  // The drag moved the player to the last seat in the editor alone. After the refusal seat 0 is
  // still his in the model.
  EXPECT_EQ(teamwar().getFormationList().at(0), player().getRoleID()) << "the model keeps the seats";

  // A refused hero changes nothing on the page.
  const uint32_t brought = teamwar().getMyMemberData()->heroId;
  server().refuseNext(eMessageTeam_ChooseHero_C, msg::team::eErrorcodeTeam_ChooseInnerError);
  tap(find("role_icon", places()[0]));
  ASSERT_TRUE(waitUntil([this] { return !findEvery<TeamwarExchangeCell>().empty(); }, 2));
  settle();
  for (const TeamwarExchangeCell* cell : findEvery<TeamwarExchangeCell>()) {
    if (find("icon_battle", cell)) continue;
    tap(cell);
    // Stops after the first unmarked hero: the list closes on a choice, so the remaining cells
    // must not be touched.
    break;
  }
  settle();
  EXPECT_EQ(teamwar().getMyMemberData()->heroId, brought);
  // The list closes on a refused choice as it does on an accepted one; what tells them apart is
  // the hero kept above.
  EXPECT_TRUE(findEvery<TeamwarExchangeCell>().empty());

  server().refuseNext(eMessageBattle_TeamBattle_C, msg::battle::eErrorcodeBattle_TeamInnerError);
  tap("btn_fight");
  settle();
  // The button must not stay disabled while it waits for a battle that will not start.
  EXPECT_TRUE(find("btn_fight")->isEnabled());

  // A dropped connection comes back, and the team with it.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  settle();
  // Opening and closing the editor without a drag shows that the team page answers touches again
  // after the reconnection.
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  settle();
  tap("btn_back");
  settle();
  EXPECT_FALSE(shows("box_seats"));
  tap("btn_back");
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::Teamwar); }, 2));
}

TEST_F(TeamwarJourney, LeavingOrTappingAgainWhileATeamIsFoundedLosesNothing) {
  enterAs();
  openTeamwar();
  ASSERT_TRUE(onListPage());
  tap(targets()[0]);
  settle();
  // Founded twice over while the first answer is on its way: the second is refused, and the one team stands.
  server().delayNext(eMessageTeam_CreatetTeam_C, 3);
  // Looked up once and tapped twice, so both touches meet the same button before any answer can
  // change the page.
  lumo::Widget* create = find("btn_create", targets()[0]);
  tap(create);
  tap(create);
  ASSERT_TRUE(onTeamPage());
  // Both taps reach the server, so it is the server's refusal of the second, and not a blocked
  // button, that keeps the team single.
  EXPECT_EQ(server().countRequests(eMessageTeam_CreatetTeam_C), 2);
  EXPECT_EQ(memberNames(), std::vector<std::string>{player().getRoleName()});
  tap("btn_exit");
  ASSERT_TRUE(onListPage());

  // Closed before the answer: the team is there when the screen comes back.
  server().delayNext(eMessageTeam_CreatetTeam_C, 2);
  tap(targets()[1]);
  settle();
  tap(find("btn_create", targets()[1]));
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Teamwar); }, 2));
  // Lets the delayed founding arrive while no team screen is open, so the model has to take it in
  // without a page.
  waitForAnswers();
  openTeamwar();
  ASSERT_TRUE(onTeamPage());
  // The team is for the second card's target, so it is the one founded just before closing and not
  // the earlier one.
  EXPECT_EQ(teamwar().getTarget(), kBronzeJar);
  tap("btn_back");
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::Teamwar); }, 2));
}

TEST_F(TeamwarJourney, AConnectionLostWhileTheSeatsOrABoxAreOnTheirWayHoldsNeither) {
  enterAs();
  openTeamwar();
  foundTeam();
  // Works in two steps, because the delay must be armed before the request is sent and the cut
  // must come after. The call arms the delay and returns a function that drops the connection and
  // waits for the role to enter again. The delay of 20 far outlasts the half second between the
  // two, so the answer cannot slip through.
  const auto cutAndReturn = [this](MsgID pending) {
    server().delayNext(pending, 20);
    return [this] {
      const int entries = server().countRequests(eMessageRole_EnterGame_C);
      server().drop();
      ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
      settle();
    };
  };

  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  settle();
  const engine::Node* seats = find("box_seats");
  drag(seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(0)),
       seats->convertToWorldSpace(TeamwarFormationPanel::seatPosition(4)));
  settle();
  const auto cut = cutAndReturn(eMessageTeam_SetFormation_C);
  // The captain was dragged before this, so closing does send an order; without a change there
  // would be no answer to wait for.
  tap("btn_back");
  wait(0.5f);
  ASSERT_TRUE(shows("box_seats")) << "the editor waits for its answer";
  cut();
  // The editor closes and does not go on waiting, as no answer to the old request will come over
  // the new connection.
  EXPECT_FALSE(shows("box_seats")) << "the order was lost with the connection";
  tap("btn_formation");
  ASSERT_TRUE(waitFor("box_seats"));
  settle();
  tap("btn_back");
  settle();
  EXPECT_FALSE(shows("box_seats"));

  tap("btn_fight");
  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30));
  BattleMgr::getInstance()->setAutoFight(true);
  BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  ASSERT_TRUE(waitUntil([this] { return isOpen(PanelType::TeamwarFightWin); }, 400)) << "the veteran wins";
  ASSERT_TRUE(waitUntil([this] { return findEvery<TeamwarFightWinPrizeItem>().size() == 2; }, 5));
  settle();
  // Armed before the tap on the box, in the same way as for the seats.
  const auto cutBox = cutAndReturn(eMessageTeam_GotReward_C);
  tap(findEvery<TeamwarFightWinPrizeItem>()[0]);
  wait(0.5f);
  cutBox();
  ASSERT_TRUE(isOpen(PanelType::TeamwarFightWin));
  // Found again after the reconnection, so the check does not depend on the boxes having outlived
  // the cut.
  const std::vector<TeamwarFightWinPrizeItem*> boxes = findEvery<TeamwarFightWinPrizeItem>();
  EXPECT_FALSE(boxes[0]->getOpened());
  tap(boxes[0]);
  // The lost request must leave the box closed yet free to tap; a box still marked as pending
  // would fail here.
  ASSERT_TRUE(waitUntil([&boxes] { return boxes[0]->getOpened(); }, 5)) << "the box can be asked for again";
  ASSERT_TRUE(waitUntil([this] { return !dynamic_cast<TeamwarFightWinPanel*>(views().getTopPanel())->isBusy(); }, 5));
  settle();
  Stage::tap(windowPoint(0.5f, 0.1f));
  ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
  ASSERT_TRUE(onTeamPage());
}

TEST_F(TeamwarJourney, AFrameWhoseTeamIsLostToACutFillsOnceTheConnectionIsBack) {
  enterAs();
  // Armed before the panel opens, since opening is what asks for the team's state.
  server().delayNext(eMessageTeam_GetTeamInfo_C, 20);
  open(PanelType::Teamwar);
  ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
  // Gives the request time to go out, so that the cut takes an answer already owed.
  wait(0.5f);
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  // The frame is not touched in between: it has to ask for the state again by itself once the role
  // is back.
  EXPECT_TRUE(onListPage()) << "the targets come: " << describe();
}

}  // namespace
}  // namespace velmora
