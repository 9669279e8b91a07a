#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "devkit/host/ServerProcess.h"
#include "devkit/server/Meeting.h"
#include "tests/support/Folders.h"
#include "tests/support/ProcessUsage.h"

namespace {

const std::vector<std::string> kSharedOnFreePorts{"--shared", "--game-port", "0", "--http-port", "0"};

bool takesConnections(uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socket);
  return connected;
}

bool isRunning(pid_t process) { return waitpid(process, nullptr, WNOHANG) == 0; }

/// The exit status, once it has ended.
int endOf(pid_t process) {
  int status = -1;
  return waitpid(process, &status, 0) == process && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SharedServer, StaysWhileAnyCopyPlaysAndEndsWithTheLastWhicheverItIs) {
  const test::TempFolder folder;
  const std::string database = folder / "server.db";

  // The starter leaves first: the server stays for the copy that joined.
  auto starter = host::ServerProcess::start(test::buildFolder(), database, kSharedOnFreePorts);
  ASSERT_TRUE(starter);
  const pid_t process = starter->getPid();
  auto joined = host::JoinedServer::join(database);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->getGamePort(), starter->getGamePort());
  EXPECT_EQ(joined->getHttpPort(), starter->getHttpPort());
  EXPECT_FALSE(host::JoinedServer::join(folder / "other.db")) << "a copy on another database finds no server";

  starter->leave();
  EXPECT_TRUE(isRunning(process));
  EXPECT_TRUE(takesConnections(joined->getGamePort()));
  const uint16_t port = joined->getGamePort();
  joined.reset();
  EXPECT_EQ(endOf(process), 0) << "it ends in order with the last copy";
  EXPECT_FALSE(takesConnections(port));

  // The copy that joined leaves first: the starter still has its server, and it ends when the starter leaves.
  starter = host::ServerProcess::start(test::buildFolder(), database, kSharedOnFreePorts);
  ASSERT_TRUE(starter);
  joined = host::JoinedServer::join(database);
  ASSERT_TRUE(joined);
  joined.reset();
  EXPECT_TRUE(takesConnections(starter->getGamePort()));
  EXPECT_TRUE(starter->stop());
}

// The sanitizers cannot check a server that has no descriptor left for their own use, so this runs without them.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(SharedServer, WithoutDescriptorsTheMeetingWaitsAndThenWelcomesTheCopy) {
  const test::TempFolder folder;
  const std::string database = folder / "server.db";
  auto starter = host::ServerProcess::start(test::buildFolder(), database, kSharedOnFreePorts);
  ASSERT_TRUE(starter);
  const pid_t pid = starter->getPid();
  rlimit limits{};
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &limits), 0);
  rlimit none = limits;
  none.rlim_cur = static_cast<rlim_t>(test::nextDescriptor(pid));
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &none, nullptr), 0);

  // A copy that joins now waits in the queue while the server cannot take it.
  const server::Meeting meeting(database);
  const int copy = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(copy, meeting.get(), meeting.length), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long ticks = test::cpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(test::cpuTicks(pid) - ticks, sysconf(_SC_CLK_TCK) / 4) << "it does not spin";

  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limits, nullptr), 0);
  pollfd greeting{.fd = copy, .events = POLLIN, .revents = 0};
  EXPECT_EQ(poll(&greeting, 1, 5'000), 1) << "and once it can, it greets the copy";
  close(copy);
  EXPECT_TRUE(starter->stop());
}
#endif

}  // namespace
