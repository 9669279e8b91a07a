#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/ProcessUsage.h"
#include "tower.pb.h"

namespace {

using namespace velmora;
using namespace std::chrono_literals;
using Chat = msg::role::MessageRoleChat;

/// Under the sanitizers the server runs many times slower, keeps freed memory in quarantine, and needs descriptors of
/// its own to report what it checks, so the pace, the memory and a want of descriptors are measured only without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

using test::cpuTicks;
using test::statusKiB;

bool isConnected(test::TestServer& server, uint16_t port) {
  for (const auto& connection : server.connections()) {
    if (connection.peer_port() == port) return true;
  }
  return false;
}

TEST(Flood, SilentListenersAreDroppedTalkersAreRefusedAndTheServerKeepsItsMemory) {
  constexpr int kListeners = 10, kTalkers = 60;
  test::TestServer server;
  std::vector<std::unique_ptr<test::Bot>> listeners, talkers;
  for (int i = 0; i < kListeners + kTalkers; ++i) {
    const std::string account = "player" + std::to_string(i);
    server.createRole(account, "P" + std::to_string(i));
    auto& group = i < kListeners ? listeners : talkers;
    group.push_back(std::make_unique<test::Bot>(server));
    group.back()->enterAs(account);
  }
  const long before = statusKiB(server.processId(), "VmRSS");

  Chat line;
  line.set_channel(Chat::eChatChannel_World);
  std::string content(381, 'x');
  content.back() = '\x01';  // a plain line
  line.set_content(content);
  int said = 0, refused = 0;
  const auto listening = [&] {
    return std::ranges::count_if(listeners, [&](const auto& bot) { return isConnected(server, bot->port()); });
  };
  for (const auto end = std::chrono::steady_clock::now() + 30s;
       listening() > 0 && std::chrono::steady_clock::now() < end;) {
    // Each talker says its lines back to back, so that they come faster than the pace even on a slow machine.
    for (const auto& talker : talkers) {
      for (int round = 0; round < 20; ++round) {
        const uint32_t code = talker->send(line);
        ASSERT_THAT(code, testing::AnyOf(0u, static_cast<uint32_t>(msg::role::eErrorcodeRole_SpeakTooFast)));
        ++(code == 0 ? said : refused);
      }
    }
  }
  EXPECT_EQ(listening(), 0) << "after " << said << " lines";
  const long after = statusKiB(server.processId(), "VmRSS");
  if (!kSanitized) {
    EXPECT_GT(refused, said) << "each talker says a few lines a second";
    EXPECT_LT(after - before, 8 << 10) << before << " KiB before, " << after << " after";
  }
  std::printf("flood: %d lines said and %d refused; the server's memory went from %ld KiB to %ld KiB\n", said, refused,
              before, after);

  // A dropped player has left the game as on any lost connection, and may come back.
  listeners.clear();
  test::Bot again(server);
  EXPECT_NE(again.enterAs("player0"), 0u);
  EXPECT_EQ(again.send(line), 0u);
}

TEST(Flood, BigFramesUnderAnIdThatNoRouteServesLeaveTheServersMemoryAsItWas) {
  test::TestServer server;
  server.createRole("ann", "Ann");
  test::Bot flooder(server), player(server);
  player.enterAs("ann");
  const long before = statusKiB(server.processId(), "VmRSS");

  constexpr uint16_t kUnserved = 0x7ff0;
  constexpr int kBatch = 100, kBatches = kSanitized ? 20 : 120;  // 12,000 frames: 780 MB in all
  const std::string body(65'000, 'x');
  for (int batch = 0; batch < kBatches; ++batch) {
    flooder.post(kUnserved, body, kBatch);
    flooder.poll();
    ASSERT_EQ(std::ranges::count(flooder.inboxIds(), eMessageUtils_Errorcode_S), kBatch);
  }
  const long after = statusKiB(server.processId(), "VmRSS");
  if (!kSanitized) {
    EXPECT_LT(after - before, 32 << 10) << before << " KiB before, " << after << " after";
  }
  std::printf("big frames: the server's memory went from %ld KiB to %ld KiB\n", before, after);

  // The controls still count what came, and the bodies of the latest requests are there for a test to read.
  EXPECT_GE(server.countRequests(static_cast<MsgID>(kUnserved)), std::min(kBatch * kBatches, 10'000) - kBatches);
  msg::role::MessageGetRankListRequest ask;
  ask.set_type(msg::eRankType_Battlepoint);
  EXPECT_EQ(player.send(ask), 0u);
  const auto asked = server.requests<msg::role::MessageGetRankListRequest>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type(), msg::eRankType_Battlepoint);
}

TEST(Flood, ABacklogWaitsWhileAnotherPlayerIsAnswered) {
  test::TestServer server;
  server.createRole("ann", "Ann");
  server.createRole("flood", "Flood");
  test::Bot player(server), flooder(server);
  player.enterAs("ann");
  flooder.enterAs("flood");
  const auto written = [&] {
    for (const auto& connection : server.connections()) {
      if (connection.peer_port() == flooder.port()) return connection.frames_written();
    }
    return uint64_t{0};
  };
  const uint64_t before = written();

  constexpr int kBacklog = 300;  // all in one piece, which the server reads at once
  msg::tower::MessageGetFloorInfoRequest floors;
  floors.set_lowfloor(1);
  floors.set_highfloor(30);
  flooder.post(floors.id(), floors.SerializePartialAsString(), kBacklog);
  player.poll();
  EXPECT_LT(written() - before, uint64_t{kBacklog / 2}) << "the player is served in turn with the flooder";

  flooder.poll();
  EXPECT_EQ(std::ranges::count(flooder.inboxIds(), eMessageTower_FloorInfo_S), kBacklog) << "and the flooder in full";
}

// The sanitizers cannot check a server that has no descriptor left for their own use, so this runs without them.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(Flood, WithoutDescriptorsTheServerWaitsAndThenAcceptsAgain) {
  test::TestServer server;
  server.createRole("ann");
  const pid_t pid = server.processId();
  rlimit limits{};
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &limits), 0);
  const auto open =
      static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"),
                                        std::filesystem::directory_iterator()));
  rlimit scarce = limits;
  scarce.rlim_cur = open + 1;
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &scarce, nullptr), 0);

  // One more connection fits, the others wait in the queue while the server cannot take them.
  std::vector<std::unique_ptr<test::Bot>> waiting;
  waiting.reserve(4);
  for (int i = 0; i < 4; ++i) waiting.push_back(std::make_unique<test::Bot>(server));
  std::this_thread::sleep_for(200ms);
  const long ticks = cpuTicks(pid);
  std::this_thread::sleep_for(1s);
  EXPECT_LT(cpuTicks(pid) - ticks, sysconf(_SC_CLK_TCK) / 4) << "it does not spin";

  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limits, nullptr), 0);
  EXPECT_NE(waiting.back()->enterAs("ann"), 0u);
}
#endif

}  // namespace
