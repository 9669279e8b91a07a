// Every integer place of a saved player, set in turn to the ends of its range, while the player sends every request:
// the server treats what its tables do not hold as damage and serves on, and the player beside him is served and
// unchanged.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "devkit/AccessToken.h"
#include "devkit/server/core/Numbering.h"
#include "devkit/server/core/Player.h"
#include "devkit/server/modules/story/LevelPlay.h"
#include "hero.pb.h"
#include "mail.pb.h"
#include "operation.pb.h"
#include "rich.pb.h"
#include "role.pb.h"
#include "saved.pb.h"
#include "tests/fuzz/Hostile.h"
#include "tests/support/Bot.h"
#include "tests/support/SavedFile.h"
#include "tests/support/SavedNumbers.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
using google::protobuf::Descriptor;
using google::protobuf::MessageFactory;
namespace role = msg::role;
namespace rich = msg::rich;

constexpr const char* kVictim = "veteran";
constexpr const char* kBystander = "veteran2";
/// The quiz of the tables, and how its day's counter of packs keeps a good: its kind above an id of 28 bits.
constexpr uint32_t kQuizActivity = 601;
constexpr int kQuizKindShift = 28;
/// Each value's places are spread over this many tests, which ctest runs side by side.
constexpr int kShards = 4;
/// The places by which the players' table names the row: damaged, the row is set aside whole.
constexpr std::string_view kRowNames[] = {"id", "zone"};

/// Groups of places damaged together: one place of each block of the saved player at a time, so that each group
/// breaks several features at once and no feature twice. The player's own numbers form one block.
std::vector<std::vector<std::string>> groups() {
  std::map<std::string, std::vector<std::string>> blocks;
  for (const std::string& place : test::integerPlaces(*server::saved::Player::descriptor())) {
    if (std::ranges::find(kRowNames, place) != std::end(kRowNames)) continue;
    const size_t dot = place.find('.');
    blocks[dot == std::string::npos ? "" : place.substr(0, dot)].push_back(place);
  }
  std::vector<std::vector<std::string>> grouped;
  for (const auto& [block, places] : blocks) {
    for (size_t i = 0; i < places.size(); ++i) {
      if (grouped.size() <= i) grouped.emplace_back();
      grouped[i].push_back(places[i]);
    }
  }
  return grouped;
}

/// One typical body of each request: every integer 1, a few entries in each list, known enums and plain text.
std::vector<std::pair<uint16_t, std::string>> requests() {
  test::Hostile hostile(62);
  std::vector<std::pair<uint16_t, std::string>> bodies;
  for (const auto& [id, types] : test::messagesById({"_C", "_CS"})) {
    for (const Descriptor* type : types) {
      bodies.emplace_back(id, hostile.extreme(*MessageFactory::generated_factory()->GetPrototype(type), 1));
    }
  }
  return bodies;
}

struct Shard {
  uint64_t value;
  int shard;
};

void PrintTo(const Shard& shard, std::ostream* out) { *out << shard.value << "/" << shard.shard; }

class SavedNumbers : public testing::TestWithParam<Shard> {
 protected:
  SavedNumbers() {
    server.createRole(kVictim);
    server.createRole(kBystander);
    prepareVictim();
    base = server.player(kVictim);
    bystander->enterAs(kBystander);
    EXPECT_EQ(bystander->send(eMessageUtils_Ping_CS), 0u);
    bystanderBefore = server.player(kBystander);
  }

  /// Gives the victim something in each feature, so that a damaged number has something to break: a board walked
  /// on, the welcome mail's gifts to take, and every daily counter counted once.
  void prepareVictim() {
    {
      test::Bot victim(server);
      victim.enterAs(kVictim);
      victim.send(eMessageRich_RichInfo_C);
      victim.send(eMessageRich_Dice_C);
    }
    server.edit(kVictim, [this](test::SavedPlayer& player) {
      // Skill points that still grow, and a hosting under way, whose moments the clock is measured from.
      (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::SkillPoint)] = 0;
      auto& tower = *player.mutable_tower();
      tower.set_host_floor(1);
      tower.set_host_slot(1);
      tower.set_host_start(server.clock());
      for (const server::Block& block : server::daily::kAll) {
        for (uint32_t counter = block.first; counter < block.first + block.size; ++counter) {
          (*player.mutable_daily())[server::dailyKey(counter, 0)] += 1;
          (*player.mutable_daily())[server::dailyKey(counter, 1)] += 1;
        }
      }
    });
  }

  /// Logs the victim in as a client would; false when the server refuses his role.
  static bool enter(test::Bot& bot) {
    role::MessageRoleLogin login;
    login.set_account(kVictim);
    login.set_zoneindex(1);
    login.set_token(devkit::accessTokenFor(kVictim));
    if (bot.send(login) != 0) return false;
    const auto roles = bot.got<role::MessageRoleList>();
    if (roles.rolelist().empty()) return false;
    role::MessageRoleEnterGame entry;
    entry.set_roleid(roles.rolelist(0).roleid());
    entry.set_token(roles.entertoken());
    return bot.send(entry) == 0;
  }

  /// The victim sends every request on the damaged state; the bystander must be answered after it.
  void play(const std::string& what) {
    test::Bot victim(server);
    if (enter(victim)) {
      ++entered;
      for (const auto& [id, body] : kRequests) {
        if (victim.send(id, body) == 0) ++answered;
        ASSERT_TRUE(server.isRunning()) << what << ", request " << id;
        lastRequest = id;
        if (victim.isClosed()) break;
      }
    }
    ASSERT_TRUE(server.isRunning()) << what;
    // He looks at the victim too, as another player does: the rankings and his details.
    role::MessageGetRankListRequest ranks;
    ranks.set_type(msg::eRankType_Battlepoint);
    EXPECT_EQ(bystander->send(ranks), 0u) << what;
    role::MessageGetRoleInfoRequest details;
    details.set_roleid(base.id());
    bystander->send(details);
    ASSERT_TRUE(server.isRunning()) << what;
  }

  /// A number by which the table names the row goes in through the file, as the server sets such a row aside and
  /// never writes it; the victim's row is put back the same way.
  void writeRow(const test::SavedPlayer& state) {
    server.kill();
    test::SavedFile(server.databasePath()).setState(kVictim, state.SerializeAsString());
    server.restart();
    bystander = std::make_unique<test::Bot>(server);
    bystander->enterAs(kBystander);
  }

  static inline const std::vector<std::pair<uint16_t, std::string>> kRequests = requests();

  test::TestServer server;
  test::SavedPlayer base;
  std::unique_ptr<test::Bot> bystander = std::make_unique<test::Bot>(server);
  test::SavedPlayer bystanderBefore;
  uint16_t lastRequest = 0;
  int entered = 0;
  int answered = 0;
};

TEST_P(SavedNumbers, EachPlaceAtAnEndOfItsRangeLeavesTheServerServingAndTheBystanderUnchanged) {
  const uint64_t value = GetParam().value;
  const int shard = GetParam().shard;
  const auto all = groups();
  for (size_t group = static_cast<size_t>(shard); group < all.size(); group += kShards) {
    std::string what = "at " + std::to_string(value) + ":";
    for (const std::string& place : all[group]) what += " " + place;
    try {
      server.edit(kVictim, [&](test::SavedPlayer& player) {
        player = base;
        for (const std::string& place : all[group]) EXPECT_GT(test::setEverywhere(player, place, value), 0) << place;
      });
      play(what);
    } catch (const std::exception& error) {
      FAIL() << what << ", after request " << lastRequest << ": " << error.what();
    }
    if (HasFatalFailure()) return;
  }

  if (shard == 0) {
    for (const std::string_view name : kRowNames) {
      const std::string place(name);
      test::SavedPlayer damaged = base;
      test::setEverywhere(damaged, place, value);
      writeRow(damaged);
      play("at " + std::to_string(value) + ": " + place);
      writeRow(base);
    }
  }
  EXPECT_GT(answered, 0) << "the victim was served nothing, in " << entered << " logins";
  server.edit(kVictim, [&](test::SavedPlayer& player) { player = base; });
  google::protobuf::util::MessageDifferencer differ;
  std::string difference;
  differ.ReportDifferencesToString(&difference);
  EXPECT_TRUE(differ.Compare(bystanderBefore, server.player(kBystander))) << difference;
}

std::vector<Shard> shards() {
  std::vector<Shard> all;
  for (const uint64_t value : test::kSavedExtremes) {
    for (int shard = 0; shard < kShards; ++shard) all.push_back({value, shard});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Extremes, SavedNumbers, testing::ValuesIn(shards()), [](const auto& info) {
  return "At" + std::to_string(info.param.value) + "Shard" + std::to_string(info.param.shard);
});

constexpr uint64_t kHalf = uint64_t{1} << 31;
constexpr uint64_t kMost = 0xFFFF'FFFFu;
/// A guard dungeon open on the test's day, and one of its levels.
constexpr uint32_t kGuardDungeon = 401;
constexpr uint32_t kGuardLevel = 40101;

void standOnBoard(test::SavedPlayer& player, uint32_t floor) {
  auto& board = *player.mutable_dice_board();
  board.set_floor(floor);
  board.set_slot(1);
  board.set_state(rich::eRichState_Throw);
}

/// The first cell of the first floor that holds boxes, and its event.
std::pair<uint32_t, uint32_t> firstBoxes() {
  constexpr int kBoxes = 5;
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  uint32_t cell = 0;
  for (const FindCfg* row : cfgRows<FindCfg>()) {
    if (row->getSceneid() != 1) continue;
    ++cell;
    const FindEventCfg* event = cfgRow<FindEventCfg>(row->getEventid());
    if (event && event->getEventtype() == kBoxes) return {cell, static_cast<uint32_t>(row->getEventid())};
  }
  ADD_FAILURE() << "the first floor holds no boxes";
  return {1, 0};
}

/// An item that is worn, of which each is an entity of its own.
uint32_t firstWornItem() {
  CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
  for (const ItemCfg* row : cfgRows<ItemCfg>()) {
    if (isWearable(static_cast<ItemTypeEnum>(row->getType()))) return static_cast<uint32_t>(row->getId());
  }
  ADD_FAILURE() << "no item is worn";
  return 0;
}

/// The first story level that the player has passed.
uint32_t firstPassedLevel(const test::SavedPlayer& player) {
  uint32_t first = UINT32_MAX;
  for (const auto& [level, grade] : player.story().grades()) first = std::min(first, level);
  return first;
}

/// A mail of the game's with one gift.
void mailGift(test::SavedPlayer& player, msg::Resource::Type type, uint32_t object, uint32_t count) {
  msg::mail::MailDetailInfo& mail = *player.add_mails();
  mail.set_id(player.last_mail() + 1);
  player.set_last_mail(mail.id());
  mail.set_type(msg::mail::eMailType_System);
  mail.set_status(msg::mail::eMailStatus_Unread);
  mail.set_timestamp(0);
  mail.set_sender(0);
  mail.set_sendername("");
  mail.set_title("Gift");
  mail.set_content("");
  msg::Resource& gift = *mail.add_attachment();
  gift.set_type(type);
  gift.set_object(object);
  gift.set_count(count);
}

/// A damaged number of the veteran's record that once ended the server or gave something away, what he then asks, and
/// what the game does instead.
struct Fault {
  std::string name;
  std::function<void(test::SavedPlayer&)> damage;
  std::function<void(test::Bot&, test::TestServer&)> check;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::vector<Fault> faults() {
  std::vector<Fault> all;
  for (const uint64_t floor : {uint64_t{4}, kHalf, kMost}) {
    // A floor that no table holds has no cells to walk round: the board starts again, as on a first visit.
    all.push_back({"Floor" + std::to_string(floor), [floor](auto& player) { standOnBoard(player, floor); },
                   [](test::Bot& bot, test::TestServer& server) {
                     EXPECT_EQ(bot.send(eMessageRich_Dice_C), 0u);
                     EXPECT_EQ(server.player(kVictim).dice_board().floor(), 1u);
                   }});
  }
  all.push_back({"StateUnknown",
                 [](auto& player) {
                   standOnBoard(player, 1);
                   player.mutable_dice_board()->set_state(static_cast<uint32_t>(kHalf));
                 },
                 [](test::Bot& bot, test::TestServer&) {
                   EXPECT_EQ(bot.send(eMessageRich_RichInfo_C), 0u);
                   EXPECT_EQ(bot.got<rich::MessageRichInfoResponse>().state(), rich::eRichState_Throw);
                 }});
  // Boxes waiting in an order that is no shuffle of them are opened as they stand in the table.
  all.push_back({"BoxesInAnOrderOfNone",
                 [](auto& player) {
                   const auto [cell, event] = firstBoxes();
                   standOnBoard(player, 1);
                   auto& board = *player.mutable_dice_board();
                   board.set_slot(cell);
                   board.set_state(rich::eRichState_Execute);
                   board.set_waiting(event);
                   const auto boxes = CfgUtil::readIntList2(cfgRow<FindEventCfg>(static_cast<int>(event))->getValue());
                   for (size_t box = 0; box < boxes.size(); ++box) board.add_box_order(static_cast<uint32_t>(kHalf));
                 },
                 [](test::Bot& bot, test::TestServer&) {
                   rich::MessageOpenBoxRequest open;
                   open.set_index(0);
                   EXPECT_EQ(bot.send(open), 0u);
                 }});
  for (const uint64_t property : {uint64_t{0}, uint64_t{999}, kHalf}) {
    // A gift of a property the game does not have is not granted; the mail's other gifts are, and it is taken.
    all.push_back({"GiftOfProperty" + std::to_string(property),
                   [property](auto& player) {
                     mailGift(player, msg::Resource::eResourceType_Props, static_cast<uint32_t>(property), 5);
                   },
                   [property](test::Bot& bot, test::TestServer& server) {
                     const test::SavedPlayer before = server.player(kVictim);
                     msg::mail::MessageGotAttachmentRequest take;
                     take.set_mailid(before.last_mail());
                     EXPECT_EQ(bot.send(take), 0u);
                     const test::SavedPlayer after = server.player(kVictim);
                     EXPECT_EQ(after.mails().rbegin()->status(), msg::mail::eMailStatus_Drawed);
                     EXPECT_FALSE(after.properties().contains(static_cast<uint32_t>(property)));
                     EXPECT_EQ(after.properties().size(), before.properties().size());
                   }});
  }
  for (const msg::Resource::Type kind : {msg::Resource::eResourceType_Hero, msg::Resource::eResourceType_Item}) {
    const std::string name = kind == msg::Resource::eResourceType_Hero ? "Heroes" : "Items";
    // A gift of more than the roster or the bag can ever hold is given as far as they hold it, at once.
    all.push_back({"GiftOfCountless" + name,
                   [kind](auto& player) {
                     const bool hero = kind == msg::Resource::eResourceType_Hero;
                     mailGift(player, kind, hero ? player.leader() : firstWornItem(), static_cast<uint32_t>(kMost));
                   },
                   [](test::Bot& bot, test::TestServer& server) {
                     const test::SavedPlayer before = server.player(kVictim);
                     msg::mail::MessageGotAttachmentRequest take;
                     take.set_mailid(before.last_mail());
                     EXPECT_EQ(bot.send(take), 0u);
                     const test::SavedPlayer after = server.player(kVictim);
                     EXPECT_EQ(after.mails().rbegin()->status(), msg::mail::eMailStatus_Drawed);
                     EXPECT_LE(after.items_size() - before.items_size(), 1000) << "a bagful at most";
                   }});
  }
  for (const uint64_t used : {kHalf, kMost}) {
    // More free throws used than the day gives leaves none: a throw is paid for, and the count never wraps to none.
    all.push_back({"FreeThrowsUsed" + std::to_string(used),
                   [used](auto& player) {
                     standOnBoard(player, 1);
                     (*player.mutable_daily())[server::dailyKey(server::kDiceThrows)] = static_cast<uint32_t>(used);
                     (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::GameCoin)] = 0;
                   },
                   [used](test::Bot& bot, test::TestServer& server) {
                     EXPECT_EQ(bot.send(eMessageRich_Dice_C),
                               static_cast<uint32_t>(rich::eErrorcodeRich_DiceCoinNotEnough));
                     EXPECT_EQ(server.player(kVictim).daily().at(server::dailyKey(server::kDiceThrows)), used);
                   }});
    // Controlled dice used beyond those free and those for sale leave none to buy.
    all.push_back({"ControlledDiceUsed" + std::to_string(used),
                   [used](auto& player) {
                     standOnBoard(player, 1);
                     (*player.mutable_daily())[server::dailyKey(server::kDiceControlled)] = static_cast<uint32_t>(used);
                   },
                   [](test::Bot& bot, test::TestServer&) {
                     rich::MessageRichDiceRequest controlled;
                     controlled.set_dicevalue(2);
                     EXPECT_EQ(bot.send(controlled), static_cast<uint32_t>(rich::eErrorcodeRich_UseControllDiceLimit));
                   }});
  }
  for (const uint64_t used : {kHalf, kMost}) {
    // A story level passed more often than its entries allow has none left.
    all.push_back(
        {"LevelEntriesUsed" + std::to_string(used),
         [used](auto& player) {
           const uint32_t level = firstPassedLevel(player);
           (*player.mutable_daily())[server::dailyKey(msg::eDoneType_Level, level)] = static_cast<uint32_t>(used);
         },
         [](test::Bot& bot, test::TestServer& server) {
           msg::battle::MessageIntoLevelsRequest enter;
           enter.set_level(firstPassedLevel(server.player(kVictim)));
           EXPECT_EQ(bot.send(enter), static_cast<uint32_t>(msg::battle::eErrorcodeBattle_IntoLevelTimesNotEnough));
         }});
    // A dungeon entered more often than its entries allow has none left.
    all.push_back({"DungeonEntriesUsed" + std::to_string(used),
                   [used](auto& player) {
                     (*player.mutable_daily())[server::dailyKey(server::kActivityEntries, kGuardDungeon)] =
                         static_cast<uint32_t>(used);
                   },
                   [](test::Bot& bot, test::TestServer&) {
                     msg::battle::MessageEnterGuardLevelRequest enter;
                     enter.set_activity(kGuardDungeon);
                     enter.set_level(kGuardLevel);
                     EXPECT_EQ(bot.send(enter), static_cast<uint32_t>(msg::battle::eErrorcodeBattle_GuardTimesLimit));
                   }});
  }
  // The gifts for days signed in total wait for the days of every cycle before theirs, however many were saved.
  all.push_back({"SignInCycle" + std::to_string(kHalf),
                 [](auto& player) {
                   auto& signIn = *player.mutable_sign_in();
                   signIn.set_cycle(static_cast<uint32_t>(kHalf));
                   signIn.set_total_days(31);
                   signIn.clear_drawn();
                 },
                 [](test::Bot& bot, test::TestServer&) {
                   for (uint32_t day = 1; day <= 31; ++day) {
                     msg::operation::MessageGetTotalSigninRewardRequest take;
                     take.set_day(day);
                     EXPECT_NE(bot.send(take), 0u) << "day " << day;
                   }
                 }});
  // A place of the formation that names a hero the player does not have is cleared when another hero takes it.
  all.push_back({"FormationOfAMissingHero",
                 [](auto& player) {
                   auto& formation = *player.mutable_formation();
                   *std::ranges::find_if(formation, [&](uint32_t seat) { return seat != player.leader(); }) =
                       static_cast<uint32_t>(kHalf);
                 },
                 [](test::Bot& bot, test::TestServer& server) {
                   const test::SavedPlayer before = server.player(kVictim);
                   const auto seat = std::ranges::find(before.formation(), static_cast<uint32_t>(kHalf));
                   ASSERT_NE(seat, before.formation().end());
                   const auto benched = std::ranges::find_if(before.heroes(), [&](const auto& hero) {
                     return std::ranges::find(before.formation(), hero.heroid()) == before.formation().end();
                   });
                   ASSERT_NE(benched, before.heroes().end());
                   msg::hero::MessageSetFormationRequest set;
                   set.set_hero(benched->heroid());
                   set.set_position(static_cast<uint32_t>(seat - before.formation().begin()) + 1);
                   EXPECT_EQ(bot.send(set), 0u);
                   EXPECT_EQ(server.player(kVictim).formation(static_cast<int>(seat - before.formation().begin())),
                             benched->heroid());
                 }});
  // Saved moments at the far ends of the clock: long ago, what grows with time has grown and what lasts is over.
  all.push_back({"SkillPointsGrowingSinceLongAgo",
                 [](auto& player) {
                   player.set_skill_point_time(std::numeric_limits<int64_t>::min());
                   (*player.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::SkillPoint)] = 0;
                 },
                 [](test::Bot& bot, test::TestServer& server) {
                   EXPECT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
                   EXPECT_GT(server.balance(kVictim, PropertyTypeEnum::SkillPoint), 0u);
                 }});
  all.push_back({"HostingSinceLongAgo",
                 [](auto& player) {
                   auto& tower = *player.mutable_tower();
                   tower.set_host_floor(1);
                   tower.set_host_slot(1);
                   tower.set_host_start(std::numeric_limits<int64_t>::min());
                 },
                 [](test::Bot& bot, test::TestServer& server) {
                   EXPECT_EQ(bot.send(eMessageTower_TowerInfo_C), 0u);
                   EXPECT_EQ(server.player(kVictim).tower().host_floor(), 0u) << "the hosting is over";
                 }});
  // The quiz's packs of the day are counted by the kind and id of what they gave: a kind that no resource has is
  // left out of the winnings, rather than put into the reply as a kind that its message cannot name.
  all.push_back({"QuizWinningsOfNoKind",
                 [](auto& player) {
                   auto& daily = *player.mutable_daily();
                   daily[server::dailyKey(server::kQuizRight)] = 100;
                   for (const uint32_t kind : {0u, 5u, 15u}) {
                     daily[server::dailyKey(server::kQuizPacksWon, kind << kQuizKindShift | 7)] = 1;
                   }
                 },
                 [](test::Bot& bot, test::TestServer&) {
                   msg::activity::MessageAnswerRewardListRequest results;
                   results.set_activity(kQuizActivity);
                   ASSERT_EQ(bot.send(results), 0u);
                   const auto won = bot.got<msg::activity::MessageAnswerRewardListResponse>();
                   for (const auto& reward : won.rewards()) {
                     EXPECT_TRUE(msg::Resource::Type_IsValid(static_cast<int>(reward.type())));
                   }
                 }});
  return all;
}

class DamagedNumber : public testing::TestWithParam<Fault> {};

TEST_P(DamagedNumber, IsTreatedAsDamageAndNeverEndsTheServer) {
  test::TestServer server;
  server.createRole(kVictim);
  server.createRole(kBystander);
  test::Bot bystander(server);
  bystander.enterAs(kBystander);
  test::Bot bot(server);
  bot.enterAs(kVictim);
  ASSERT_EQ(bot.send(eMessageRich_RichInfo_C), 0u);
  server.edit(kVictim, GetParam().damage);
  GetParam().check(bot, server);
  EXPECT_EQ(bystander.send(eMessageUtils_Ping_CS), 0u) << "the server serves everyone else";
}

INSTANTIATE_TEST_SUITE_P(Saved, DamagedNumber, testing::ValuesIn(faults()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

TEST(DayCounts, StopAtTheMostTheyHoldAndLeaveNoneOnceTheAllowanceIsUsed) {
  server::Player player;
  (*player.data.mutable_daily())[server::dailyKey(server::kDiceRegained)] = UINT32_MAX - 1;
  EXPECT_EQ(player.countToday(server::kDiceRegained, 0, 5), UINT32_MAX);
  EXPECT_EQ(player.countToday(server::kDiceRegained), UINT32_MAX) << "a count at its most never wraps to none";

  // An activity's entries of the day: those it gives and those bought, less those used. What is left fills up at the
  // most that a reply's count holds rather than wrapping round to a few.
  constexpr uint32_t kMost = UINT32_MAX;
  const struct {
    int given;
    uint32_t bought, used, left;
  } kEntries[] = {{3, 0, 1, 2},        {3, 2, 3, 2},  {3, 0, 3, 0},         {3, 0, kMost, 0},
                  {-1, 0, 0, 0},       {-5, 2, 0, 0}, {3, kMost, 0, kMost}, {INT32_MAX, kMost, 5, kMost},
                  {3, kMost, kMost, 3}};
  ActivityCfg activity;
  activity.setId(301);
  for (const auto [given, bought, used, left] : kEntries) {
    activity.setNum_into(given);
    (*player.data.mutable_daily())[server::dailyKey(server::kActivityPurchases, 301)] = bought;
    (*player.data.mutable_daily())[server::dailyKey(server::kActivityEntries, 301)] = used;
    EXPECT_EQ(server::activityEntriesLeft(player, activity), left) << given << " and " << bought << " less " << used;
  }

  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(server::secondsSince(kLeast), INT64_MAX) << "a moment at the start of the clock is long ago";
  EXPECT_LT(server::secondsSince(INT64_MAX), kLeast / 2) << "one at its end lies far ahead";
}

}  // namespace
