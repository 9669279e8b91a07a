#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "devkit/host/ServerProcess.h"
#include "tests/support/Folders.h"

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

}  // namespace
