/*
 * Asks for the ranking by battle points and checks its order, its numbering and the asking
 * player's presence. The fixture stores the roles before the bot enters, and entering gives the id
 * that is then looked for in the list.
 */
#include <gmock/gmock.h>

#include "role.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace role = msg::role;

class Rankings : public testing::Test {
 protected:
  Rankings() {
    server.createRole("ann", "Ann");
    server.createRole("bob", "Bob");
    server.createRole("veteran");
  }
  test::TestServer server;
};

TEST_F(Rankings, AListRanksTheSavedRolesAndTheTownsfolkByItsMeasure) {
  test::Bot ann(server);
  const uint64_t annId = ann.enterAs("veteran");
  role::MessageGetRankListRequest ask;
  ask.set_type(msg::eRankType_Battlepoint);
  ASSERT_EQ(ann.send(ask), 0u);
  const auto list = ann.got<role::MessageGetRankListResponse>();
  EXPECT_EQ(list.type(), msg::eRankType_Battlepoint);
  ASSERT_GE(list.ranklist_size(), 5) << "the two roles and three townsfolk";
  // Starts at 1 because each row is compared with the one before it. Equal scores pass, but ranks
  // must still count on: the row at index 1 has rank 2.
  for (int i = 1; i < list.ranklist_size(); ++i) {
    EXPECT_GE(list.ranklist(i - 1).score(), list.ranklist(i).score());
    EXPECT_EQ(list.ranklist(i).rank(), static_cast<uint32_t>(i + 1));
  }
  EXPECT_TRUE(std::ranges::any_of(list.ranklist(), [&](const auto& row) { return row.roleid() == annId; }));
  EXPECT_GT(list.rank(), 0u);

  // Type 99, which no list has: the field stays unset on the server's side.
  EXPECT_NE(ann.send(eMessageRole_GetRankList_C, std::string("\x08\x63", 2)), 0u) << "no such list";
}

}  // namespace
