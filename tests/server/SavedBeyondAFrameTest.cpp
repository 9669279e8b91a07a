// Every list that the server sends from what it keeps of a player goes out in one frame. An older server, or a careless
// hand, may have kept one entry that no frame carries even alone (a letter of 70,000 bytes, a field that this server
// does not know): that entry stays stored and is left out, and the entries behind it are listed as ever.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/NameRules.h"
#include "arena.pb.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "mail.pb.h"
#include "saved.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Folders.h"
#include "tests/support/SavedFile.h"

namespace saved_beyond_a_frame {

using namespace velmora;
namespace mail = msg::mail;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

/// A field that an older server wrote and this one does not know, as long as a frame and more.
template <class Row>
Row& oversized(Row& row) {
  row.GetReflection()->MutableUnknownFields(&row)->AddLengthDelimited(999, std::string(70'000, 'x'));
  return row;
}

/// One list: what plants an oversized row before others in the saved player (giving the ids of those behind it and of
/// the oversized one), and the ids that the list's reply holds.
struct List {
  const char* name;
  std::function<void(test::SavedPlayer&, std::set<uint64_t>& behind, uint64_t& big)> plant;
  std::function<std::set<uint64_t>(test::Bot&)> listed;
};

mail::MailDetailInfo letter(test::SavedPlayer& player, const std::string& content, bool gift) {
  mail::MailDetailInfo mail;
  player.set_last_mail(player.last_mail() + 1);
  mail.set_id(player.last_mail());
  mail.set_type(mail::eMailType_System);
  mail.set_status(mail::eMailStatus_Unread);
  mail.set_timestamp(1);
  mail.set_sender(0);
  mail.set_sendername("Keeper");
  mail.set_title("Old news");
  mail.set_content(content);
  if (gift) {
    msg::Resource& resource = *mail.add_attachment();
    resource.set_type(msg::Resource::eResourceType_Props);
    resource.set_object(1);
    resource.set_count(100);
  }
  return mail;
}

const List kLists[] = {
    {"TheInbox",
     [](test::SavedPlayer& player, std::set<uint64_t>& behind, uint64_t& big) {
       // One in the box as it was kept, and one first in the waiting line with letters and gifts behind it.
       mail::MailDetailInfo inBox = letter(player, std::string(70'000, 'a'), false);
       *player.add_mails() = inBox;
       mail::MailDetailInfo waiting = letter(player, std::string(70'000, 'b'), true);
       big = waiting.id();
       *player.add_waiting_mails() = waiting;
       for (const bool gift : {true, false, true}) {
         const mail::MailDetailInfo after = letter(player, "Behind it", gift);
         behind.insert(after.id());
         *player.add_waiting_mails() = after;
       }
     },
     [](test::Bot& bot) {
       EXPECT_EQ(bot.send(mail::MessageGetInBoxRequest()), 0u);
       std::set<uint64_t> ids;
       const auto reply = bot.got<mail::MessageGetInBoxResponse>();
       for (const auto& mail : reply.mailbox()) ids.insert(mail.id());
       return ids;
     }},
    {"TheItems",
     [](test::SavedPlayer& player, std::set<uint64_t>& behind, uint64_t& big) {
       auto& items = *player.mutable_items();
       ASSERT_GT(items.size(), 1);
       for (const auto& item : items) behind.insert(item.base().entityid());
       msg::item::ItemDetailInfo copy = items.Get(items.size() - 1);
       big = 9'000'000;
       copy.mutable_base()->set_entityid(big);
       *items.Add() = oversized(copy);
       std::rotate(items.rbegin(), items.rbegin() + 1, items.rend());
     },
     [](test::Bot& bot) {
       EXPECT_EQ(bot.send(msg::item::MessageItemDetailInfosRequest()), 0u);
       std::set<uint64_t> ids;
       const auto reply = bot.got<msg::item::MessageItemDetailInfos>();
       for (const auto& item : reply.items()) ids.insert(item.base().entityid());
       return ids;
     }},
    {"TheHeroes",
     [](test::SavedPlayer& player, std::set<uint64_t>& behind, uint64_t& big) {
       auto& heroes = *player.mutable_heroes();
       ASSERT_GT(heroes.size(), 1);
       for (const auto& hero : heroes) behind.insert(hero.heroid());
       big = heroes.Get(0).heroid();
       behind.erase(big);
       oversized(*heroes.Mutable(0));
     },
     [](test::Bot& bot) {
       EXPECT_EQ(bot.send(msg::hero::MessageHeroListRequest()), 0u);
       std::set<uint64_t> ids;
       const auto reply = bot.got<msg::hero::MessageHeroListResponse>();
       for (const auto& hero : reply.group()) ids.insert(hero.heroid());
       return ids;
     }},
    {"TheArenasRecords",
     [](test::SavedPlayer& player, std::set<uint64_t>& behind, uint64_t& big) {
       auto& records = *player.mutable_arena()->mutable_records();
       for (uint64_t report = 1; report <= 3; ++report) {
         auto& record = *records.Add();
         record.set_roleid(100'001);
         record.set_rolename("Rival");
         record.set_level(10);
         record.set_leader(1);
         record.set_method(1);
         record.set_result(1);
         record.set_timestamp(1);
         record.set_rankchg(1);
         record.set_reportid(report);
         if (report == 1) {
           big = report;
           oversized(record);
         } else {
           behind.insert(report);
         }
       }
     },
     [](test::Bot& bot) {
       EXPECT_EQ(bot.send(msg::arena::MessageGetPKRecordsRequest()), 0u);
       std::set<uint64_t> ids;
       const auto reply = bot.got<msg::arena::MessageGetPKRecordsResponse>();
       for (const auto& record : reply.records()) ids.insert(record.reportid());
       return ids;
     }},
};

class SavedBeyondAFrame : public testing::TestWithParam<List> {
 protected:
  SavedBeyondAFrame() { CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip"); }
  ~SavedBeyondAFrame() override { CfgMgr::destroy(); }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_P(SavedBeyondAFrame, HoldsBackNoneOfTheRowsBehindIt) {
  const List& list = GetParam();
  server.createRole("veteran");
  std::set<uint64_t> behind;
  uint64_t big = 0;
  server.edit("veteran", [&](test::SavedPlayer& player) { list.plant(player, behind, big); });
  bot.enterAs("veteran");

  // Asked twice: the oversized row is no more listed the second time than the first, nor dropped.
  for (int time = 0; time < 2; ++time) {
    const std::set<uint64_t> listed = list.listed(bot);
    EXPECT_THAT(listed, IsSupersetOf(behind)) << "asked " << time + 1 << " times";
    EXPECT_THAT(listed, Not(Contains(big)));
  }
  const test::SavedPlayer kept = server.player("veteran");
  EXPECT_GT(kept.ByteSizeLong(), 70'000u) << "what no frame carries stays stored";
}

INSTANTIATE_TEST_SUITE_P(Lists, SavedBeyondAFrame, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

// A team's made-up member is kept with his name in the team's row: one kept far beyond a name is shown cut to the
// rule, and the team page lists every member.
TEST(SavedBeyondAFrameTeam, AMadeUpMembersNameKeptBeyondAFrameHoldsBackNoneOfTheTeam) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  constexpr int64_t kNoon = 1'800'000'000;
  constexpr uint32_t kClayJar = 20004;
  server.setClock(kNoon);
  server.createRole("veteran");
  uint64_t teamId = 0;
  {
    test::Bot captain(server);
    captain.enterAs("veteran");
    msg::team::MessageCreateTeamRequest founding;
    founding.set_heroid(kClayJar);
    ASSERT_EQ(captain.send(founding), 0u);
    teamId = captain.got<msg::team::MessageCreateTeamResponse>().teamid();
    // Made-up players come to a waiting team whose captain plays.
    for (int second = 1; second <= 200; ++second) server.setClock(kNoon + second);
  }
  server.kill();
  {
    test::SavedFile file(server.databasePath());
    server::saved::Team team;
    ASSERT_TRUE(team.ParseFromString(file.teamStateOf(teamId)));
    ASSERT_GT(team.members_size(), 1) << "made-up players have come";
    ASSERT_TRUE(team.members(1).invented());
    team.mutable_members(1)->set_name("Zed" + std::string(70'000, 'z'));
    file.execute("UPDATE teams SET state = ? WHERE id = " + std::to_string(teamId), team.SerializeAsString());
  }
  server.restart();
  test::Bot captain(server);
  captain.enterAs("veteran");
  ASSERT_EQ(captain.send(msg::team::MessageGetTeamInfoRequest()), 0u);
  const auto page = captain.got<msg::team::MessageGetTeamInfoResponse>();
  EXPECT_EQ(page.teamid(), teamId);
  ASSERT_GE(page.memberlist_size(), 2);
  EXPECT_EQ(page.memberlist(1).name(), rules::shownName("Zed" + std::string(70'000, 'z')));
  CfgMgr::destroy();
}

}  // namespace saved_beyond_a_frame
