#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "devkit/AccessToken.h"
#include "role.pb.h"
#include "saved.pb.h"
#include "social.pb.h"
#include "team.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/SavedFile.h"

namespace {

using namespace velmora;
namespace role = msg::role;

constexpr uint32_t kClayJar = 20004;

struct Damage {
  const char* name;
  std::function<std::string(const std::string& state)> apply;
};

/// Each breaks the saved state of one role in a way that a disk or a cut write leaves it.
const Damage kDamages[] = {
    // A length whose bytes were never written, as a cut write leaves it.
    {"CutShort", [](const std::string& state) { return state.substr(0, state.size() / 2) + "\x0a\xff"; }},
    // A byte of the id flipped: read as it stands, the state would be saved over another role's row.
    {"NamesAnotherRole",
     [](const std::string& state) {
       server::saved::Player player;
       player.ParseFromString(state);
       player.set_id(player.id() ^ 1);
       return player.SerializeAsString();
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedPlayer : public testing::TestWithParam<Damage> {
 protected:
  DamagedPlayer() {
    for (const char* name : {"ann", "bob", "cid"}) server.createRole(name, name);
  }

  /// Whether a role of that name is in the server's rankings, as a player sees them.
  static bool isRanked(test::Bot& bot, const std::string& name) {
    role::MessageGetRankListRequest ask;
    ask.set_type(msg::eRankType_Battlepoint);
    EXPECT_EQ(bot.send(ask), 0u);
    const auto list = bot.got<role::MessageGetRankListResponse>();
    return std::ranges::any_of(list.ranklist(), [&](const auto& row) { return row.rolename() == name; });
  }

  test::TestServer server;
};

TEST_P(DamagedPlayer, IsSetAsideAndEveryoneElsePlaysOn) {
  server.kill();
  std::string damaged;
  {
    test::SavedFile file(server.databasePath());
    damaged = GetParam().apply(file.stateOf("bob"));
    file.setState("bob", damaged);
    // A team beside him that cannot be read either.
    file.execute("INSERT INTO teams VALUES (99, 20004, x'0aff')");
  }
  // The first ticks after the start read every player.
  server.restart();
  server.setClock(server.clock() + 60);

  test::Bot ann(server);
  EXPECT_NE(ann.enterAs("ann"), 0u);
  EXPECT_TRUE(isRanked(ann, "cid")) << "a list inside a request passes over him";
  EXPECT_FALSE(isRanked(ann, "bob"));
  ASSERT_EQ(ann.send(msg::social::MessageGetRecommendListRequest()), 0u);
  msg::team::MessageFastJoinTeamRequest fastJoin;
  fastJoin.set_heroid(kClayJar);
  EXPECT_EQ(ann.send(fastJoin), static_cast<uint32_t>(msg::team::eErrorcodeTeam_FastJoinNoTeam))
      << "the damaged team is passed over as well";

  // His own login is refused plainly, and no new role takes his place.
  test::Bot bob(server);
  role::MessageRoleLogin login;
  login.set_account("bob");
  login.set_zoneindex(1);
  login.set_token(devkit::accessTokenFor("bob"));
  EXPECT_EQ(bob.send(login), static_cast<uint32_t>(role::eErrorcodeRole_LoadFromDBFailed));
  role::MessageCreateRoleRequest create;
  create.set_account("bob");
  create.set_zoneindex(1);
  create.set_rolename("Bob2");
  EXPECT_NE(bob.send(create), 0u);

  test::Bot cid(server);
  EXPECT_NE(cid.enterAs("cid"), 0u);
  server.setClock(server.clock() + 86'400);  // a day change, and its sweeps
  EXPECT_TRUE(isRanked(cid, "ann"));

  server.kill();
  EXPECT_EQ(test::SavedFile(server.databasePath()).stateOf("bob"), damaged) << "his row is never written over";
  server.restart();
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedPlayer, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedDatabase, ATickThatFailsIsLoggedAndTheServerGoesOn) {
  test::TestServer server;
  server.createRole("ann", "ann");
  server.kill();
  // The teams, which a tick reads every second, lose a column.
  test::SavedFile(server.databasePath()).execute("DROP TABLE teams; CREATE TABLE teams (id INTEGER PRIMARY KEY)");
  server.restart();
  server.setClock(server.clock() + 60);

  test::Bot ann(server);
  EXPECT_NE(ann.enterAs("ann"), 0u);
  EXPECT_EQ(ann.send(msg::social::MessageGetRecommendListRequest()), 0u);
}

}  // namespace
