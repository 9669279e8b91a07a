/*
 * Drives a test server through bots to check what people in the town see of each other and where
 * they may stand. One bot enters, walks or leaves; the others then poll, and the messages that
 * reached them are read from their inboxes. The townsfolk are moved by stepping the server's clock
 * by hand, so a test decides how much walking happens. Two units count as apart when they differ
 * by at least 110 on either axis. One test compares two separate servers instead, to show that
 * walking leaves the shop's stock alone.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/vo/shop/ShopVO.h"
#include "item.pb.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"

namespace {

using namespace velmora;
namespace scene = msg::scene;

// Searches the inbox from its front, so the earliest matching move wins. The partial parse accepts
// a body that lacks required fields, and the role id then decides whether it counts. Empty means
// that no such move is in the inbox.
std::optional<scene::MessageMoveInScene> moveOf(const test::Bot& bot, uint64_t roleId) {
  for (const test::Bot::Frame& frame : bot.inbox) {
    scene::MessageMoveInScene move;
    if (frame.id == eMessageScene_Movement_CS && move.ParsePartialFromString(frame.body) && move.roleid() == roleId) {
      return move;
    }
  }
  return std::nullopt;
}

bool lists(const scene::MessageUnitList& units, uint64_t roleId) {
  return std::ranges::any_of(units.list(), [roleId](const auto& unit) { return unit.roleid() == roleId; });
}

// The framework builds a new fixture for each test, so each starts with its own server and two
// roles that have not yet entered.
class Town : public testing::Test {
 protected:
  Town() {
    server.createRole("ann", "Ann");
    server.createRole("bob", "Bob");
  }
  test::TestServer server;
};

TEST_F(Town, ArrivalsWalksAndDeparturesReachTheOthersOnly) {
  test::Bot ann(server);
  const uint64_t annId = ann.enterAs("ann");
  // Held by pointer so that he can be disconnected midway while the test goes on.
  auto bob = std::make_unique<test::Bot>(server);
  const uint64_t bobId = bob->enterAs("bob");
  EXPECT_TRUE(lists(bob->got<scene::MessageUnitList>(), annId));
  // Bob's arrival was not an answer to anything Ann sent, so she has to poll before it can be
  // read.
  ann.poll();
  const auto arrival = ann.got<scene::MessageUnitEnter>();
  EXPECT_EQ(arrival.unit().roleid(), bobId);
  EXPECT_EQ(arrival.unit().rolename(), "Bob");

  scene::MessageMoveInScene walk;
  walk.set_roleid(annId + 1000);  // the server fills in who moves, whatever the client says
  walk.set_direction(-1);
  walk.set_pos_x(640);
  walk.set_pos_y(120);
  EXPECT_EQ(ann.send(walk), 0u);
  EXPECT_FALSE(moveOf(ann, annId).has_value()) << "the walker hears nothing back";
  bob->poll();
  const auto relayed = moveOf(*bob, annId);
  ASSERT_TRUE(relayed.has_value());
  EXPECT_EQ(relayed->pos_x(), 640);
  EXPECT_EQ(relayed->direction(), -1);
  // The made-up id must not be passed on either; otherwise a client could move someone else's
  // figure.
  EXPECT_FALSE(moveOf(*bob, annId + 1000).has_value());

  // Destroying the bot ends his session without any request to leave, and Ann must still be told.
  bob.reset();
  ann.poll();
  EXPECT_EQ(ann.got<scene::MessageUnitLeave>().roleid(), bobId);

  test::Bot late(server);
  late.enterAs("bob");
  EXPECT_TRUE(lists(late.got<scene::MessageUnitList>(), annId));
  EXPECT_FALSE(lists(late.got<scene::MessageUnitList>(), bobId)) << "no one sees themselves";
}

TEST_F(Town, TheTownsfolkWalkWhileTheClockRuns) {
  test::Bot ann(server);
  ann.enterAs("ann");
  const auto present = ann.got<scene::MessageUnitList>();
  ASSERT_GE(present.list_size(), 3);
  // Ann is the only player in, so whoever is listed first is one of the townsfolk.
  const uint64_t stroller = present.list(0).roleid();
  bool walked = false;
  // A stroller may pause, so he gets up to eight seconds to move, and the loop ends at his first
  // step.
  for (int second = 1; second <= 8 && !walked; ++second) {
    server.setClock(server.clock() + 1);
    ann.poll();
    if (const auto move = moveOf(ann, stroller)) {
      walked = true;
      EXPECT_GE(move->pos_y(), 30);
      EXPECT_LE(move->pos_y(), 270);
    }
  }
  EXPECT_TRUE(walked);
}

/// The general shop's shelf, as the veteran sees it when he first asks, after the clock has run that many seconds.
std::vector<uint32_t> firstShelfAfter(int seconds) {
  // Each call has a server of its own, so two calls differ only in the seconds that pass before
  // the request.
  test::TestServer server;
  server.createRole("veteran");
  test::Bot veteran(server);
  veteran.enterAs("veteran");
  // The clock goes one second at a time rather than in one leap, to give the townsfolk a turn at
  // each.
  for (int second = 0; second < seconds; ++second) server.setClock(server.clock() + 1);
  msg::item::MessageGetShopInfoRequest ask;
  ask.set_shopid(static_cast<uint32_t>(ShopType::General));
  EXPECT_EQ(veteran.send(ask), 0u);
  std::vector<uint32_t> shelf;
  const auto stock = veteran.got<msg::item::MessageGetShopInfoResponse>();
  for (const auto& article : stock.articles()) shelf.push_back(article.id());
  return shelf;
}

// The townsfolk walk as the clock goes, and draw their steps from chances of their own: how long the server has run
// before a request never changes what it is dealt, so that two runs from one seed deal the same.
TEST(Chances, TheTownsfolksWalksChangeNothingThatARequestIsDealt) {
  const std::vector<uint32_t> atOnce = firstShelfAfter(0);
  // Two empty shelves would compare equal and prove nothing.
  ASSERT_FALSE(atOnce.empty());
  EXPECT_EQ(firstShelfAfter(40), atOnce);
}

TEST_F(Town, TheTownsfolkWalkClearOfThePeopleWhoStandInTheTown) {
  test::Bot ann(server);
  ann.enterAs("ann");
  const auto present = ann.got<scene::MessageUnitList>();
  const auto arrival = ann.got<scene::MessageEnterScene>();
  int moves = 0;
  for (int second = 1; second <= 60; ++second) {
    server.setClock(server.clock() + 1);
    ann.poll();
    for (int i = 0; i < present.list_size(); ++i) {
      const auto move = moveOf(ann, present.list(i).roleid());
      // Someone who has not moved yet has no position to check in this second.
      if (!move) continue;
      ++moves;
      EXPECT_GE(move->pos_x(), 240) << "clear of the side buttons at the town's left end";
      EXPECT_LE(move->pos_x(), 1960);
      EXPECT_GE(move->pos_y(), 110) << "and above the buttons along the bottom";
      // One axis is enough: 50 across and 120 up is clear, while 100 and 100 is too close. Ann
      // never moves in this test, so her arrival spot stays hers throughout.
      EXPECT_TRUE(std::abs(move->pos_x() - arrival.pos_x()) >= 110 || std::abs(move->pos_y() - arrival.pos_y()) >= 110)
          << "nor onto the player, who stands where he came in";
      for (const velmora::NpcCfg* npc : velmora::cfgRows<velmora::NpcCfg>()) {
        const bool apart = std::abs(static_cast<float>(move->pos_x()) - npc->getCoordinate().x) >= 110 ||
                           std::abs(static_cast<float>(move->pos_y()) - npc->getCoordinate().y) >= 110;
        EXPECT_TRUE(apart) << present.list(i).rolename() << " walked onto " << npc->getName();
      }
    }
  }
  // Without this the test would pass even if nobody walked, as the checks above run only on moves.
  EXPECT_GT(moves, 10);
}

TEST_F(Town, PlayersWhoComeInWhileOthersStandAtTheGateStandBesideThem) {
  server.createRole("cid", "Cid");
  // Keeping the bots here keeps each earlier player connected, and so standing in the town, while
  // the next comes in.
  std::vector<std::unique_ptr<test::Bot>> players;
  std::vector<std::pair<int, int>> spots;
  for (const char* account : {"ann", "bob", "cid"}) {
    SCOPED_TRACE(account);
    players.push_back(std::make_unique<test::Bot>(server));
    const uint64_t id = players.back()->enterAs(account);
    const auto arrival = players.back()->got<scene::MessageEnterScene>();
    // The first to enter has no one to compare with; the third is held against both before him.
    for (const auto& [x, y] : spots) {
      EXPECT_TRUE(std::abs(arrival.pos_x() - x) >= 110 || std::abs(arrival.pos_y() - y) >= 110)
          << "comes in at " << arrival.pos_x() << "," << arrival.pos_y() << " on someone at " << x << "," << y;
    }
    // The others see the newcomer where he was told he stands.
    for (size_t other = 0; other + 1 < players.size(); ++other) {
      players[other]->poll();
      const auto news = players[other]->got<scene::MessageUnitEnter>();
      EXPECT_EQ(news.unit().roleid(), id);
      EXPECT_EQ(news.unit().pos_x(), arrival.pos_x());
      EXPECT_EQ(news.unit().pos_y(), arrival.pos_y());
    }
    spots.emplace_back(arrival.pos_x(), arrival.pos_y());
  }
  // The gate is free again once its first comer has walked on.
  scene::MessageMoveInScene away;
  // No role id is set, since the server fills in the mover.
  away.set_direction(-1);
  // 600 to the side is far beyond the 110 that keeps two people apart, so the first spot no longer
  // counts as taken.
  away.set_pos_x(spots[0].first + 600);
  away.set_pos_y(spots[0].second);
  EXPECT_EQ(players[0]->send(away), 0u);
  // Bob has to leave before his account enters again; Cid stays where he is.
  players[1].reset();
  test::Bot again(server);
  again.enterAs("bob");
  EXPECT_EQ(again.got<scene::MessageEnterScene>().pos_x(), spots[0].first);
}

TEST_F(Town, AStrollerWhereAPlayerComesInMakesRoomFirst) {
  test::Bot ann(server);
  const uint64_t annId = ann.enterAs("ann");
  const auto arrival = ann.got<scene::MessageEnterScene>();
  scene::MessageMoveInScene away;
  away.set_direction(-1);
  away.set_pos_x(300);
  away.set_pos_y(250);
  EXPECT_EQ(ann.send(away), 0u);
  // Ann has left the gate, so the townsfolk may stroll onto it between one arrival and the next.
  for (int round = 0; round < 30; ++round) {
    // Thirty rounds of two seconds give the strollers a minute in which to wander onto the gate.
    server.setClock(server.clock() + 2);
    ann.poll();
    // He lives for one round only, so each round has a fresh arrival and he never blocks the gate
    // for the next.
    test::Bot bob(server);
    bob.enterAs("bob");
    // This list comes with his entry, so a stroller at the gate must have moved aside before it is
    // made up, not after.
    const auto present = bob.got<scene::MessageUnitList>();
    for (const auto& unit : present.list()) {
      // Ann is a player and stands where she walked to; the rule tested here is about the
      // townsfolk.
      if (unit.roleid() == annId) continue;
      // Ann's own arrival spot serves as the gate in all rounds, as she has left it free.
      EXPECT_TRUE(std::abs(unit.pos_x() - arrival.pos_x()) >= 110 || std::abs(unit.pos_y() - arrival.pos_y()) >= 110)
          << unit.rolename() << " stands where Bob comes in, in round " << round;
    }
  }
}

}  // namespace
