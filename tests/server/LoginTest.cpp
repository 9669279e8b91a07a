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

role::MessageCreateRoleRequest creationOf(const std::string& account, const std::string& name) {
  role::MessageCreateRoleRequest creation;
  creation.set_account(account);
  creation.set_zoneindex(1);
  creation.set_rolename(name);
  return creation;
}

class Login : public testing::Test {
 protected:
  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Login, BothTokensAndTheRolesOwnerAreChecked) {
  server.createRole("ann", "Ann");
  server.createRole("bob", "Bob");
  for (const std::string& token :
       {std::string(), devkit::accessTokenFor("bob"), std::string(R"({"accessToken":[]})")}) {
    EXPECT_EQ(bot.send(loginOf("ann", token)), role::eErrorcodeRole_VerifyFailure);
  }
  EXPECT_NE(bot.send(role::MessageRoleEnterGame()), 0u);

  ASSERT_EQ(bot.send(loginOf("ann", R"({"accessToken":")" + devkit::accessTokenFor("ann") + "\"}")), 0u);
  const auto roles = bot.got<role::MessageRoleList>();
  role::MessageRoleEnterGame entry;
  entry.set_roleid(server.player("ann").id());
  entry.set_token("guess");
  EXPECT_EQ(bot.send(entry), role::eErrorcodeRole_Unverified);
  entry.set_token(roles.entertoken());
  entry.set_roleid(server.player("bob").id());
  EXPECT_EQ(bot.send(entry), role::eErrorcodeRole_InvalidRoleID);
  EXPECT_NE(bot.send(eMessageHero_HeroList_C), 0u);

  entry.set_roleid(roles.rolelist(0).roleid());
  EXPECT_EQ(bot.send(entry), 0u);
  EXPECT_THAT(bot.inboxIds(),
              ElementsAre(eMessageRole_RoleDetail_S, eMessageScene_EnterScene_S, eMessageScene_UnitList_S));
}

TEST_F(Login, RoleCreationJudgesTheNameAndAllowsOneRole) {
  server.createRole("bob", "Bob");
  ASSERT_EQ(bot.send(loginOf("ann")), 0u);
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
    const bool nameIsFree = verdict != role::eErrorcodeRole_InvalidRolename &&
                            verdict != role::eErrorcodeRole_RolenameTooLong &&
                            verdict != role::eErrorcodeRole_DuplicationOfName;
    EXPECT_EQ(bot.got<role::MessageCheckRolenameResponse>().result(), nameIsFree) << name.substr(0, 20);
    EXPECT_EQ(bot.send(creationOf(account, name)), verdict) << name.substr(0, 20);
  }
  EXPECT_EQ(server.player("ann").name(), "');--");
}

TEST_F(Login, ANewRoleIsKeptThroughAKillAndNamesItsAccountWithoutSpaces) {
  ASSERT_EQ(bot.send(loginOf("ann lee")), 0u);
  ASSERT_EQ(bot.send(creationOf("annlee", "Ann")), 0u);
  const uint64_t roleId = bot.got<role::MessageCreateRoleResponse>().roleid();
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
  EXPECT_THAT(other.features(), testing::Contains(static_cast<uint32_t>(ViewFunc::Teamwar)));
  EXPECT_EQ(other.heroes_size(), veteran.heroes_size());

  test::Bot third(server);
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
    EXPECT_EQ(bot.send(id, body), static_cast<uint32_t>(id << 8 | 0xFF));
    EXPECT_EQ(bot.got<msg::utils::MessageUtilsErrorcode>().cmd(), id);
  }
}

TEST_F(Login, ASecondLoginOrABadCheckBytePutsTheClientOff) {
  bot.enterAs("veteran");
  test::Bot second(server);
  second.enterAs("veteran");
  bot.poll();
  EXPECT_EQ(bot.got<role::MessageRoleLogout>().reason(), role::MessageRoleLogout::eReason_Kickoff);
  EXPECT_TRUE(bot.isClosed());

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

  http.set_default_headers({{"Authorization", "Basic " + NetSettings::current().tagCredential}});
  for (const char* unknown : {"/rest/tag/ann", "/rest/tag/", "/rest/tag/a%2Fb%20c"}) {
    const auto answer = http.Get(unknown);
    EXPECT_EQ(answer->status, 200) << unknown;
    EXPECT_THAT(answer->body, HasSubstr(R"("Sid" : "0")")) << unknown;
  }
  EXPECT_EQ(http.Post("/rest/tag/ann", "[]", "application/json")->status, 400);
  EXPECT_EQ(http.Post("/rest/tag/ann", R"({"data":{"Sid":2}})", "application/json")->status, 200);
  EXPECT_THAT(http.Get("/rest/tag/ann")->body, HasSubstr(R"("Sid" : "2")"));
}

}  // namespace
