#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/Lang.h"
#include "Classes/app/PanelType.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/modes/TeamwarInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/modes/teamwar/TeamwarMain.h"
#include "Classes/view/modes/teamwar/TeamwarSelect.h"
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
constexpr uint32_t kBronzeJar = 30004;

class TeamwarJourney : public testing::Test, protected test::Journey {
 protected:
  /// The town's way into the team battle: the adventures, then the team battle's card.
  void openFromTown() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    settle();
    // The team battle's card, "Gem pouches" to win, lies further along.
    for (int page = 0; page < 4 && !showsText("Gem pouches"); ++page) {
      tap("btn_arrow_right");
      settle();
    }
    tapText("Gem pouches");
    ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
    settle();
  }
  void openTeamwar() {
    open(PanelType::Teamwar);
    settle();
  }
  std::vector<TeamwarSelectCell*> targets() { return findEvery<TeamwarSelectCell>(); }
  std::vector<TeamwarMainCell*> places() { return findEvery<TeamwarMainCell>(); }
  /// The figures of the page stand once their armatures have come.
  bool figuresStand(Where where) {
    return waitUntil(
        [this] {
          const auto figures = findEvery<RolePlayer>();
          return !figures.empty() &&
                 std::ranges::all_of(figures, [](const RolePlayer* figure) { return figure->isLoaded(); });
        },
        5, where);
  }
  bool onTeamPage(Where where = Where::current()) {
    return waitUntil([this] { return !places().empty(); }, 5, where) && settle(10, where) && figuresStand(where);
  }
  bool onListPage(Where where = Where::current()) {
    return waitUntil([this] { return !targets().empty(); }, 5, where) && settle(10, where) && figuresStand(where);
  }
  /// Founds a team for the first target by touches.
  void foundTeam(unsigned target = 0) {
    ASSERT_TRUE(onListPage());
    ASSERT_GT(targets().size(), target);
    tap(targets()[target]);
    settle();
    tap(find("btn_create", targets()[target]));
    ASSERT_TRUE(onTeamPage());
  }
  static std::optional<Chat> lineOf(const test::Bot& bot) {
    for (const test::Bot::Frame& frame : bot.inbox) {
      Chat line;
      if (frame.id == eMessageRole_Chat_CS && line.ParsePartialFromString(frame.body)) return line;
    }
    return std::nullopt;
  }
  static std::vector<uint16_t> idsOf(const test::Bot& bot) { return bot.inboxIds(); }
  std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    for (const auto& member : teamwar().getMemberList()) names.push_back(member.name);
    return names;
  }
};

TEST_F(TeamwarJourney, ACaptainInvitesThroughTheChatAndTheOneWhoJoinsIsSeenByBoth) {
  server().createRole("bob", "Bob");
  enterAs();
  test::Bot bob(server());
  const uint64_t bobId = bob.enterAs("bob");

  openFromTown();
  ASSERT_TRUE(onListPage());
  ASSERT_EQ(targets().size(), 3u) << "one card a target";
  EXPECT_EQ(text("role_name", targets()[1]), "Rook");
  EXPECT_FALSE(shows("pop_menu"));
  shot("teamwar/list");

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
  ASSERT_EQ(places().size(), 5u);
  EXPECT_EQ(text("role_name", places()[0]), player().getRoleName());
  EXPECT_TRUE(find("text_waiting", places()[1]));
  shot("teamwar/team_alone");

  // The captain's call reaches the other player as it was written.
  tap("btn_world_invite");
  ASSERT_TRUE(waitFor("label_input"));
  settle();
  EXPECT_NE(text("text_tips").find("<font color='#45f8ff' size='20' border='1' borderColor='#000000'>Oakheart</font>"),
            std::string::npos);
  Stage::tap(centreOf(*find("label_input")));
  type("Come along");
  shot("teamwar/invite");
  tap("btn_send");
  settle();
  const uint64_t teamId = teamwar().getTeamID();
  bob.poll();
  const std::optional<Chat> call = lineOf(bob);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(call->content(), "[20004," + std::to_string(teamId) + "]Come along\x02");

  msg::team::MessageJoinTeamRequest join;
  join.set_teamid(teamId);
  ASSERT_EQ(bob.send(join), 0u);
  const std::vector<uint16_t> heard = idsOf(bob);
  const auto notice = std::ranges::find(heard, eMessageTeam_NotifyMemberInfo_S);
  const auto reply = std::ranges::find(heard, eMessageTeam_JoinTeam_S);
  ASSERT_NE(notice, heard.end());
  EXPECT_LT(notice, reply) << "the members come before the reply that the page follows";
  const auto members = bob.got<msg::team::MessageNotifyMemberInfo>();
  ASSERT_EQ(members.memberlist_size(), 2);
  EXPECT_EQ(members.memberlist(0).roleid(), player().getRoleID()) << "the captain first";
  EXPECT_EQ(members.memberlist(1).roleid(), bobId);
  EXPECT_EQ(members.formation_size(), 6);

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
  tap("btn_add");
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::social::eErrorcodeSocial_AlreadyApply), 2));
  settle();
  tap("btn_chat");
  ASSERT_TRUE(waitForPanel(PanelType::Chat));
  settle();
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
  const auto found = [](test::Bot& bot, uint32_t target) {
    msg::team::MessageCreateTeamRequest create;
    create.set_heroid(target);
    EXPECT_EQ(bot.send(create), 0u);
    return bot.got<msg::team::MessageCreateTeamResponse>().teamid();
  };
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
  invite(bob, "[20004," + std::to_string(bobTeam) + "]Bob's jar");
  invite(cid, "[30004," + std::to_string(cidTeam) + "]Cid's jar");
  invite(cid, "[99,7]no such foe");
  invite(cid, "[20004]torn");
  ASSERT_TRUE(waitForText("torn", 2));
  settle();
  EXPECT_EQ(findAll("btn_join").size(), 2u) << "an unknown target or a torn invitation is plain text";
  shot("teamwar/chat_invitations");

  // The lower one is Bob's, the older.
  const std::vector<lumo::Widget*> joins = findAll("btn_join");
  ASSERT_EQ(joins.size(), 2u);
  Stage::tap(joins[1]);
  ASSERT_TRUE(waitFor("btn_positive", 2));
  settle();
  tap("btn_positive");
  ASSERT_TRUE(waitForPanel(PanelType::Teamwar));
  ASSERT_TRUE(onTeamPage());
  EXPECT_FALSE(isOpen(PanelType::Chat));
  EXPECT_EQ(teamwar().getTeamID(), bobTeam);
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

}  // namespace
}  // namespace velmora
