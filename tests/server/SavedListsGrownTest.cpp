// A saved player whose every list has grown beyond what one frame carries, as an older server or a damaged row may
// leave it, is served as ever: each request of the start-up, and each that lists what the player keeps, is answered
// with what the tables name, each once, as far as a frame goes; and a cargo robbed by thousands pays out. The save
// stays as it was.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/comm/transport/Frame.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/NameRules.h"
#include "escort.pb.h"
#include "hero.pb.h"
#include "item.pb.h"
#include "level.pb.h"
#include "operation.pb.h"
#include "rich.pb.h"
#include "role.pb.h"
#include "saved.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Folders.h"
#include "tests/support/SavedFile.h"
#include "tests/support/SavedLists.h"

namespace saved_lists_grown {

using namespace velmora;
using testing::IsSupersetOf;
namespace role = msg::role;
namespace operation = msg::operation;

constexpr const char* kVeteran = "veteran";
constexpr int64_t kNoon = 1'800'000'000;
/// The daily counters that the client asks for after it has entered the game.
constexpr msg::DoneType kDailyCounters[] = {msg::eDoneType_BuyStrength,     msg::eDoneType_BuyItem,
                                            msg::eDoneType_Level,           msg::eDoneType_BuySkillPoint,
                                            msg::eDoneType_ExchangeTimes,   msg::eDoneType_EscortInspireTimes,
                                            msg::eDoneType_BossInspireTimes};

using Numbers = std::vector<uint64_t>;

/// One request and the list of its reply that comes from what the player keeps; `once` when each entry names a thing
/// that is or is not so (a feature open, a guide finished), which is then listed once.
struct Asked {
  std::string name;
  uint16_t id;
  std::string body;
  std::function<Numbers(const test::Bot&)> listed;
  bool once = false;
};

template <class Message>
std::string bodyOf(const std::function<void(Message&)>& fill) {
  Message message;
  fill(message);
  return message.SerializePartialAsString();
}

template <class Reply, class List>
std::function<Numbers(const test::Bot&)> listOf(List (Reply::*list)() const) {
  return [list](const test::Bot& bot) {
    const Reply reply = bot.got<Reply>();
    const auto& entries = (reply.*list)();
    return Numbers(entries.begin(), entries.end());
  };
}

class SavedListsGrown : public testing::Test {
 protected:
  SavedListsGrown() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    server.setClock(kNoon);
    server.createRole(kVeteran);
    // A count of each kind that the client asks for, and of many levels, whose list then grows the most.
    server.edit(kVeteran, [](test::SavedPlayer& player) {
      for (const msg::DoneType counter : kDailyCounters)
        (*player.mutable_daily())[static_cast<uint64_t>(counter) << 32] = 1;
      const auto& levels = cfgRows<AreaZoneCfg>();
      for (size_t i = 0; i < std::min<size_t>(levels.size(), 40); ++i)
        (*player.mutable_daily())[static_cast<uint64_t>(msg::eDoneType_Level) << 32 | levels[i]->getZone_id()] = 1;
    });
  }
  ~SavedListsGrown() override { CfgMgr::destroy(); }

  /// The requests, with what they list: those of the start-up in the client's order, then those of the screens that
  /// list the rest of what a player keeps.
  static std::vector<Asked> requests(uint32_t latestChapter, uint32_t shop, uint32_t leader) {
    std::vector<Asked> asked = {{"events", eMessageOperation_GetOperationInfo_C}};
    for (const msg::DoneType counter : kDailyCounters) {
      asked.push_back(
          {"daily " + std::to_string(counter), eMessageRole_DailyDoTimes_C,
           bodyOf<role::MessageDailyDoTimesRequest>([counter](auto& request) { request.set_type(counter); }),
           [](const test::Bot& bot) {
             Numbers ids;
             const auto reply = bot.got<role::MessageDailyDoTimesResponse>();
             for (const auto& entry : reply.times()) ids.push_back(entry.id());
             return ids;
           }});
    }
    const std::vector<Asked> more = {
        {"chapters", eMessageLevel_ChapterList_C, {}, listOf(&msg::level::MessageAllChapterList::list), true},
        {"latest chapter", eMessageLevel_Chapter_C,
         bodyOf<msg::level::MessageGetChapter>([=](auto& request) { request.set_chapter(latestChapter); })},
        {"items", eMessageItem_DetailInfos_C},
        {"soul", eMessageRole_GetSoulInfo_C},
        {"heroes", eMessageHero_HeroList_C, {}, listOf(&msg::hero::MessageHeroListResponse::formation)},
        {"friends", eMessageSocial_GetRelation_C},
        {"invitations", eMessageSocial_GetInvitation_C},
        {"arena", eMessageArena_ArenaInfo_C},
        {"features", eMessageRole_GetOpenSystem_C, {}, listOf(&role::MessageGetOpenSystemResponse::systemid), true},
        {"shops", eMessageItem_GetShopList_C},
        {"seven days",
         eMessageOperation_GetSevenOnlineInfo_C,
         {},
         listOf(&operation::MessageGetSevenOnlineInfoResponse::onlinedays),
         true},
        {"garden",
         eMessageOperation_GetGardenInfo_C,
         {},
         listOf(&operation::MessageGetGardenInfoResponse::rewardid),
         true},
        {"sign-in",
         eMessageOperation_QuerySigninInfo_C,
         {},
         [](const test::Bot& bot) {
           const auto reply = bot.got<operation::MessageQuerySigninInfoResponse>();
           return Numbers(reply.rewardinfo().drawrecords().begin(), reply.rewardinfo().drawrecords().end());
         },
         true},
        {"guides",
         eMessageRole_GetTiroGuideInfo_C,
         {},
         listOf(&role::MessageGetTiroGuideInfoResponse::finishlist),
         true},
        {"dialogues", eMessageRole_GetDialogue_C,
         bodyOf<role::MessageGetDialogueRequest>([](auto& request) { request.set_index(0); }),
         listOf(&role::MessageGetDialogueResponse::list), true},
        // Beyond the start-up.
        {"escort",
         eMessageEscort_GetEscortInfo_C,
         {},
         listOf(&msg::escort::MessageGetEscortInfoResponse::helplist),
         true},
        {"cargo", eMessageEscort_GetCargoInfo_C},
        {"robberies", eMessageEscort_GetRobRecord_C},
        {"cargos found", eMessageEscort_GetDetectList_C},
        {"quests", eMessageQuest_GetQuestList_C},
        {"dice board",
         eMessageRich_RichInfo_C,
         {},
         [](const test::Bot& bot) {
           const auto reply = bot.got<msg::rich::MessageRichInfoResponse>();
           return Numbers(reply.richinfo().execslots().begin(), reply.richinfo().execslots().end());
         },
         true},
        {"inbox", eMessageMail_GetInBox_C},
        {"shop", eMessageItem_GetShopInfo_C,
         bodyOf<msg::item::MessageGetShopInfoRequest>([=](auto& request) { request.set_shopid(shop); })},
        {"leader", eMessageHero_SetLeader_C,
         bodyOf<msg::hero::MessageSetLeaderRequest>([=](auto& request) { request.set_leaderid(leader); }),
         listOf(&msg::hero::MessageSetLeaderResponse::formation)},
    };
    asked.insert(asked.end(), more.begin(), more.end());
    return asked;
  }

  test::TestServer server;
};

TEST_F(SavedListsGrown, EveryListBeyondAFrameIsAnsweredWithWhatThePlainSaveListedEachOnce) {
  // The plain save, as the game leaves it: a board visited, a cargo at sea; what each request lists.
  uint32_t latestChapter = 0;
  uint32_t shop = 0;
  uint32_t leader = 0;
  std::vector<Numbers> plain;
  {
    test::Bot bot(server);
    bot.enterAs(kVeteran);
    ASSERT_EQ(bot.send(eMessageRich_RichInfo_C), 0u);
    ASSERT_EQ(bot.send(eMessageEscort_StartEscort_C), 0u);
    ASSERT_EQ(bot.send(eMessageLevel_ChapterList_C), 0u);
    const auto chapters = bot.got<msg::level::MessageAllChapterList>().list();
    ASSERT_FALSE(chapters.empty());
    latestChapter = *std::ranges::max_element(chapters);
    ASSERT_EQ(bot.send(eMessageItem_GetShopList_C), 0u);
    ASSERT_FALSE(bot.got<msg::item::MessageAllShopList>().shoplist().empty());
    shop = bot.got<msg::item::MessageAllShopList>().shoplist(0).id();
    leader = server.player(kVeteran).leader();
    for (const Asked& asked : requests(latestChapter, shop, leader)) {
      ASSERT_EQ(bot.send(asked.id, asked.body), 0u) << asked.name;
      plain.push_back(asked.listed ? asked.listed(bot) : Numbers());
    }
  }

  const auto bag = server.player(kVeteran).items();

  // Every list and map of the save grown beyond a frame, the cargo's robbers and the cargos found among them.
  std::vector<std::string> grown;
  server.edit(kVeteran, [&grown](test::SavedPlayer& player) {
    grown = test::growEveryList(player);
    player.mutable_escort()->set_found_at(kNoon);
  });
  const test::SavedPlayer saved = server.player(kVeteran);
  EXPECT_THAT(grown, IsSupersetOf({"features", "days_online", "formation", "daily", "story.completed_chapters",
                                   "guidance.finished_guides", "guidance.seen_dialogues", "garden.boxes",
                                   "escort.robbers", "escort.helped", "sign_in.drawn", "dice_board.cleared"}));
  EXPECT_GT(saved.features_size(), velmora::PackHead::kMaxBodySize / 5);

  test::Bot bot(server);
  bot.enterAs(kVeteran);
  const std::vector<Asked> asked = requests(latestChapter, shop, leader);
  for (size_t i = 0; i < asked.size(); ++i) {
    SCOPED_TRACE(asked[i].name);
    const uint32_t refusal = bot.send(asked[i].id, asked[i].body);
    EXPECT_EQ(refusal, 0u) << "refused";
    if (refusal != 0 || !asked[i].listed) continue;
    const Numbers listed = asked[i].listed(bot);
    EXPECT_THAT(listed, IsSupersetOf(plain[i])) << "what the plain save listed is listed still";
    if (asked[i].once) {
      EXPECT_EQ(std::set<uint64_t>(listed.begin(), listed.end()).size(), listed.size()) << "each once";
    }
  }
  EXPECT_EQ(server.player(kVeteran).features_size(), saved.features_size()) << "the save keeps what it held";
  EXPECT_EQ(server.player(kVeteran).guidance().seen_dialogues_size(), saved.guidance().seen_dialogues_size());

  // The cargo has come in: its reward names as many of its thousands of robbers as a frame carries, in their order.
  // The bag is as the plain save had it, as a full one refuses the reward by rule.
  server.setClock(kNoon + int64_t{rules::escortMinutes(saved.escort().quality())} * 60 + 1);
  server.edit(kVeteran, [&bag](test::SavedPlayer& player) { *player.mutable_items() = bag; });
  ASSERT_EQ(bot.send(eMessageEscort_GetReward_C), 0u);
  const auto reward = bot.got<msg::escort::MessageGetRewardResponse>();
  ASSERT_GT(reward.robber_size(), 1000);
  EXPECT_LT(reward.robber_size(), saved.escort().robbers_size());
  for (int i = 0; i < reward.robber_size(); i += 997)
    EXPECT_EQ(reward.robber(i), rules::shownName(saved.escort().robbers(i))) << i;
  EXPECT_EQ(server.player(kVeteran).escort().robbers_size(), 0) << "paid out";
}

// A team is kept beside the players, and its lists grow as theirs may: its page lists as many members as a team takes
// and its six seats.
TEST(SavedListsGrownTeam, ATeamWhoseListsGrewBeyondAFrameShowsItsPage) {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  test::TestServer server;
  constexpr uint32_t kClayJar = 20004;
  server.setClock(kNoon);
  server.createRole(kVeteran);
  uint64_t teamId = 0;
  {
    test::Bot captain(server);
    captain.enterAs(kVeteran);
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
    EXPECT_THAT(test::growEveryList(team), IsSupersetOf({"members", "formation"}));
    file.execute("UPDATE teams SET state = ? WHERE id = " + std::to_string(teamId), team.SerializeAsString());
  }
  server.restart();
  test::Bot captain(server);
  captain.enterAs(kVeteran);
  ASSERT_EQ(captain.send(msg::team::MessageGetTeamInfoRequest()), 0u);
  const auto page = captain.got<msg::team::MessageGetTeamInfoResponse>();
  EXPECT_EQ(page.teamid(), teamId);
  EXPECT_GE(page.memberlist_size(), 1);
  EXPECT_LE(page.memberlist_size(), 5);
  EXPECT_EQ(page.formation_size(), 6);
  CfgMgr::destroy();
}

}  // namespace saved_lists_grown
