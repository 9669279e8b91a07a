// Rows of every table of the server's database damaged as a flipped bit or a careless hand leaves them: each is an
// error of its own, and every request that reads the table answers at once and as if the row were not there.

#include <gmock/gmock.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/VipRules.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "devkit/AccessToken.h"
#include "engine/platform/Files.h"
#include "escort.pb.h"
#include "role.pb.h"
#include "saved.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/SavedFile.h"
#include "tower.pb.h"

namespace damaged_rows {

using namespace velmora;
namespace role = msg::role;
namespace social = msg::social;
namespace tower = msg::tower;
namespace team = msg::team;

// The team target that the requests ask for. kClayJar + 1, which is 20005, serves as another
// target that such a request must not match.
constexpr uint32_t kClayJar = 20004;
/// The first id of the arena's invented contenders.
constexpr uint64_t kContender = 8'000'000'000;
// The contenders have the ids kContender + 1 to kContender + 150 and fill the places 1 to 150, so
// the first role to join an undamaged ladder gets place 151.
constexpr uint64_t kLastPlace = 150;  // of the contenders

/// The roles of a damaged database: ann makes the requests, bob and cid stand beside her, dan's own row is cut short
/// and set aside, and nobody has the id of "gone".
struct Ids {
  uint64_t ann, bob, cid, dan, gone;
};

/// What a table's damage plays on once the server is back.
struct Played {
  // References only: the test body owns the server, the ids and the bots, and they must outlive
  // the call of play.
  test::TestServer& server;
  const Ids& ids;
  test::Bot& ann;
  test::Bot& bob;
  test::Bot& cid;
};

// One case of the suite. The steps run in the order of the fields: prepare on the running server,
// rows on the file while it is down, play after the restart. prepare may stay empty, and the test
// checks for that before it calls it.
struct TableDamage {
  const char* table;
  /// What the sound rows beside the damage need, made before the server goes down.
  std::function<void(test::TestServer&)> prepare;
  /// Statements run on the file while the server is down; {ann}, {bob}, {cid}, {dan} and {gone} stand for the ids,
  /// {today} for the day.
  std::vector<std::string> rows;
  /// Every request that reads the table, each checked.
  std::function<void(Played&)> play;
};

// The test library finds this by the type's namespace, so it must stay beside TableDamage; without
// it a failing case would be printed as raw bytes.
void PrintTo(const TableDamage& damage, std::ostream* out) { *out << damage.table; }

// Replaces each name until none is left, so a value must not contain its own name, or the inner
// loop would not end. What follows a placeholder stays: with an id of 12, "{bob}.5" becomes 12.5,
// a number that is no whole id, and "'{today}x'" becomes a text that starts with the day.
std::string fill(std::string sql, const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    for (size_t at; (at = sql.find(name)) != std::string::npos;) sql.replace(at, name.size(), value);
  }
  return sql;
}

/// Bytes as an SQL blob.
std::string blob(const std::string& bytes) {
  std::string text = "x'";
  for (const unsigned char byte : bytes) {
    constexpr const char* kDigits = "0123456789abcdef";
    // The high half of the byte comes first: 0x0a gives "0" and then "a". The loop takes the bytes
    // as unsigned, since a negative char would index before the digits.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text + "'";
}

// Serves the requests that carry nothing but a role id, so the loops over several ids can build
// them in place.
template <class Request>
Request withRole(uint64_t roleId) {
  Request request;
  request.set_roleid(roleId);
  return request;
}

// The id is that of the role who sent the invitation; whoever sends this request is the one
// invited.
social::MessageConfirmInvitationRequest answer(uint64_t roleId, bool agree) {
  auto request = withRole<social::MessageConfirmInvitationRequest>(roleId);
  request.set_result(agree ? social::MessageConfirmInvitationRequest::eResult_Agree
                           : social::MessageConfirmInvitationRequest::eResult_Deny);
  return request;
}

// Keeps the order of the reply, so a test that uses ElementsAre also checks the order. A refused
// request is recorded as a failure and the helper still returns.
std::vector<uint64_t> friendsOf(test::Bot& bot) {
  EXPECT_EQ(bot.send(eMessageSocial_GetRelation_C), 0u);
  std::vector<uint64_t> ids;
  const auto reply = bot.got<social::MessageGetRelationResponse>();
  for (const auto& relation : reply.social()) ids.push_back(relation.role().roleid());
  return ids;
}

// 0 is also a proper status, that of a friend with no gift to draw, so a missing friend must be
// recorded as a failure and cannot be told from the returned value.
uint32_t giftStatus(test::Bot& bot, uint64_t friendId) {
  EXPECT_EQ(bot.send(eMessageSocial_GetRelation_C), 0u);
  const auto reply = bot.got<social::MessageGetRelationResponse>();
  for (const auto& relation : reply.social()) {
    if (relation.role().roleid() == friendId) return relation.status();
  }
  ADD_FAILURE() << "no friend " << friendId;
  return 0;
}

// The order of the reply matters here: the invitations case expects the newest inviter last.
std::vector<uint64_t> invitersOf(test::Bot& bot) {
  EXPECT_EQ(bot.send(eMessageSocial_GetInvitation_C), 0u);
  std::vector<uint64_t> ids;
  const auto reply = bot.got<social::MessageGetInvitationResponse>();
  for (const auto& invitation : reply.invitations()) ids.push_back(invitation.roleid());
  return ids;
}

role::MessageGetRankListResponse rankList(test::Bot& bot, msg::RankType type) {
  role::MessageGetRankListRequest ask;
  ask.set_type(type);
  EXPECT_EQ(bot.send(ask), 0u) << type;
  return bot.got<role::MessageGetRankListResponse>();
}

// Asking is not without effect: a role that has no place yet is given one at the foot by this
// request. Whoever asks first stands higher, so the order of these calls decides the ranks that a
// test may expect.
msg::arena::MessageGetArenaInfoResponse standing(test::Bot& bot) {
  EXPECT_EQ(bot.send(eMessageArena_ArenaInfo_C), 0u);
  return bot.got<msg::arena::MessageGetArenaInfoResponse>();
}

// In the reply a host floor of 0 means that the role hosts nowhere, which several checks rest on.
tower::MessageGetTowerInfoResponse towerOf(test::Bot& bot) {
  EXPECT_EQ(bot.send(eMessageTower_TowerInfo_C), 0u);
  return bot.got<tower::MessageGetTowerInfoResponse>();
}

tower::MessageStartHostRequest hostAt(uint32_t floor, uint32_t slot) {
  tower::MessageStartHostRequest host;
  host.set_floor(floor);
  host.set_slot(slot);
  return host;
}

// A refusal ends this helper alone, not the test that called it, though the test still counts as
// failed.
void hostAs(test::Bot& bot, uint32_t floor, uint32_t slot) {
  ASSERT_EQ(bot.send(hostAt(floor, slot)), 0u) << floor << "/" << slot;
}

// Lists the slots of one floor that the server shows as held, in the order of the reply. A damaged
// row that was taken for a host would show up here as one slot too many.
std::vector<uint32_t> hostedSlots(test::Bot& bot, uint32_t floor) {
  tower::MessageGetFloorHostInfoRequest look;
  look.set_floor(floor);
  EXPECT_EQ(bot.send(look), 0u);
  std::vector<uint32_t> slots;
  const auto reply = bot.got<tower::MessageGetFloorHostInfoResponse>();
  for (const auto& host : reply.hostslots()) slots.push_back(host.slot());
  return slots;
}

httplib::Client tagService(test::TestServer& server) {
  const std::string path = test::assetFolder() / "zh-cn" / NetSettings::kFile;
  // The credential is read from the settings in the asset folder, so the test keeps to whatever is
  // configured there. It becomes a default header and goes out with each request of this client.
  const NetSettings settings = NetSettings::parse(engine::Files::getInstance().read(path).value()).value();
  httplib::Client http("127.0.0.1", server.httpPort());
  http.set_default_headers({{"Authorization", "Basic " + settings.tagCredential}});
  return http;
}

std::string tagOf(httplib::Client& http, const std::string& account) {
  const auto answer = http.Get("/rest/tag/" + account);
  if (!answer || answer->status != 200) return "no answer";
  const size_t at = answer->body.find(R"("Sid" : ")");
  // The text searched for is 9 characters long, so at + 9 is the first character of the value. In
  // {"Sid" : "3"} it is found at 1, the value starts at 10 and the closing quote is at 11, which
  // leaves 11 - 1 - 9 = 1 character, "3". A body without it is returned whole, so that a failed
  // comparison shows it.
  return at == std::string::npos ? answer->body : answer->body.substr(at + 9, answer->body.find('"', at + 9) - at - 9);
}

/// A team of today, led by its first member, each seated; as stored, a fast join would take it.
std::string openTeam(uint64_t id, uint32_t target, const std::vector<uint64_t>& members, int day) {
  // members must hold at least one id, since the first becomes the leader. Nothing checks that the
  // ids exist or differ; the teams case stores a missing leader and a repeated member on purpose.
  server::saved::Team stored;
  stored.set_id(id);
  stored.set_target(target);
  stored.set_leader(members.front());
  for (const uint64_t member : members) stored.add_members()->set_role(member);
  // There are six seats, filled from the front, and 0 means an empty one: two members a and b give
  // a, b, 0, 0, 0, 0. The signed size keeps the comparison with the int seat free of conversions.
  for (int seat = 0; seat < 6; ++seat) stored.add_formation(seat < std::ssize(members) ? members[seat] : 0);
  stored.set_day(day);
  return stored.SerializeAsString();
}

// One entry for each table of the database; the test that lists the file's tables fails if one is
// missing here. Sound rows stand among the damaged ones, so a server that dropped a whole table
// for one bad row would fail as well.
const TableDamage kTables[] = {
    {.table = "players",
     .prepare =
         [](test::TestServer& server) {
           // These three exist for this table alone. eve and fay are damaged by the statements
           // below, gus by the test body, which moves him into the contenders' ids.
           for (const char* name : {"eve", "fay", "gus"}) server.createRole(name, name);
         },
     .rows =
         {
             // A name written as text, and one that says another than the state.
             "UPDATE players SET name = 'eve' WHERE account = x'657665'",
             // A zone that says another than the state.
             "UPDATE players SET zone = 2 WHERE account = x'666179'",
         },
     .play =
         [](Played& played) {
           // The list may hold others too, so the sound roles are looked for as a subset and the
           // four set aside are checked for absence one by one.
           const auto listed = rankList(played.ann, msg::eRankType_Battlepoint);
           std::set<std::string> names;
           for (const auto& row : listed.ranklist()) names.insert(row.rolename());
           EXPECT_THAT(names, testing::IsSupersetOf({"ann", "bob", "cid"}));
           for (const char* aside : {"dan", "eve", "fay", "gus"}) EXPECT_FALSE(names.contains(aside)) << aside;
           ASSERT_EQ(played.ann.send(social::MessageGetRecommendListRequest()), 0u);
           const auto offered = played.ann.got<social::MessageGetRecommendListResponse>();
           for (const auto& other : offered.recommends())
             EXPECT_THAT(other.rolename(), testing::AnyOf("bob", "cid")) << "nobody set aside is offered";
           // The name column does read 'eve', but as text and on a row that is set aside, so the
           // search must answer as for a name that nobody has.
           role::MessageQueryRoleStatusRequest find;
           find.set_rolename("eve");
           EXPECT_EQ(played.ann.send(find), static_cast<uint32_t>(role::eErrorcodeRole_RolenameInvalid));
           for (const char* aside : {"eve", "fay", "gus"}) {
             test::Bot own(played.server);
             role::MessageRoleLogin login;
             login.set_account(aside);
             // fay's row now says zone 2, so she is sought there. The string_view compares the
             // characters; two const char pointers would compare addresses.
             login.set_zoneindex(std::string_view(aside) == "fay" ? 2 : 1);
             login.set_token(devkit::accessTokenFor(aside));
             EXPECT_EQ(own.send(login), static_cast<uint32_t>(role::eErrorcodeRole_LoadFromDBFailed)) << aside;
           }
         }},
    {.table = "tags",
     .rows =
         {
             "INSERT INTO tags VALUES (x'616e6e', 1099511627776)",  // beyond 32 bits
             "INSERT INTO tags VALUES (x'626f62', -1)",
             "INSERT INTO tags VALUES ('cid', 2)",          // a key written as text
             "INSERT INTO tags VALUES (x'64616e', 'two')",  // a zone written as text
             "INSERT INTO tags VALUES (x'657665', 2.5)",
             "INSERT INTO tags VALUES (x'666179', 3)",  // sound
         },
     .play =
         [](Played& played) {
           // The five damaged tags read as "0", the answer for an account without a choice, while
           // the sound row beside them keeps its 3.
           httplib::Client http = tagService(played.server);
           for (const char* account : {"ann", "bob", "cid", "dan", "eve"})
             EXPECT_EQ(tagOf(http, account), "0") << account;
           EXPECT_EQ(tagOf(http, "fay"), "3");
           // This only proves that an answer came, whatever its status. That the choice was stored
           // shows in the tag read back afterwards.
           ASSERT_TRUE(http.Post("/rest/tag/ann", R"({"data":{"Sid":2}})", "application/json"));
           EXPECT_EQ(tagOf(http, "ann"), "2") << "a new choice takes the damaged row's place";
         }},
    {.table = "friends",
     .prepare =
         [](test::TestServer& server) {
           // The escort requests in play come from ann, so the feature is opened on her record
           // while the server still runs.
           server.edit("ann",
                       [](test::SavedPlayer& player) { player.add_features(static_cast<uint32_t>(ViewFunc::Escort)); });
         },
     .rows =
         {
             "INSERT INTO friends VALUES ({ann}, {bob}), ({bob}, {ann})",        // sound
             "INSERT INTO friends VALUES ({ann}, {gone}), ({gone}, {ann})",      // nobody
             "INSERT INTO friends VALUES ({ann}, {dan}), ({dan}, {ann})",        // set aside
             "INSERT INTO friends VALUES ({ann}, {ann})",                        // herself
             "INSERT INTO friends VALUES ({ann}, {cid})",                        // one side only
             "INSERT INTO friends VALUES ({ann}, {bob}.5), ({ann}, x'0186a2')",  // out of type
             "INSERT INTO friends VALUES ({ann}, NULL), ({ann}, NULL), (NULL, {ann})",
             // More than any friend limit of nobody.
             std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) ") +
                 "INSERT INTO friends SELECT {ann}, 900000 + i FROM n UNION ALL SELECT 900000 + i, {ann} FROM n",
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           // Of all her rows only the pair with bob counts: it names a sound role and is there in
           // both directions. The 300 rows of nobody, 900001 to 900300, must not show or fill her
           // list.
           EXPECT_THAT(friendsOf(played.ann), testing::ElementsAre(ids.bob));
           ASSERT_EQ(played.ann.send(withRole<social::MessageSendFriendInvitation>(ids.cid)), 0u)
               << "neither the one-sided row nor those of nobody stand in the way or count";
           // The agreement has to complete the pair although ann's half is already in the table.
           // Both lists are checked, because a friendship needs a row for each side.
           ASSERT_EQ(played.cid.send(answer(ids.ann, true)), 0u);
           EXPECT_THAT(friendsOf(played.ann), testing::UnorderedElementsAre(ids.bob, ids.cid));
           EXPECT_THAT(friendsOf(played.cid), testing::ElementsAre(ids.ann));
           // Nobody, a role set aside and ann herself must each be refused as no friend by all
           // four requests, although a row in the table names each of them. Removing, giving and
           // drawing each have a code of their own.
           for (const uint64_t other : {ids.gone, ids.dan, ids.ann}) {
             EXPECT_EQ(played.ann.send(withRole<social::MessageRemoveFriendRequest>(other)),
                       static_cast<uint32_t>(social::eErrorcodeSocial_NotFriend));
             EXPECT_EQ(played.ann.send(withRole<social::MessageGiftStrengthRequest>(other)),
                       static_cast<uint32_t>(social::eErrorcodeSocial_NotFriend2));
             EXPECT_EQ(played.ann.send(withRole<social::MessageDrawStrengthRequest>(other)),
                       static_cast<uint32_t>(social::eErrorcodeSocial_NotFriend3));
             msg::escort::MessageChooseFriendRequest help;
             help.set_helper(other);
             EXPECT_EQ(played.ann.send(help), static_cast<uint32_t>(msg::escort::eErrorcodeEscort_ChooseNotFriend));
           }
           ASSERT_EQ(played.bob.send(social::MessageGetRecommendListRequest()), 0u);
           ASSERT_EQ(played.ann.send(withRole<social::MessageRemoveFriendRequest>(ids.bob)), 0u);
           // ann ended the friendship, and it must be gone from bob's side too; a row left behind
           // there would be one-sided.
           EXPECT_THAT(friendsOf(played.bob), testing::IsEmpty());
         }},
    {.table = "invitations",
     .rows =
         {
             "INSERT INTO invitations VALUES ({bob}, {ann}, 1)",  // sound
             "INSERT INTO invitations VALUES ({gone}, {ann}, 2), ({dan}, {ann}, 3), ({ann}, {ann}, 4)",
             "INSERT INTO invitations VALUES ({cid}, {ann}, 9223372036854775807)",  // the order of writing at its end
             std::string("INSERT INTO invitations VALUES ({cid}.5, {ann}, 5), (x'00', {ann}, 6), (NULL, {ann}, 7), ") +
                 "(NULL, {ann}, 8), (999998, {ann}, 'soon')",
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           // The columns are the inviter, the invited and the order of writing. cid's row carries
           // the greatest 64-bit number as its order and is passed over, as are those of nobody,
           // of dan and of ann herself.
           EXPECT_THAT(invitersOf(played.ann), testing::ElementsAre(ids.bob));
           EXPECT_EQ(played.ann.send(answer(ids.gone, true)),
                     static_cast<uint32_t>(social::eErrorcodeSocial_NotInvite));
           EXPECT_EQ(played.ann.send(answer(ids.dan, true)), static_cast<uint32_t>(social::eErrorcodeSocial_NotInvite));
           // cid can still invite: his damaged row does not count as an invitation that waits. The
           // new one needs an order after bob's 1, although the number after the greatest one in
           // the table would overflow.
           ASSERT_EQ(played.cid.send(withRole<social::MessageSendFriendInvitation>(ids.ann)), 0u);
           EXPECT_THAT(invitersOf(played.ann), testing::ElementsAre(ids.bob, ids.cid)) << "the new one comes last";
           ASSERT_EQ(played.ann.send(answer(ids.bob, true)), 0u);
           ASSERT_EQ(played.ann.send(answer(ids.cid, false)), 0u);
           // Both answers take the invitation away, but only the agreement makes a friend, as the
           // next check shows.
           EXPECT_THAT(invitersOf(played.ann), testing::IsEmpty());
           EXPECT_THAT(friendsOf(played.ann), testing::ElementsAre(ids.bob));
           EXPECT_EQ(played.ann.send(withRole<social::MessageSendFriendInvitation>(ids.bob)),
                     static_cast<uint32_t>(social::eErrorcodeSocial_IsFriend));
         }},
    {.table = "gifts",
     .rows =
         {
             "INSERT INTO friends VALUES ({ann}, {bob}), ({bob}, {ann})",
             "INSERT INTO gifts VALUES ({bob}, {ann}, {today}, 7)",  // neither drawn nor not
             "INSERT INTO gifts VALUES ({gone}, {ann}, {today}, 0), ({ann}, {ann}, {today}, 0)",
             std::string(
                 "INSERT INTO gifts VALUES ({bob}, {ann}, 4294967296 + {today}, 0), ({bob}, {ann}, NULL, 0), ") +
                 "({bob}, {ann}, NULL, 0), ({bob}, {ann}, '{today}x', 1)",
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           // One row is dated 4294967296 + today, which would be today's date if cut to 32 bits,
           // and its 0 would make it a gift not yet drawn. A status of 0 shows that it was not
           // taken for one.
           EXPECT_EQ(giftStatus(played.ann, ids.bob), 0u);
           EXPECT_EQ(played.ann.send(withRole<social::MessageDrawStrengthRequest>(ids.bob)),
                     static_cast<uint32_t>(social::eErrorcodeSocial_NotReceive));
           // The row with 7 already names this giver, receiver and day. If it counted, bob would
           // be told that he has given today.
           ASSERT_EQ(played.bob.send(withRole<social::MessageGiftStrengthRequest>(ids.ann)), 0u)
               << "the gift takes the damaged row's place";
           EXPECT_EQ(giftStatus(played.ann, ids.bob), static_cast<uint32_t>(social::eGiftStatus_Receive));
           // The gift runs through its states in order: it can be drawn once, a second draw is
           // refused as drawn, and bob's second gift of the day is refused as given, although the
           // first has been used up.
           ASSERT_EQ(played.ann.send(withRole<social::MessageDrawStrengthRequest>(ids.bob)), 0u);
           EXPECT_EQ(played.ann.send(withRole<social::MessageDrawStrengthRequest>(ids.bob)),
                     static_cast<uint32_t>(social::eErrorcodeSocial_Drawed));
           EXPECT_EQ(played.bob.send(withRole<social::MessageGiftStrengthRequest>(ids.ann)),
                     static_cast<uint32_t>(social::eErrorcodeSocial_Gifted));
         }},
    {.table = "ladder",
     .prepare =
         [](test::TestServer& server) {
           // cid stands at the foot; bob's record has held no better than place 100.
           test::Bot cid(server);
           cid.enterAs("cid");
           // Asking is what puts cid on the ladder, at 150 + 1 = 151. That place is sound and must
           // still be his after the restart.
           EXPECT_EQ(standing(cid).rank(), kLastPlace + 1);
           // A role cannot stand above the best place it ever held, so with a best of 100 the row
           // that puts bob at 7 contradicts his record.
           server.edit("bob", [](test::SavedPlayer& player) { player.mutable_arena()->set_top_rank(100); });
         },
     .rows =
         {
             "INSERT INTO ladder VALUES (2147483648, {gone}), (4294967295, NULL)",  // far down, held by nobody
             "INSERT INTO ladder VALUES (4294967301, {ann})",                       // beyond 32 bits
             "INSERT INTO ladder VALUES (7, {bob})",  // above the best place of his record
             "INSERT INTO ladder VALUES (8, {dan}), (9, {gone}.5), (10, 'x'), (11, x'01'), (-1, NULL)",
             "INSERT INTO ladder VALUES (12, 8000000999)",   // an invented id of nobody
             "INSERT INTO ladder VALUES (153, 8000000013)",  // a contender moved on, his own place left to none
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           for (int type = msg::eRankType_Arena1; type <= msg::eRankType_Arena6; ++type) {
             const auto list = rankList(played.ann, static_cast<msg::RankType>(type));
             // Her row says place 4294967301, which is 5 if cut to 32 bits. She must have no place
             // at all until she asks for her standing further down.
             EXPECT_EQ(list.rank(), 0u) << "ann's row is passed over";
             std::set<uint64_t> holders;
             uint32_t above = 0;
             for (const auto& row : list.ranklist()) {
               // The ranks must rise strictly, which rules out two holders of one place; gaps are
               // allowed, as a damaged row may leave its place empty.
               EXPECT_GT(row.rank(), above) << type;
               above = row.rank();
               EXPECT_TRUE(holders.insert(row.roleid()).second) << "nobody stands twice: " << row.roleid();
               // Only cid and the 150 contenders may appear. 8000000999 lies in the invented range
               // but past its end, so it is refused by this bound too.
               EXPECT_TRUE(row.roleid() == ids.cid || (row.roleid() > kContender && row.roleid() <= kContender + 150))
                   << row.roleid() << " at " << row.rank();
             }
           }
           const auto own = standing(played.ann);
           // The exact place is left open, since cid stands at 151 and a contender at 153. A foot
           // counted from the far rows would instead lie billions of places further down, well
           // past the bound of 20.
           EXPECT_GT(own.rank(), kLastPlace) << "a newcomer's place at the foot";
           EXPECT_LE(own.rank(), kLastPlace + 20);
           EXPECT_EQ(own.opponents_size(), 5);
           const auto his = standing(played.bob);
           // bob asked after ann, so he joins below her. His best place stays 100, neither
           // improved to the 7 of the damaged row nor lowered to where he stands now.
           EXPECT_GT(his.rank(), own.rank()) << "bob's row against his record is passed over";
           EXPECT_EQ(his.toprank(), 100u);
           EXPECT_EQ(standing(played.cid).rank(), kLastPlace + 1);
           EXPECT_EQ(standing(played.ann).rank(), own.rank()) << "she keeps the place she took";
           // A challenge of an offered opponent is taken.
           msg::battle::MessageChallengeRequest challenge;
           challenge.set_method(msg::battle::MessageChallengeRequest::eMethod_Challenge);
           // The place and the id come from the same offer, so they name one opponent and agree
           // with each other.
           challenge.set_place(own.opponents(4).rank());
           challenge.set_roleid(own.opponents(4).roleid());
           EXPECT_EQ(played.ann.send(challenge), 0u);
         }},
    {.table = "hosts",
     .prepare =
         [](test::TestServer& server) {
           // The rows use the slots 1 to 4 of floor 1, so the configuration must offer that many.
           // A fatal failure only leaves this function; the test body looks for it afterwards and
           // stops there.
           ASSERT_GE(cfgRow<TowerCfg>(1)->getPractice_num(), 4);
           // Three floors won let ann host on the floors 1 to 3. For bob and cid floor 1 is
           // enough.
           server.edit("ann", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(3); });
           server.edit("bob", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(1); });
           const int64_t now = server.clock();
           server.edit("cid", [now](test::SavedPlayer& player) {
             // His record hosts on slot 4, where no row names him.
             auto& climbed = *player.mutable_tower();
             climbed.set_cleared(1);
             climbed.set_host_floor(1);
             climbed.set_host_slot(4);
             climbed.set_host_start(now);
             climbed.set_host_power(100);
           });
           test::Bot bob(server);
           bob.enterAs("bob");
           // bob's hosting is made by a real request, so his row and his record agree. It is the
           // sound one that must outlast the damage around it.
           hostAs(bob, 1, 2);
         },
     .rows =
         {
             "INSERT INTO hosts VALUES (1, 1, 999999)",  // nobody
             "INSERT INTO hosts VALUES (2, 1, {ann})",   // her record hosts nowhere
             "INSERT INTO hosts VALUES (1, 3, {cid})",   // his record hosts on another slot
             "INSERT INTO hosts VALUES (1, 4, {bob}.5), (2, 2, {dan}), (4294967297, 1, 999998), (0, 1, 999997)",
             "INSERT INTO hosts VALUES (NULL, NULL, NULL), (NULL, NULL, NULL), (3, 1, 'x')",
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           // Slot 2 is bob's. The slots 1, 3 and 4 have rows too, but they name nobody, a role
           // whose record says another slot, and a value that is no whole id.
           EXPECT_THAT(hostedSlots(played.ann, 1), testing::ElementsAre(2u));
           EXPECT_THAT(hostedSlots(played.ann, 2), testing::IsEmpty());
           tower::MessageGetFloorInfoRequest floors;
           floors.set_lowfloor(1);
           floors.set_highfloor(3);
           ASSERT_EQ(played.ann.send(floors), 0u);
           const auto masters = played.ann.got<tower::MessageGetFloorInfoResponse>();
           ASSERT_EQ(masters.floors_size(), 3);
           // The floors asked for start at 1, so index 0 is floor 1. Its master is bob, the only
           // true host there, and the other two floors have none.
           EXPECT_EQ(masters.floors(0).masterid(), ids.bob);
           EXPECT_EQ(masters.floors(1).masterid(), 0u);
           EXPECT_EQ(masters.floors(2).masterid(), 0u);
           EXPECT_EQ(towerOf(played.ann).hostfloor(), 0u);
           msg::battle::MessageStartTowerRobRequest rob;
           rob.set_floor(1);
           rob.set_slot(3);
           // Either refusal will do: the slot is empty, or ann has no attempt left. What must not
           // happen is a battle against cid, whom the damaged row names.
           EXPECT_THAT(played.ann.send(rob), testing::AnyOf(msg::battle::eErrorcodeBattle_NobodyHosting,
                                                            msg::battle::eErrorcodeBattle_TowerRobNoTimes));
           // Slot 1 is free, and she may host on any floor that she has won.
           for (const uint32_t floor : {1u, 2u, 3u}) {
             // Each of these three floors has a damaged row on slot 1, which must not keep her
             // out. She cancels before the next floor, so each turn starts with her hosting
             // nowhere.
             hostAs(played.ann, floor, 1);
             EXPECT_EQ(towerOf(played.ann).hostfloor(), floor);
             ASSERT_EQ(played.ann.send(eMessageTower_CancelHost_C), 0u);
           }
           // cid's record hosts where nothing holds him: his hosting ended as he came, and he may host where the
           // row against his record was.
           EXPECT_EQ(towerOf(played.cid).hostfloor(), 0u);
           hostAs(played.cid, 1, 3);
           // The slot that the damaged row had named now holds a true host, listed beside bob's.
           EXPECT_THAT(hostedSlots(played.ann, 1), testing::ElementsAre(2u, 3u));
           EXPECT_EQ(towerOf(played.bob).hostslot(), 2u) << "bob hosts on";
         }},
    {.table = "climbs",
     .prepare =
         [](test::TestServer& server) {
           // One floor won makes cid's row the sound one. The rows of ann and bob carry later
           // times, but their records show no such win.
           server.edit("cid", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(1); });
         },
     .rows =
         {
             "INSERT INTO climbs VALUES (1, {cid}, 100)",  // sound
                                                           // Later than his: nobody, one set aside, two who have not
                                                           // won the floor, and values out of type.
             std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) ") +
                 "INSERT INTO climbs SELECT 1, 800000 + i, 1000 + i FROM n",
             "INSERT INTO climbs VALUES (1, {dan}, 200), (1, {bob}, 300), (1, {ann}, 9223372036854775807)",
             std::string(
                 "INSERT INTO climbs VALUES (1, x'01', 400), (1, {cid}.5, 500), (1, NULL, 600), (1, NULL, 700), ") +
                 "(1, 999998, 'late')",
         },
     .play =
         [](Played& played) {
           const Ids& ids = played.ids;
           // auto makes a copy of the list here, so it outlives the temporary reply that it was
           // part of.
           const auto recent = towerOf(played.ann).recentlist();
           ASSERT_FALSE(recent.empty());
           EXPECT_EQ(recent.Get(0).roleid(), ids.cid) << "the only one who has won the floor comes first";
           // After cid only contenders may follow. The ten ids from 800001 on have later times
           // than his and would stand before him if they were taken.
           for (const auto& climber : recent) EXPECT_TRUE(climber.roleid() == ids.cid || climber.roleid() > kContender);
           tower::MessageGetTowerRoleInfoRequest ask;
           ask.set_floor(1);
           ask.set_roleid(ids.cid);
           ASSERT_EQ(played.ann.send(ask), 0u);
           EXPECT_NE(played.ann.got<tower::MessageGetTowerRoleInfoResponse>().reportid(), 0u);
           ask.set_roleid(ids.bob);
           ASSERT_EQ(played.ann.send(ask), 0u);
           // bob has a row for this floor but has not won it: the request is answered, with 0 for
           // no report, and not refused.
           EXPECT_EQ(played.ann.got<tower::MessageGetTowerRoleInfoResponse>().reportid(), 0u);
         }},
    {.table = "teams",
     .prepare =
         [](test::TestServer& server) {
           // The record must name team 7 as well, since the check at the end of this case expects
           // to find cid in it.
           server.edit("cid", [](test::SavedPlayer& player) { player.mutable_team_battle()->set_team(7); });
         },
     .rows =
         {
             // Its captain is nobody, another member is set aside, and cid is named twice.
             "INSERT INTO teams VALUES (7, 20005, {team7})",
             // Its target column says another jar than its state.
             "INSERT INTO teams VALUES (5, 20005, {team5})",
             // At the end of the numbering, where the next id would overflow.
             "INSERT INTO teams VALUES (9223372036854775807, 20004, {teamLast})",
             "INSERT INTO teams VALUES (6, 20004, x'0aff')",
         },
     .play =
         [](Played& played) {
           team::MessageFastJoinTeamRequest fastJoin;
           fastJoin.set_heroid(kClayJar);
           // No stored team may be taken. Team 5 is for this jar by its state but for 20005 by its
           // column, and team 6 has a state that cannot be read.
           EXPECT_EQ(played.ann.send(fastJoin), static_cast<uint32_t>(team::eErrorcodeTeam_FastJoinNoTeam));
           team::MessageCreateTeamRequest create;
           create.set_heroid(kClayJar);
           ASSERT_EQ(played.ann.send(create), 0u);
           const uint64_t hers = played.ann.got<team::MessageCreateTeamResponse>().teamid();
           ASSERT_EQ(played.bob.send(create), 0u);
           const uint64_t his = played.bob.got<team::MessageCreateTeamResponse>().teamid();
           EXPECT_NE(hers, his);
           // One row has the greatest signed 64-bit id, and counting on from it would overflow.
           // New ids must stay below half of that range, and differ for the two teams made one
           // after the other.
           EXPECT_LT(hers, uint64_t{1} << 62);
           // Each leader must still find the own team after both were made; a shared id would let
           // the second replace the first.
           for (auto [bot, id] : {std::pair{&played.ann, hers}, std::pair{&played.bob, his}}) {
             ASSERT_EQ(bot->send(eMessageTeam_GetTeamInfo_C), 0u);
             EXPECT_EQ(bot->got<team::MessageGetTeamInfoResponse>().teamid(), id) << "neither team is written over";
           }
           // Those who are not there have left cid's team, and he leads it.
           ASSERT_EQ(played.cid.send(eMessageTeam_GetTeamInfo_C), 0u);
           const auto cids = played.cid.got<team::MessageGetTeamInfoResponse>();
           EXPECT_EQ(cids.teamid(), 7u);
           EXPECT_EQ(cids.leader(), played.ids.cid);
           ASSERT_EQ(cids.memberlist_size(), 1);
           EXPECT_EQ(cids.memberlist(0).roleid(), played.ids.cid);
           // Stored were nobody, cid, dan and cid again on the seats 1 to 4. Nobody and dan are
           // taken out, cid's second seat is emptied, and he keeps seat 2 instead of moving up.
           EXPECT_THAT(cids.formation(), testing::ElementsAre(0u, played.ids.cid, 0u, 0u, 0u, 0u));
         }},
};

class DamagedRows : public testing::TestWithParam<TableDamage> {
 protected:
  DamagedRows() {
    // The prepare steps read rows of this configuration, so it has to be loaded before a test body
    // runs.
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    // Fixes the day of the tests: 1800000000 / 86400 is 20833, and the rest of 28800 s leaves room
    // on both sides of a day's bound.
    server.setClock(1'800'000'000);
    for (const char* name : {"ann", "bob", "cid", "dan"}) server.createRole(name, name);
  }
  // The configuration is one object for the whole process, so it is taken down here and each test
  // loads its own.
  ~DamagedRows() override { CfgMgr::destroy(); }

  test::TestServer server;
};

TEST_P(DamagedRows, AreErrorsOfTheirOwnAndEveryRequestThatReadsThemAnswers) {
  const TableDamage& damage = GetParam();
  // Calling an empty function object would throw, and some tables need no preparation.
  if (damage.prepare) damage.prepare(server);
  // An ASSERT inside prepare returns from prepare alone; without this check the test would go on
  // with rows that were never made ready.
  ASSERT_FALSE(HasFatalFailure());
  // The ids are taken while the server runs, after prepare, as the statements need them once it is
  // down. 999999 stands for a role that does not exist.
  const Ids ids{.ann = server.player("ann").id(),
                .bob = server.player("bob").id(),
                .cid = server.player("cid").id(),
                .dan = server.player("dan").id(),
                .gone = 999'999};
  // The test moves the clock on by 60 s before play, which stays within the same 86400 s, so gifts
  // and teams dated with this day are still of today when the requests read them.
  const int day = static_cast<int>(server.clock() / 86'400);
  server.kill();
  {
    // The inner block closes the file before the server starts on it again.
    test::SavedFile file(server.databasePath());
    // dan is damaged in each case, not just in that of the players, so the other tables can hold
    // rows that name a role set aside.
    file.cutShort("dan");
    const std::map<std::string, std::string> values{
        {"{ann}", std::to_string(ids.ann)},
        {"{bob}", std::to_string(ids.bob)},
        {"{cid}", std::to_string(ids.cid)},
        {"{dan}", std::to_string(ids.dan)},
        {"{gone}", std::to_string(ids.gone)},
        {"{today}", std::to_string(day)},
        {"{team5}", blob(openTeam(5, kClayJar, {ids.cid}, day))},
        {"{teamLast}", blob(openTeam(9'223'372'036'854'775'807u, kClayJar, {ids.cid}, day))},
        {"{team7}", blob(openTeam(7, kClayJar + 1, {ids.gone, ids.cid, ids.dan, ids.cid}, day))},
    };
    for (const std::string& row : damage.rows) file.execute(fill(row, values));
    // A role moved into the ids of the invented players, state and all.
    if (std::string_view(damage.table) == "players") {
      server::saved::Player moved;
      // The id is changed in the state and in the column alike, so the two agree and the row's one
      // fault is that it lies among the contenders' ids.
      ASSERT_TRUE(moved.ParseFromString(file.stateOf("gus")));
      moved.set_id(kContender + 5);
      file.execute("UPDATE players SET id = " + std::to_string(moved.id()) + ", state = ? WHERE account = x'677573'",
                   moved.SerializeAsString());
    }
  }
  server.restart();
  server.setClock(server.clock() + 60);  // the first ticks read the tables too

  test::Bot ann(server), bob(server), cid(server);
  // Each must come back under the id held before the damage; a new role made in place of an old
  // one would differ.
  ASSERT_EQ(ann.enterAs("ann"), ids.ann);
  ASSERT_EQ(bob.enterAs("bob"), ids.bob);
  ASSERT_EQ(cid.enterAs("cid"), ids.cid);
  // The members are filled in the order of their declaration, so the three bots must be named in
  // the order ann, bob, cid.
  Played played{server, ids, ann, bob, cid};
  damage.play(played);

  // Requests that read other tables, and the other players, are as they were.
  for (test::Bot* bot : {&ann, &bob, &cid}) {
    std::set<std::string> names;
    // The level ranking covers all sound roles, so it shows that damage to any one table took no
    // player out of the lists but dan.
    const auto levels = rankList(*bot, msg::eRankType_Level);
    for (const auto& row : levels.ranklist()) names.insert(row.rolename());
    EXPECT_THAT(names, testing::IsSupersetOf({"ann", "bob", "cid"}));
    EXPECT_FALSE(names.contains("dan"));
    EXPECT_EQ(bot->send(social::MessageGetRecommendListRequest()), 0u);
    EXPECT_EQ(bot->send(eMessageTower_TowerInfo_C), 0u);
    EXPECT_EQ(bot->send(eMessageArena_ArenaInfo_C), 0u);
    // Catches a server that answered and then dropped the connection, which the codes alone would
    // not show.
    EXPECT_FALSE(bot->isClosed());
  }
  // A new role is numbered among the roles, and a day change sweeps every table again.
  server.createRole("kim", "kim");
  // In the players case gus has the id 8000000005. Numbering on from the highest id would put kim
  // just after him, while this bound of 7000000000 holds her to the range of real roles.
  EXPECT_LT(server.player("kim").id(), kContender - 1'000'000'000);
  server.setClock(server.clock() + 86'400);
  // An answer after the day change shows that the sweep met the damaged rows and the server went
  // on.
  EXPECT_EQ(cid.send(eMessageSocial_GetRelation_C), 0u);
  EXPECT_EQ(ann.send(eMessageTower_TowerInfo_C), 0u);
}

// The table's name becomes the end of the test's name, where only letters, digits and underscores
// may stand, so a single case can be run by it.
INSTANTIATE_TEST_SUITE_P(Table, DamagedRows, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.table); });

TEST(DamagedRows, EveryTableOfTheDatabaseIsDamagedInTurn) {
  test::TestServer server;
  server.kill();
  const std::vector<std::string> made = test::SavedFile(server.databasePath()).tables();
  std::vector<std::string> damaged;
  for (const TableDamage& damage : kTables) damaged.emplace_back(damage.table);
  // Compares both ways: a table of the file without damages fails, and so does an entry here whose
  // table is no longer in the file.
  EXPECT_THAT(damaged, testing::UnorderedElementsAreArray(made))
      << "a new table joins the list of damages, with the requests that read it";
  server.restart();
}

// Each fault alone, as it was first found.

class DamagedRow : public testing::Test {
 protected:
  DamagedRow() {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    for (const char* name : {"ann", "bob", "dan"}) server.createRole(name, name);
  }
  ~DamagedRow() override { CfgMgr::destroy(); }

  /// Runs the statements on the file, with dan set aside, and lets ann and bob in.
  void damage(const std::vector<std::string>& rows) {
    // Only {ann} and {dan} are filled in here. Any other placeholder would stay in the statement
    // as it stands.
    const std::map<std::string, std::string> values{{"{ann}", std::to_string(server.player("ann").id())},
                                                    {"{dan}", std::to_string(server.player("dan").id())}};
    server.kill();
    {
      test::SavedFile file(server.databasePath());
      file.cutShort("dan");
      for (const std::string& row : rows) file.execute(fill(row, values));
    }
    server.restart();
    // emplace builds the bot against the restarted server and returns it, so the login can follow
    // in the same line.
    annId = ann.emplace(server).enterAs("ann");
    bobId = bob.emplace(server).enterAs("bob");
  }

  test::TestServer server;
  // Empty until damage() has run, since a bot made earlier would hold a connection to the server
  // that damage() kills. Tests must call it before they use either bot.
  std::optional<test::Bot> ann, bob;
  uint64_t annId = 0, bobId = 0;
};

// row is the bracketed group of values behind VALUES, so one statement serves for each place.
struct FarPlace {
  const char* name;
  const char* row;
};

// Adds the parameter to the existing fixture, so that damage() and both bots can be shared with
// the plain tests.
class FarDownTheLadder : public DamagedRow, public testing::WithParamInterface<FarPlace> {};

void PrintTo(const FarPlace& place, std::ostream* out) { *out << place.name; }

TEST_P(FarDownTheLadder, HoldsUpNoRankingAndLeavesTheFootWhereItWas) {
  damage({std::string("INSERT INTO ladder VALUES ") + GetParam().row});
  // The rankings come before any standing, since asking for one would give ann a place and her
  // rank would no longer be 0.
  const auto list = rankList(*ann, msg::eRankType_Arena1);
  EXPECT_FALSE(ann->isClosed()) << "answered within the bot's patience";
  EXPECT_EQ(list.rank(), 0u) << "ann has no place yet";
  EXPECT_GT(list.ranklist_size(), 0) << "the first group, which the walk of the whole ladder fills";
  // The place in the table lies billions further down, yet the foot is still right after the
  // contenders: ann gets 150 + 1 = 151 and bob, who asks next, 152.
  EXPECT_EQ(standing(*ann).rank(), kLastPlace + 1);
  EXPECT_EQ(standing(*bob).rank(), kLastPlace + 2);
}

INSTANTIATE_TEST_SUITE_P(Place, FarDownTheLadder,
                         testing::Values(FarPlace{"TwoToThe31", "(2147483648, 999999)"},
                                         FarPlace{"LastOf32Bits", "(4294967295, NULL)"},
                                         FarPlace{"Beyond32Bits", "(4294967301, {ann})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedRow, ALeftOverHostRowBlocksNeitherItsSlotNorItsRole) {
  // Edited before damage(), which ends with the logins, so ann enters with the floors already won.
  server.edit("ann", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(3); });
  damage({"INSERT INTO hosts VALUES (1, 1, 999999), (2, 1, {ann})"});
  EXPECT_THAT(hostedSlots(*bob, 1), testing::IsEmpty());
  // This needs both rows to be ignored: the first would hold the slot for nobody, the second would
  // have ann hosting on floor 2 already.
  hostAs(*ann, 1, 1);
  EXPECT_THAT(hostedSlots(*bob, 1), testing::ElementsAre(1u));
  ASSERT_EQ(ann->send(eMessageTower_CancelHost_C), 0u);
  // Another floor and slot after the cancel show that no trace of the old row binds her to floor
  // 2.
  hostAs(*ann, 3, 2);
  EXPECT_EQ(towerOf(*ann).hostfloor(), 3u);
}

TEST_F(DamagedRow, FriendshipsWithNobodyCountForNothing) {
  const int limit = rules::vipValue(0, &VipCfg::getFriendnumber);
  // With a limit of 0 no friend could be made at all, and the test would say nothing about the
  // rows of nobody.
  ASSERT_GT(limit, 0);
  // Exactly as many friends as the limit allows, from 900001 to 900000 + limit, each in both
  // directions, and dan on top. If they counted, ann's list would be full and the invitation or
  // the agreement would be refused.
  damage({"INSERT INTO friends VALUES ({ann}, {dan}), ({dan}, {ann})",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(limit) +
              ") INSERT INTO friends SELECT {ann}, 900000 + i FROM n UNION ALL SELECT 900000 + i, {ann} FROM n"});
  EXPECT_THAT(friendsOf(*ann), testing::IsEmpty());
  ASSERT_EQ(ann->send(withRole<social::MessageSendFriendInvitation>(bobId)), 0u);
  ASSERT_EQ(bob->send(answer(annId, true)), 0u);
  EXPECT_THAT(friendsOf(*ann), testing::ElementsAre(bobId));
}

}  // namespace damaged_rows
