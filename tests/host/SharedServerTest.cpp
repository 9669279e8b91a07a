/*
 * Runs real server processes and checks how several copies of the game share one server per
 * database. A ServerProcess starts a server, and a JoinedServer finds it through the database's
 * meeting place, a Unix socket on which the server greets each copy with its ports. The server
 * lives until its last copy has left, whether that is the starter or a joiner. Other tests put a
 * false server on the meeting place, stop the real one or take its descriptors away, and check
 * that a joining copy gives up in time or is greeted later.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <thread>

#include "devkit/host/PortOwners.h"
#include "devkit/host/ServerProcess.h"
#include "devkit/server/ControlChannel.h"
#include "devkit/server/Meeting.h"
#include "tests/support/Folders.h"
#include "tests/support/ProcessUsage.h"

namespace {

// Port 0 lets the kernel pick a free port, so servers of several tests can run side by side; the
// real numbers are asked of the server afterwards.
const std::vector<std::string> kSharedOnFreePorts{"--shared", "--game-port", "0", "--http-port", "0"};

// A successful connect shows that something listens on the port; the kernel completes it before
// the listener accepts.
bool takesConnections(uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socket);
  return connected;
}

// Works only for a child of this process. WNOHANG gives 0 while the child runs; if the child has
// ended, this call reaps it, and a later endOf would answer -1.
bool isRunning(pid_t process) { return waitpid(process, nullptr, WNOHANG) == 0; }

/// Whether the process has stopped within a few seconds: "T" in the state field of /proc/PID/stat.
bool hasStopped(pid_t process) {
  for (int glance = 0; glance < 500; ++glance) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string status;
    std::getline(file, status);
    // The command name stands in parentheses and may itself hold spaces or parentheses, so the
    // last one is looked for. In "7 (srv) T 1" it is at index 6 and the state at index 8.
    const size_t name = status.rfind(')');
    if (name != std::string::npos && name + 2 < status.size() && status[name + 2] == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

/// The exit status, once it has ended.
int endOf(pid_t process) {
  // Blocks until the child ends and reaps it, so it can be asked once for each child. A child
  // killed by a signal gives -1, as a failed wait does.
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
  // The port is kept here because the reset destroys the object that knows it.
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

TEST(SharedServer, OfTwoStartedAtOnceOnADatabaseOneServesAndTheOthersCopyJoinsIt) {
  const test::TempFolder folder;
  const std::string database = folder / "server.db";
  // Which copy wins is a race, so several rounds give both outcomes a chance.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    std::unique_ptr<host::ServerProcess> servers[2];
    server::control::Reply failures[2];
    // Declared after the servers, so that they leave first, as a server waits for its last copy.
    std::unique_ptr<host::JoinedServer> joined[2];
    // Each copy of the game does as `./dev play` does: it starts a server, and when that cannot start, joins at once.
    const auto play = [&](int copy) {
      // Each thread writes only the slots of its own copy, so the arrays need no lock. The join is
      // tried once, without waiting, so the winner must already be reachable when the other's
      // start fails.
      servers[copy] = host::ServerProcess::start(test::buildFolder(), database, kSharedOnFreePorts, &failures[copy]);
      if (!servers[copy]) joined[copy] = host::JoinedServer::join(database);
    };
    {
      // The jthread joins at the closing brace, so both copies are done before the slots are read.
      const std::jthread other(play, 1);
      play(0);
    }
    ASSERT_NE(!servers[0], !servers[1]) << "one of them serves";
    const int starter = servers[0] ? 0 : 1;
    const int joiner = 1 - starter;
    EXPECT_NE(failures[joiner].error().find("another server already serves " + database), std::string::npos)
        << failures[joiner].error();
    ASSERT_TRUE(joined[joiner]) << "the other's copy joins the one that serves";
    EXPECT_EQ(joined[joiner]->getGamePort(), servers[starter]->getGamePort());
  }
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
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // privileges.
  rlimit none = limits;
  // The limit is one more than the highest descriptor number that may be opened: at 12, number 12
  // is refused while those already open below it go on working.
  none.rlim_cur = static_cast<rlim_t>(test::nextDescriptor(pid));
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &none, nullptr), 0);

  // A copy that joins now waits in the queue while the server cannot take it.
  const server::Meeting meeting(database);
  const int copy = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The kernel completes the connection from the listener's queue, so this succeeds although the
  // server cannot accept it yet.
  ASSERT_EQ(connect(copy, meeting.get(), meeting.length), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The pause before lets the server meet the failure first. With 100 ticks a second, it may then
  // use fewer than 25 in the measured second, a quarter of one processor; a loop that retried
  // accept without rest would use nearly all.
  const long ticks = test::cpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(test::cpuTicks(pid) - ticks, sysconf(_SC_CLK_TCK) / 4) << "it does not spin";

  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limits, nullptr), 0);
  pollfd greeting{.fd = copy, .events = POLLIN, .revents = 0};
  EXPECT_EQ(poll(&greeting, 1, 5'000), 1) << "and once it can, it greets the copy";
  // The server waits for its last copy, so this one leaves before the stop.
  close(copy);
  EXPECT_TRUE(starter->stop());
}
#endif

/// Something other than the server that holds a database's meeting place and answers each copy that comes in its own
/// way, while it lives.
class Squatter {
 public:
  Squatter(const std::string& database, std::function<void(int)> answer) : answer_(std::move(answer)) {
    const server::Meeting meeting(database);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // False when another socket already holds the place. accept4 then fails at once, the thread
    // ends, and the destructor can still join it.
    held_ = bind(listener_, meeting.get(), meeting.length) == 0 && listen(listener_, 4) == 0;
    thread_ = std::thread([this] {
      for (int copy; (copy = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        answer_(copy);
        // The connection stays open after the answer, so a joiner meets silence and not the end of
        // the stream.
        copies_.push_back(copy);
      }
    });
  }
  // The order matters: shutdown wakes the thread out of accept4, the join ends its use of copies_,
  // and only then are the descriptors closed, so no number is reused while the thread still
  // accepts on it.
  ~Squatter() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    for (const int copy : copies_) close(copy);
    close(listener_);
  }
  bool held() const { return held_; }

 private:
  std::function<void(int)> answer_;
  int listener_ = -1;
  bool held_ = false;
  std::vector<int> copies_;
  std::thread thread_;
};

server::control::Reply greetingOf(uint32_t gamePort, uint32_t httpPort) {
  server::control::Reply greeting;
  greeting.set_game_port(gamePort);
  greeting.set_http_port(httpPort);
  return greeting;
}

TEST(SharedServer, ACopyJoinsOnlyThisGamesServerOnItsDatabaseAndOtherwisePlaysAlone) {
  const test::TempFolder folder;
  const std::string database = folder / "server.db";
  // A real server on another database, whose ports a liar may name.
  auto other = host::ServerProcess::start(test::buildFolder(), folder / "other.db", kSharedOnFreePorts);
  ASSERT_TRUE(other);

  const struct {
    const char* name;
    std::function<void(int)> answer;
  } squatters[] = {
      {"silent", [](int) {}},
      {"a greeting of 256 MiB announced",
       [](int copy) {
         // Only the four bytes of the length are sent, announcing 268435456 bytes that never come.
         const uint32_t size = 256u << 20;
         // The joiner may have hung up already; without MSG_NOSIGNAL the send would then raise
         // SIGPIPE and end the test process.
         send(copy, &size, sizeof size, MSG_NOSIGNAL);
       }},
      {"a greeting that names port 1", [](int copy) { server::ControlChannel(copy).write(greetingOf(1, 1)); }},
      {"a greeting that names a real server's ports",
       [&other](int copy) {
         server::ControlChannel(copy).write(greetingOf(other->getGamePort(), other->getHttpPort()));
       }},
  };
  for (const auto& squatter : squatters) {
    SCOPED_TRACE(squatter.name);
    // Lives until the end of the round, past the server started below, and then frees the place
    // for the next squatter.
    const Squatter holder(database, squatter.answer);
    ASSERT_TRUE(holder.held());
    // The join runs on a thread of its own so that the wait for it can have a limit.
    auto joining = std::async(std::launch::async, [&database] {
      std::string why;
      const bool joined = host::JoinedServer::join(database, &why) != nullptr;
      return std::make_pair(joined, why);
    });
    ASSERT_EQ(joining.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the copy waits for ever";
    const auto [joined, why] = joining.get();
    EXPECT_FALSE(joined);
    // The squatter is a thread of this test, so the process to be named as holding the place is
    // this one.
    EXPECT_NE(why.find("process " + std::to_string(getpid())), std::string::npos) << why;

    // The copy then plays on a server of its own, which takes no joiners while the place is held.
    auto alone = host::ServerProcess::start(test::buildFolder(), database, {"--game-port", "0", "--http-port", "0"});
    ASSERT_TRUE(alone);
    EXPECT_TRUE(takesConnections(alone->getGamePort()));
  }

  // The real server of that database is joined as before; one that has stopped answering is given up in time.
  auto starter = host::ServerProcess::start(test::buildFolder(), database, kSharedOnFreePorts);
  ASSERT_TRUE(starter);
  std::string why;
  EXPECT_TRUE(host::JoinedServer::join(database, &why)) << why;
  EXPECT_TRUE(why.empty());
  // A stopped server still has its listening socket, so the kernel lets a copy connect, but no
  // greeting follows.
  kill(starter->getPid(), SIGSTOP);
  ASSERT_TRUE(hasStopped(starter->getPid())) << "the signal is delivered in its own time";
  auto joining =
      std::async(std::launch::async, [&database, &why] { return !host::JoinedServer::join(database, &why); });
  // The outcome is kept and checked only after SIGCONT, so that a failed check does not leave the
  // server stopped and unable to end.
  const bool answered = joining.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  kill(starter->getPid(), SIGCONT);
  ASSERT_TRUE(answered) << "the copy waits for ever";
  // get() comes before why is read, since the other thread writes it until then.
  EXPECT_TRUE(joining.get());
  EXPECT_NE(why.find("did not greet in time"), std::string::npos) << why;
}

TEST(SharedServer, AGreetingIsReadWithinItsSizeAndTime) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const server::ControlChannel reader(ends[0]);
  const server::ControlChannel writer(ends[1]);
  // Called anew for each read, as the deadline is a point in time and not a duration.
  const auto soon = [] { return server::ControlChannel::Clock::now() + std::chrono::milliseconds(50); };
  server::control::Reply greeting;

  EXPECT_FALSE(reader.read(greeting, 1024, soon())) << "nothing came";
  const uint32_t huge = 256u << 20;
  ASSERT_EQ(send(ends[1], &huge, sizeof huge, 0), static_cast<ssize_t>(sizeof huge));
  // With no deadline, a reader that waited for the announced bytes would hang here; it has to
  // refuse on the length alone.
  EXPECT_FALSE(reader.read(greeting, 1024, server::ControlChannel::Clock::time_point::max()))
      << "too large to wait for";
  // The refused length was all that had been sent, so the next read begins at the start of this
  // message.
  ASSERT_TRUE(writer.write(greetingOf(8081, 8080)));
  EXPECT_TRUE(reader.read(greeting, 1024, soon()));
  EXPECT_EQ(greeting.game_port(), 8081u);
  close(ends[0]);
  close(ends[1]);
}

TEST(SharedServer, APortThatAnotherServerHoldsIsSaidWithWhoseItIs) {
  const test::TempFolder folder;
  auto holder = host::ServerProcess::start(test::buildFolder(), folder / "theirs.db", kSharedOnFreePorts);
  ASSERT_TRUE(holder);
  const std::string port = std::to_string(holder->getGamePort());

  server::control::Reply failure;
  EXPECT_FALSE(host::ServerProcess::start(test::buildFolder(), folder / "ours.db",
                                          {"--shared", "--game-port", port, "--http-port", "0"}, &failure));
  EXPECT_EQ(failure.game_port(), holder->getGamePort());
  EXPECT_FALSE(failure.error().empty());

  // A port the failure does not name reads as 0, for which nothing is explained.
  const std::string told = host::explainTakenPorts(failure.game_port(), failure.http_port());
  EXPECT_NE(told.find("Port " + port + " belongs to another server of this game, process " +
                      std::to_string(holder->getPid())),
            std::string::npos)
      << told;
  EXPECT_NE(told.find(folder / "theirs.db"), std::string::npos) << told;
  EXPECT_NE(told.find("kill " + std::to_string(holder->getPid())), std::string::npos) << told;
  EXPECT_EQ(host::explainTakenPorts(0, 0), "") << "nothing listens on port 0";
}

}  // namespace
