/*
 * Drives a test server through bots, and over HTTP for the tag service, to settle who gets in and
 * under which role name. A bot first logs its account in with a token and receives the role list
 * with an entry token, then it creates a role or enters with one; enterAs takes a bot into the
 * game in one call. Names are tried by the name check, the creation and the friend search, which
 * have to agree. Tests that need odd names stored write them into the saved player with edit, and
 * restart the server to make it read them from its file.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "Classes/base/ViewFunc.h"
#include "Classes/comm/NetSettings.h"
#include "admin.pb.h"
#include "devkit/AccessToken.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"
#include "utils.pb.h"

namespace {

using namespace velmora;
namespace role = msg::role;
using testing::ElementsAre;
using testing::HasSubstr;

role::MessageRoleLogin loginOf(const std::string& account, const std::string& token) {
  role::MessageRoleLogin login;
  login.set_account(account);
  login.set_zoneindex(1);
  login.set_token(token);
  return login;
}

role::MessageRoleLogin loginOf(const std::string& account) { return loginOf(account, devkit::accessTokenFor(account)); }

// The account travels in the creation itself, apart from the login, so a test can name one that
// this connection has not logged in.
role::MessageCreateRoleRequest creationOf(const std::string& account, const std::string& name) {
  role::MessageCreateRoleRequest creation;
  creation.set_account(account);
  creation.set_zoneindex(1);
  creation.set_rolename(name);
  return creation;
}

/// The role that a friend search by the name finds, or 0.
uint64_t foundByName(test::Bot& searcher, const std::string& name) {
  role::MessageQueryRoleStatusRequest query;
  query.set_rolename(name);
  if (searcher.send(query) != 0) return 0;
  return searcher.got<role::MessageQueryRoleStatusResponse>().rolestatus().roleid();
}

class Login : public testing::Test {
 protected:
  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Login, BothTokensAndTheRolesOwnerAreChecked) {
  server.createRole("ann", "Ann");
  server.createRole("bob", "Bob");
  // No token, a good one of somebody else, and an object whose accessToken is not a string.
  for (const std::string& token :
       {std::string(), devkit::accessTokenFor("bob"), std::string(R"({"accessToken":[]})")}) {
    EXPECT_EQ(bot.send(loginOf("ann", token)), role::eErrorcodeRole_VerifyFailure);
  }
  EXPECT_NE(bot.send(role::MessageRoleEnterGame()), 0u);

  // The other tests send the bare token; here it is wrapped in a JSON object, and both forms are
  // taken.
  ASSERT_EQ(bot.send(loginOf("ann", R"({"accessToken":")" + devkit::accessTokenFor("ann") + "\"}")), 0u);
  const auto roles = bot.got<role::MessageRoleList>();
  role::MessageRoleEnterGame entry;
  // Ann's own role with a wrong entry token comes first, then the right token with Bob's role, so
  // each check is seen alone.
  entry.set_roleid(server.player("ann").id());
  entry.set_token("guess");
  EXPECT_EQ(bot.send(entry), role::eErrorcodeRole_Unverified);
  entry.set_token(roles.entertoken());
  entry.set_roleid(server.player("bob").id());
  EXPECT_EQ(bot.send(entry), role::eErrorcodeRole_InvalidRoleID);
  EXPECT_NE(bot.send(eMessageHero_HeroList_C), 0u);

  // The refused tries have not used the entry token up.
  entry.set_roleid(roles.rolelist(0).roleid());
  EXPECT_EQ(bot.send(entry), 0u);
  EXPECT_THAT(bot.inboxIds(),
              ElementsAre(eMessageRole_RoleDetail_S, eMessageScene_EnterScene_S, eMessageScene_UnitList_S));
}

TEST_F(Login, RoleCreationJudgesTheNameAndAllowsOneRole) {
  server.createRole("bob", "Bob");
  ASSERT_EQ(bot.send(loginOf("ann")), 0u);
  // The cases share one connection and their order matters: "');--" gives Ann's account its role,
  // so "Again", a free name, then fails on the account. The 30,001 bytes are refused for length
  // though they are no valid text, while the short "An\x80" is refused as invalid. "Aren" and
  // "Sable" are taken before either veteran has logged in. Seven Chinese characters are too long
  // where twelve Latin letters fit, so the limit is no plain count of characters.
  const std::tuple<const char*, std::string, uint32_t> cases[] = {
      {"bob", "Ann", role::eErrorcodeRole_InvalidAccount},
      {"ann", "", role::eErrorcodeRole_InvalidRolename},
      {"ann", "一二三四五六七", role::eErrorcodeRole_RolenameTooLong},
      {"ann", "A" + std::string(30'000, '\x80'), role::eErrorcodeRole_RolenameTooLong},
      {"ann", "An\x80", role::eErrorcodeRole_InvalidRolename},
      {"ann", "Bob\xC2\x85", role::eErrorcodeRole_InvalidRolename},
      {"ann",
       "Bo\xE2\x80\xAE"
       "b",
       role::eErrorcodeRole_InvalidRolename},
      {"ann", "\xE2\x80\x8B\xE2\x80\x8B", role::eErrorcodeRole_InvalidRolename},
      {"ann", "Bob", role::eErrorcodeRole_DuplicationOfName},
      {"ann", "Aren", role::eErrorcodeRole_DuplicationOfName},
      {"ann", "Sable", role::eErrorcodeRole_DuplicationOfName},
      {"ann", "');--", 0},
      {"ann", "Again", role::eErrorcodeRole_HaveRoleInZone}};
  for (const auto& [account, name, verdict] : cases) {
    role::MessageCheckRolenameRequest check;
    check.set_rolename(name);
    ASSERT_EQ(bot.send(check), 0u);
    // The check judges the name alone. For account "bob" with "Ann" it says free, though the
    // creation fails with InvalidAccount; "Again" is likewise free while the creation fails with
    // HaveRoleInZone.
    const bool nameIsFree = verdict != role::eErrorcodeRole_InvalidRolename &&
                            verdict != role::eErrorcodeRole_RolenameTooLong &&
                            verdict != role::eErrorcodeRole_DuplicationOfName;
    EXPECT_EQ(bot.got<role::MessageCheckRolenameResponse>().result(), nameIsFree) << name.substr(0, 20);
    EXPECT_EQ(bot.send(creationOf(account, name)), verdict) << name.substr(0, 20);
  }
  EXPECT_EQ(server.player("ann").name(), "');--");
}

// Whichever way a name is written, it is judged as it reads: a taken one in any form that reads alike is taken, and a
// search by such a form finds its role.
TEST_F(Login, ANameIsJudgedAsItReadsAndATakenOneIsTakenInEveryFormThatReadsAlike) {
  server.createRole("ann", "Ann");
  server.createRole("eve", "\xC3\x88ve");
  test::Bot searcher(server);
  const uint64_t annId = searcher.enterAs("ann");
  const uint64_t eveId = server.player("eve").id();
  // Each creation below is refused, so this account stays without a role and can try the names one
  // after another.
  ASSERT_EQ(bot.send(loginOf("zed")), 0u);
  constexpr uint32_t kTaken = role::eErrorcodeRole_DuplicationOfName;
  constexpr uint32_t kInvalid = role::eErrorcodeRole_InvalidRolename;
  // A taken name goes with the id of the role that holds it, an invalid one with 0. One literal is
  // split because the A of Ann would be read as a further digit of the hex escape before it.
  const struct {
    std::string name;
    uint32_t refusal;
    uint64_t found;
  } cases[] = {
      {"Ann", kTaken, annId},
      {"\xEF\xBC\xA1\xEF\xBD\x8E\xEF\xBD\x8E", kTaken, annId},  // in full-width letters
      {"E\xCC\x80ve", kTaken, eveId},                           // with the accent as a mark of its own
      {"\xEF\xBC\xA5\xCC\x80ve", kTaken, eveId},
      {"Ann ", kInvalid, 0},
      {" Ann", kInvalid, 0},
      {"Ann\xC2\xA0", kInvalid, 0},
      {"Ann\xE3\x80\x80", kInvalid, 0},
      {"\xC3\x88ve\xE2\x80\x82", kInvalid, 0},  // an en space
      {"\xCC\x80\xCC\x81\xCC\x82", kInvalid, 0},
      {" \xCC\x81", kInvalid, 0},
      {"Ann\xEF\xBF\xBF", kInvalid, 0},
      {"\xEF\xB7\x90"
       "Ann",
       kInvalid, 0},
      {"Ann\xF4\x8F\xBF\xBF", kInvalid, 0},
  };
  for (const auto& [name, refusal, found] : cases) {
    role::MessageCheckRolenameRequest check;
    check.set_rolename(name);
    ASSERT_EQ(bot.send(check), 0u);
    // The check says no both to a taken and to an invalid name; the creation below tells which it
    // was.
    EXPECT_FALSE(bot.got<role::MessageCheckRolenameResponse>().result()) << name;
    EXPECT_EQ(bot.send(creationOf("zed", name)), refusal) << name;
    EXPECT_EQ(foundByName(searcher, name), found) << name;
  }
}

// A file of an older server may hold two names that read alike; both stay as they were, each found by its own form,
// and a third form is refused from the start.
TEST_F(Login, NamesStoredInTwoFormsStayAsTheyAreAndAThirdFormIsRefusedAfterARestart) {
  const std::string composed = "\xC3\x88ve";
  const std::string decomposed = "E\xCC\x80ve";
  server.createRole("eve", composed);
  server.createRole("eve2", "Eve");
  // The second form is written straight into the saved data, as a creation request for it would be
  // refused beside the first.
  server.edit("eve2", [&decomposed](test::SavedPlayer& saved) { saved.set_name(decomposed); });
  server.kill();
  server.restart();

  // Before either plays again, which saves him.
  test::Bot newcomer(server);
  ASSERT_EQ(newcomer.send(loginOf("zed")), 0u);
  EXPECT_EQ(newcomer.send(creationOf("zed", "\xEF\xBC\xA5\xCC\x80ve")), role::eErrorcodeRole_DuplicationOfName);

  test::Bot eve(server);
  test::Bot eve2(server);
  const uint64_t eveId = eve.enterAs("eve");
  const uint64_t eve2Id = eve2.enterAs("eve2");
  EXPECT_EQ(eve2.got<role::MessageRoleDetailInfo>().role().rolename(), decomposed);
  // Each form finds its own role: the exact spelling counts before the likeness.
  EXPECT_EQ(foundByName(eve, composed), eveId);
  EXPECT_EQ(foundByName(eve, decomposed), eve2Id);
}

// A name that an older server or a careless hand stored beyond the rule is shown as the characters that the rule
// allows; that shown name is his, by every road that finds a role by name, whether the server saved the name itself
// or found it in the file at its start. Two such names that show alike stay each their own role's.
TEST_F(Login, ANameStoredBeyondTheRuleTakesTheNameThatItShowsByEveryRoad) {
  const struct {
    std::string stored;
    std::string shown;
  } cases[] = {
      {"\u200BAnn", "Ann"},                 // a zero-width space
      {"B\u200Dea", "Bea"},                 // a zero-width joiner
      {"\u202ECid", "Cid"},                 // a mark that turns the direction
      {"Dan\uFEFF", "Dan"},                 // a byte-order mark
      {"Ev\ae", "Eve"},                     // a control
      {"Fay\uFE0F", "Fay"},                 // a variation selector
      {"\u3164Gus", "Gus"},                 // a filler
      {"Hal\u2800", "Hal"},                 // the blank braille cell
      {"\u0301Ida", "Ida"},                 // a mark with nothing to carry it
      {"  Jo ", "Jo"},                      // spaces at the ends
      {"Kim\xFF\x80", "Kim"},               // bytes that are no characters
      {"Lua\uFFFF", "Lua"},                 // a noncharacter
      {"Mo\u2028", "Mo"},                   // the line separator
      {"NedNedNedNedNed", "NedNedNedNed"},  // beyond the widest name, cut to it
      {"\u200B\uFF2Fla", "Ola"},            // a full-width letter after a zero-width space reads as the plain one
      {"\u200B\u200B", "?"},                // nothing that shows
  };
  for (size_t which = 0; which < std::size(cases); ++which) {
    const std::string account = "old" + std::to_string(which);
    // The sixteen cases give Standa to Standp, each a name of its own, until edit writes the odd
    // one over it.
    server.createRole(account, "Stand" + std::string(1, static_cast<char>('a' + which)));
    server.edit(account, [&](test::SavedPlayer& saved) { saved.set_name(cases[which].stored); });
  }
  // One more spelling of Ann, which the file holds beside the first.
  server.createRole("old99", "Anna");
  // Now old99 shows as Ann just like old0, so that name has two holders.
  server.edit("old99", [](test::SavedPlayer& saved) { saved.set_name("Ann\u200C"); });

  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "keys found in the file at the start" : "keys of names that the server saved");
    if (restarted) {
      server.kill();
      server.restart();
    }
    test::Bot searcher(server);
    searcher.enterAs("old0");
    // The first round ends with zed having a role, which would make a later creation fail with
    // HaveRoleInZone, so the second round needs an account of its own.
    const std::string account = restarted ? "yan" : "zed";
    test::Bot newcomer(server);
    ASSERT_EQ(newcomer.send(loginOf(account)), 0u);
    for (size_t which = 0; which < std::size(cases); ++which) {
      const auto& [stored, shown] = cases[which];
      const uint64_t roleId = server.player("old" + std::to_string(which)).id();
      role::MessageCheckRolenameRequest check;
      check.set_rolename(shown);
      ASSERT_EQ(newcomer.send(check), 0u);
      EXPECT_FALSE(newcomer.got<role::MessageCheckRolenameResponse>().result()) << shown;
      EXPECT_EQ(newcomer.send(creationOf(account, shown)), role::eErrorcodeRole_DuplicationOfName) << shown;
      // "Ann" is the first case and has two holders, so the search is expected to give the lower
      // of the role ids of old0 and old99. The other shown names have one holder each.
      EXPECT_EQ(foundByName(searcher, shown), which == 0 ? std::min(roleId, server.player("old99").id()) : roleId)
          << shown;
      EXPECT_EQ(foundByName(searcher, stored), roleId) << shown << ": by the name as it stands";
    }
    EXPECT_EQ(foundByName(searcher, "Ann\u200C"), server.player("old99").id());
    EXPECT_EQ(server.player("old99").name(), "Ann\u200C");
    EXPECT_EQ(newcomer.send(creationOf(account, restarted ? "Yan" : "Zed")), 0u) << "a name that nobody shows";
  }
}

TEST_F(Login, ANewRoleIsKeptThroughAKillAndNamesItsAccountWithoutSpaces) {
  ASSERT_EQ(bot.send(loginOf("ann lee")), 0u);
  // The login said "ann lee" and the creation is accepted under "annlee", so the two are not
  // compared letter for letter.
  ASSERT_EQ(bot.send(creationOf("annlee", "Ann")), 0u);
  const uint64_t roleId = bot.got<role::MessageCreateRoleResponse>().roleid();
  // Killed right after the reply, so the role has to be stored by the time the client hears of it.
  server.kill();
  server.restart();

  test::Bot again(server);
  ASSERT_EQ(again.send(loginOf("ann lee")), 0u);
  const auto roles = again.got<role::MessageRoleList>();
  ASSERT_EQ(roles.rolelist_size(), 1);
  EXPECT_EQ(roles.rolelist(0).roleid(), roleId);
  EXPECT_EQ(roles.rolelist(0).rolename(), "Ann");
}

TEST_F(Login, TheStartUpRequestsOfANewAndOfTheVeteranRoleAreAllAnsweredInOrder) {
  // The activities, a daily count and the chapters, then the thirteen of the start-up data.
  const uint16_t startUp[] = {eMessageOperation_GetOperationInfo_C,
                              eMessageRole_DailyDoTimes_C,
                              eMessageLevel_ChapterList_C,
                              eMessageItem_DetailInfos_C,
                              eMessageRole_GetSoulInfo_C,
                              eMessageHero_HeroList_C,
                              eMessageSocial_GetRelation_C,
                              eMessageSocial_GetInvitation_C,
                              eMessageArena_ArenaInfo_C,
                              eMessageRole_GetOpenSystem_C,
                              eMessageItem_GetShopList_C,
                              eMessageOperation_GetSevenOnlineInfo_C,
                              eMessageOperation_GetGardenInfo_C,
                              eMessageOperation_QuerySigninInfo_C,
                              eMessageRole_GetTiroGuideInfo_C,
                              eMessageRole_GetDialogue_C};
  std::vector<uint16_t> answers;
  for (const uint16_t request : startUp) answers.push_back(request + 1);

  server.createRole("ann", "Ann");
  for (const char* account : {"ann", "veteran"}) {
    test::Bot player(server);
    player.enterAs(account);
    // The whole batch goes out before the test polls, so it sees the order in which the server
    // answers. The match is exact: a missing, swapped or additional message fails it.
    for (const uint16_t request : startUp) player.post(request);
    player.poll();
    EXPECT_THAT(player.inboxIds(), testing::ElementsAreArray(answers)) << account;
  }
}

TEST_F(Login, TwoVeteransAreMadeAtTheirFirstLoginsWithEverythingOpenAndOtherAccountsAreNot) {
  test::Bot second(server);
  const uint64_t first = bot.enterAs("veteran");
  EXPECT_NE(second.enterAs("veteran2"), first);
  const test::SavedPlayer veteran = server.player("veteran");
  const test::SavedPlayer other = server.player("veteran2");
  EXPECT_EQ(veteran.name(), "Aren");
  EXPECT_EQ(other.name(), "Sable");
  EXPECT_THAT(other.features(), testing::UnorderedElementsAreArray(veteran.features()));
  // Comparing the two lists would also pass if both lacked a feature, so one is named outright.
  EXPECT_THAT(other.features(), testing::Contains(static_cast<uint32_t>(ViewFunc::Teamwar)));
  EXPECT_EQ(other.heroes_size(), veteran.heroes_size());

  test::Bot third(server);
  // An account that merely begins like theirs logs in, but no role is made for it.
  ASSERT_EQ(third.send(loginOf("veteran3")), 0u);
  EXPECT_EQ(third.got<role::MessageRoleList>().rolelist_size(), 0);
}

TEST_F(Login, PingsAreAnsweredBeforeAnyRoleAndUnservedRequestsAreRefused) {
  bot.send(eMessageUtils_Ping_CS);
  EXPECT_EQ(bot.got<msg::utils::MessageUtilsPing>().timestamp(), static_cast<uint64_t>(test::Stage::kStartTime));

  bot.enterAs("veteran");
  // An unknown id, an administration message and a body that does not decode.
  for (const auto& [id, body] : {std::pair<uint16_t, std::string>{0x0201, ""},
                                 {msg::admin::eMessageAdmin_ShellCmd_A, ""},
                                 {eMessageLevel_Chapter_C, "\xff"}}) {
    // The refusal is built from the id: 0x0201 gives 0x0201FF. The bot has entered the game first,
    // so the lack of a role is not the reason.
    EXPECT_EQ(bot.send(id, body), static_cast<uint32_t>(id << 8 | 0xFF));
    EXPECT_EQ(bot.got<msg::utils::MessageUtilsErrorcode>().cmd(), id);
  }
}

TEST_F(Login, ASecondLoginOrABadCheckBytePutsTheClientOff) {
  bot.enterAs("veteran");
  test::Bot second(server);
  // The later login wins: the first bot is told Kickoff and closed, while the second stays
  // connected for the next step.
  second.enterAs("veteran");
  bot.poll();
  EXPECT_EQ(bot.got<role::MessageRoleLogout>().reason(), role::MessageRoleLogout::eReason_Kickoff);
  EXPECT_TRUE(bot.isClosed());

  // Framed by hand with a modulus and multiplier of the test's own, so that the check byte is not
  // the one the server expects; sendBytes passes the frame on as it is.
  second.sendBytes(encodeFrame(eMessageUtils_Echo_CS, "\x10\x01", {.modulus = 7, .multiplier = 1}).value());
  second.poll();
  EXPECT_EQ(second.got<role::MessageRoleLogout>().reason(), role::MessageRoleLogout::eReason_BadChecksum);
  EXPECT_TRUE(second.isClosed());
}

TEST_F(Login, TheTagServiceChecksItsCredentialAndRemembers) {
  const test::Stage stage;
  httplib::Client http("127.0.0.1", server.httpPort());
  EXPECT_EQ(http.Get("/rest/tag/ann")->status, 401);
  EXPECT_EQ(http.Post("/rest/tag/ann", R"({"data":{"Sid":3}})", "application/json")->status, 401);

  // Goes with each later request of this client; the two above went without it.
  http.set_default_headers({{"Authorization", "Basic " + NetSettings::current().tagCredential}});
  // An account without a tag gets 200 and "0", not an error, even if its name is empty or holds an
  // escaped slash. That ann has "0" also shows that the refused post of 3 stored nothing.
  for (const char* unknown : {"/rest/tag/ann", "/rest/tag/", "/rest/tag/a%2Fb%20c"}) {
    const auto answer = http.Get(unknown);
    EXPECT_EQ(answer->status, 200) << unknown;
    EXPECT_THAT(answer->body, HasSubstr(R"("Sid" : "0")")) << unknown;
  }
  // Well-formed JSON, but a list in place of the object that the other posts send.
  EXPECT_EQ(http.Post("/rest/tag/ann", "[]", "application/json")->status, 400);
  EXPECT_EQ(http.Post("/rest/tag/ann", R"({"data":{"Sid":2}})", "application/json")->status, 200);
  EXPECT_THAT(http.Get("/rest/tag/ann")->body, HasSubstr(R"("Sid" : "2")"));
}

}  // namespace
