/*
 * Checks the means by which a test steers the server: refusing or delaying the next request of an
 * id, moving the clock, and killing and restarting it. The delay test waits until the server's own
 * counters show that the requests were read, then moves the clock and compares the number of
 * frames written. The kill test probes both ports with sockets of its own while the server is
 * down.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/Bot.h"
#include "utils.pb.h"

namespace {

using namespace velmora;
using testing::ElementsAre;

constexpr uint32_t kSomeRefusal = 0x123456;

/// What another program on the machine can do with a loopback port: bind a socket of its own to it, or connect to it.
struct PortUse {
  bool bound;
  bool connected;
};

PortUse tryPort(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto* name = reinterpret_cast<const sockaddr*>(&address);
  const int binder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int caller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Braces evaluate from left to right, so bind comes first. A socket that is bound but does not
  // listen accepts nobody, so a successful connect would mean that something else still listens.
  const PortUse use{bind(binder, name, sizeof address) == 0, connect(caller, name, sizeof address) == 0};
  close(binder);
  close(caller);
  return use;
}

class Controls : public testing::Test {
 protected:
  // A bot's own port is the peer port at the server's end, which ties the two together. An unknown
  // bot fails the test and yields 0.
  uint64_t framesWrittenTo(const test::Bot& bot) {
    for (const auto& connection : server.connections()) {
      if (connection.peer_port() == bot.port()) return connection.frames_written();
    }
    ADD_FAILURE() << "the server does not know the connection";
    return 0;
  }

  /// Until the server has read that many requests with the id, and so decided what befalls them.
  void awaitRequests(MsgID id, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.countRequests(id) < count) {
      // ASSERT returns from this helper alone, so after a timeout the calling test carries on,
      // already marked as failed.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server never read request " << id;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(Controls, ARefusalTakesThePlaceOfTheNextAnswerOnly) {
  server.refuseNext(eMessageUtils_Ping_CS, kSomeRefusal);
  EXPECT_EQ(bot.send(eMessageUtils_Ping_CS), kSomeRefusal);
  EXPECT_EQ(bot.got<msg::utils::MessageUtilsErrorcode>().cmd(), eMessageUtils_Ping_CS);
  EXPECT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
  EXPECT_THAT(bot.inboxIds(), ElementsAre(eMessageUtils_Ping_CS));
}

TEST_F(Controls, ADelayHoldsTheConnectionsLaterRequestsUntilTheClockComesAndNoOtherConnection) {
  const int64_t start = server.clock();
  server.delayNext(eMessageUtils_Ping_CS, 30);
  bot.post(eMessageUtils_Ping_CS);
  bot.post(eMessageUtils_Ping_CS);
  awaitRequests(eMessageUtils_Ping_CS, 2);
  // Taken once both pings have been read, so a later rise comes from their answers.
  const uint64_t written = framesWrittenTo(bot);

  test::Bot other(server);
  EXPECT_EQ(other.send(eMessageUtils_Ping_CS), 0u);
  EXPECT_EQ(other.got<msg::utils::MessageUtilsPing>().timestamp(), static_cast<uint64_t>(start));
  server.setClock(start + 29);
  EXPECT_EQ(framesWrittenTo(bot), written);

  server.setClock(start + 30);
  // One delay was asked for, yet the second ping waited behind the first, and one step of the
  // clock frees both.
  EXPECT_EQ(framesWrittenTo(bot), written + 2);
  bot.poll();
  ASSERT_THAT(bot.inboxIds(), ElementsAre(eMessageUtils_Ping_CS, eMessageUtils_Ping_CS));
  for (const auto& frame : bot.inbox) {
    msg::utils::MessageUtilsPing ping;
    ping.ParsePartialFromString(frame.body);
    // Both answers carry the time of their release, not the time at which the requests were read.
    EXPECT_EQ(ping.timestamp(), static_cast<uint64_t>(start + 30));
  }
}

TEST(KilledServer, KeepsItsPortsFromOtherProgramsAndRefusesConnectionsUntilItIsBackOnThem) {
  // Without a connection of its own, which would leave its remains on the game port.
  test::TestServer server;
  const uint16_t game = server.gamePort();
  const uint16_t http = server.httpPort();
  server.kill();
  for (const uint16_t port : {game, http}) {
    const PortUse use = tryPort(port);
    EXPECT_FALSE(use.bound) << "port " << port << " went to another program";
    EXPECT_FALSE(use.connected) << "port " << port << " still took connections";
  }

  server.restart();
  EXPECT_EQ(server.gamePort(), game);
  EXPECT_EQ(server.httpPort(), http);
  test::Bot bot(server);
  EXPECT_EQ(bot.send(eMessageUtils_Ping_CS), 0u);
}

}  // namespace
