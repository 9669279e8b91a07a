#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devkit/AccessToken.h"
#include "devkit/server/net/WebServices.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/ProcessUsage.h"
#include "tower.pb.h"
#include "utils.pb.h"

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

/// A connection of the test's own to a loopback port, or -1; with a receive buffer of that many bytes, unless 0.
int connectTo(uint16_t port, int receiveBuffer = 0) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
  close(socket);
  return -1;
}

/// Whether the server has written to the connection or ended it: what it does to a client that it cuts off.
bool isCut(int socket, std::chrono::milliseconds wait = 0ms) {
  pollfd told{.fd = socket, .events = POLLIN, .revents = 0};
  return poll(&told, 1, static_cast<int>(wait.count())) > 0;
}

TEST(Flood, ClientsThatTrickleOrSayNothingHoldNeitherTheServerListNorTheGamePort) {
  constexpr int kIdle = 400, kTrickling = 200;
  test::TestServer server;
  server.createRole("ann");
  // On both ports, connections that send nothing and connections that send a little of a request every second: a
  // request line and then one header line after another, or a frame (of a length that it never reaches) byte by byte.
  std::vector<int> idle, webTrickling, gameTrickling;
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(connectTo(i % 2 == 0 ? server.httpPort() : server.gamePort()));
    ASSERT_GE(idle.back(), 0);
  }
  for (int i = 0; i < kTrickling; ++i) {
    (i % 2 == 0 ? webTrickling : gameTrickling)
        .push_back(connectTo(i % 2 == 0 ? server.httpPort() : server.gamePort()));
  }
  for (const int web : webTrickling) {
    ASSERT_GE(web, 0);
    const std::string line = "GET /velmora/Web/Admin/admin.php?mod=Servers&act=getServers HTTP/1.1\r\n";
    ASSERT_EQ(send(web, line.data(), line.size(), MSG_NOSIGNAL), static_cast<ssize_t>(line.size()));
  }
  std::jthread trickle([&webTrickling, &gameTrickling](const std::stop_token& stop) {
    const std::string frame(64, '\x7f');
    for (size_t round = 0; !stop.stop_requested(); ++round) {
      for (const int web : webTrickling) send(web, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
      for (const int game : gameTrickling) send(game, &frame[round % frame.size()], 1, MSG_NOSIGNAL);
      for (int tenth = 0; tenth < 10 && !stop.stop_requested(); ++tenth) std::this_thread::sleep_for(100ms);
    }
  });

  // A login's way in is served meanwhile: the server list, the tag, the game port.
  httplib::Client web("127.0.0.1", server.httpPort());
  web.set_read_timeout(60s);
  const auto list = web.Get("/velmora/Web/Admin/admin.php?mod=Servers&act=getServers&visitType=1&pid=1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_THAT(list->body, testing::HasSubstr("servers"));
  EXPECT_FALSE(std::ranges::any_of(webTrickling, [](int socket) { return isCut(socket); }))
      << "the list came before the trickle ended";
  const auto tag = web.Get("/rest/tag/ann");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->status, 401) << "the tag service answers too, here that the credential is missing";
  test::Bot ann(server);
  EXPECT_NE(ann.enterAs("ann"), 0u);

  // The web port cuts off what has not sent a whole request in its time, trickling or not.
  const auto cutOff = std::chrono::steady_clock::now() + server::WebServices::kRequestTime + 30s;
  for (size_t i = 0; i < idle.size(); i += 2) {
    EXPECT_TRUE(isCut(idle[i], std::chrono::ceil<std::chrono::milliseconds>(cutOff - std::chrono::steady_clock::now())))
        << "idle connection " << i;
  }
  for (const int socket : webTrickling) {
    EXPECT_TRUE(isCut(socket, std::chrono::ceil<std::chrono::milliseconds>(cutOff - std::chrono::steady_clock::now())))
        << "a trickling one";
  }
  trickle.request_stop();
  trickle.join();
  for (const std::vector<int>& group : {idle, webTrickling, gameTrickling}) {
    for (const int socket : group) close(socket);
  }
}

/// The server's limit of descriptors for the time that this lives, and the one before it back after.
class DescriptorLimit {
 public:
  DescriptorLimit(pid_t process, rlim_t limit) : process_(process) {
    EXPECT_EQ(prlimit(process_, RLIMIT_NOFILE, nullptr, &before_), 0);
    rlimit scarce = before_;
    scarce.rlim_cur = limit;
    EXPECT_EQ(prlimit(process_, RLIMIT_NOFILE, &scarce, nullptr), 0);
  }
  ~DescriptorLimit() { prlimit(process_, RLIMIT_NOFILE, &before_, nullptr); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  pid_t process_;
  rlimit before_{};
};

TEST(Flood, ConnectionsBeyondTheDescriptorsGiveWayToALoginAndTheServerList) {
  constexpr rlim_t kLimit = 256;
  constexpr int kSilent = 300;  // on each port, more than the server may open
  test::TestServer server;
  server.createRole("ann");
  const DescriptorLimit limit(server.processId(), kLimit);
  std::vector<int> game, web;
  for (int i = 0; i < kSilent; ++i) {
    game.push_back(connectTo(server.gamePort()));
    web.push_back(connectTo(server.httpPort()));
    ASSERT_GE(game.back(), 0);
    ASSERT_GE(web.back(), 0);
  }

  test::Bot ann(server);
  EXPECT_NE(ann.enterAs("ann"), 0u);
  httplib::Client client("127.0.0.1", server.httpPort());
  client.set_read_timeout(20s);
  const auto list = client.Get("/velmora/Web/Admin/admin.php?mod=Servers&act=getServers&visitType=1&pid=1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  // The oldest of those that have not been let in went for the newcomers.
  for (const std::vector<int>* port : {&game, &web}) {
    EXPECT_TRUE(isCut(port->front(), 5s));
    EXPECT_GE(std::ranges::count_if(*port, [](int socket) { return isCut(socket); }), kSilent - int{kLimit / 4});
    for (const int socket : *port) close(socket);
  }
}

test::Bot::Frame loginAs(test::Bot& bot, const std::string& account, const std::string& token) {
  msg::role::MessageRoleLogin login;
  login.set_account(account);
  login.set_zoneindex(1);
  login.set_token(token);
  bot.send(login);
  return bot.inbox.empty() ? test::Bot::Frame{} : bot.inbox.front();
}

TEST(Flood, AGameConnectionThatHasNotLoggedInGoesByTheFifthSecondHoweverItWaits) {
  test::TestServer server;
  server.createRole("ann");
  // The ways of not logging in: saying nothing, part of a frame, requests but no login, a login that is refused.
  const int silent = connectTo(server.gamePort());
  const int trickling = connectTo(server.gamePort());
  ASSERT_EQ(send(trickling, "\x01\x02", 2, MSG_NOSIGNAL), 2);
  test::Bot talker(server), refused(server), ann(server), newcomer(server);
  talker.send(msg::utils::MessageUtilsPing());
  EXPECT_EQ(loginAs(refused, "bob", "not bob's").id, eMessageUtils_Errorcode_S);
  ann.enterAs("ann");
  // A new account has logged in when it finds no role, and plays the opening battle with the server.
  EXPECT_EQ(loginAs(newcomer, "newcomer", devkit::accessTokenFor("newcomer")).id, eMessageRole_RoleList_S);

  const auto connected = [&server](uint16_t port) { return isConnected(server, port); };
  const std::vector<uint16_t> waiting{talker.port(), refused.port()}, loggedIn{ann.port(), newcomer.port()};
  for (int second = 1; second < server::Server::kLoginTicks; ++second) server.setClock(server.clock() + 1);
  EXPECT_EQ(server.connections().size(), 6u) << "nobody goes before his time";
  server.setClock(server.clock() + 1);
  EXPECT_TRUE(isCut(silent, 5s));
  EXPECT_TRUE(isCut(trickling, 5s));
  EXPECT_THAT(waiting, testing::Each(testing::ResultOf(connected, false)));
  EXPECT_THAT(loggedIn, testing::Each(testing::ResultOf(connected, true)));
  EXPECT_EQ(ann.send(msg::utils::MessageUtilsPing()), 0u) << "and who has logged in plays on";
  close(silent);
  close(trickling);
}

/// How many descriptors the process has open.
rlim_t openDescriptors(pid_t process) {
  return static_cast<rlim_t>(
      std::distance(std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd"),
                    std::filesystem::directory_iterator()));
}

TEST(Flood, NoWayOfHoldingGameConnectionsWithoutPlayingKeepsALoginOrTheServerListOut) {
  constexpr int kEach = 240;  // connections of each way, more than the descriptors left to the server
  test::TestServer server;
  server.createRole("ann");
  server.createRole("mallory", "Mal");
  const rlim_t scarce = openDescriptors(server.processId()) + 200;
  const DescriptorLimit limit(server.processId(), scarce);
  const std::string token = devkit::accessTokenFor("mallory");

  // Not logging in: silent, half a frame, a refused login.
  std::vector<int> silent, halves;
  std::vector<std::unique_ptr<test::Bot>> refused, sitters, mallory;
  for (int i = 0; i < kEach; ++i) {
    silent.push_back(connectTo(server.gamePort()));
    halves.push_back(connectTo(server.gamePort()));
    ASSERT_GE(silent.back(), 0);
    ASSERT_GE(halves.back(), 0);
    ASSERT_EQ(send(halves.back(), "\x01\x02", 2, MSG_NOSIGNAL), 2);
    refused.push_back(std::make_unique<test::Bot>(server));
    ASSERT_EQ(loginAs(*refused.back(), "bob", "not bob's").id, eMessageUtils_Errorcode_S);
  }
  // Logging in and no more, each as an account of its own that has no role and sits where its opening battle would be.
  for (int i = 0; i < kEach; ++i) {
    sitters.push_back(std::make_unique<test::Bot>(server));
    const std::string account = "sitter" + std::to_string(i);
    ASSERT_EQ(loginAs(*sitters.back(), account, devkit::accessTokenFor(account)).id, eMessageRole_RoleList_S);
  }
  test::Bot newcomer(server);
  ASSERT_EQ(loginAs(newcomer, "newcomer", devkit::accessTokenFor("newcomer")).id, eMessageRole_RoleList_S);
  // One account's login on many connections, every other one entering the game and then logging in again, which puts
  // its role off.
  for (int i = 0; i < kEach; ++i) {
    mallory.push_back(std::make_unique<test::Bot>(server));
    if (i % 2 == 1) {
      ASSERT_NE(mallory.back()->enterAs("mallory"), 0u);
    }
    ASSERT_EQ(loginAs(*mallory.back(), "mallory", token).id, eMessageRole_RoleList_S);
  }

  test::Bot ann(server);
  EXPECT_NE(ann.enterAs("ann"), 0u);
  httplib::Client web("127.0.0.1", server.httpPort());
  web.set_read_timeout(20s);
  const auto list = web.Get("/velmora/Web/Admin/admin.php?mod=Servers&act=getServers&visitType=1&pid=1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);

  // The newest of those that do not play wait in a share of the descriptors each, an account on one connection: its
  // latest, while the earlier ones were told that it went elsewhere.
  const std::vector<server::control::Connection> held = server.connections();
  EXPECT_LE(held.size(), 2 * (scarce / 4) + 2) << "the not logged in, the logged in, ann and the newcomer";
  const auto connected = [&held](const std::unique_ptr<test::Bot>& bot) {
    return std::ranges::any_of(held, [&bot](const auto& connection) { return connection.peer_port() == bot->port(); });
  };
  EXPECT_EQ(std::ranges::count_if(mallory, connected), 1);
  EXPECT_TRUE(connected(mallory.back()));
  mallory.front()->poll();
  EXPECT_EQ(mallory.front()->got<msg::role::MessageRoleLogout>().reason(),
            msg::role::MessageRoleLogout::eReason_Kickoff);
  EXPECT_TRUE(connected(sitters.back())) << "those who came last stay";
  // A new account's opening battle goes on.
  EXPECT_EQ(newcomer.send(msg::utils::MessageUtilsPing()), 0u);
  EXPECT_FALSE(newcomer.isClosed());
  for (const std::vector<int>& group : {silent, halves}) {
    for (const int socket : group) close(socket);
  }
}

/// Whether the condition holds within that time, looked at every few milliseconds.
bool within(std::chrono::milliseconds patience, const std::function<bool()>& holds) {
  for (const auto end = std::chrono::steady_clock::now() + patience; !holds();) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

/// How many of the connection's requests the server has handled; 0 once it holds it no more.
uint64_t framesRead(test::TestServer& server, uint16_t port) {
  for (const auto& connection : server.connections()) {
    if (connection.peer_port() == port) return connection.frames_read();
  }
  return 0;
}

/// The receive buffer of a client that takes little at a time.
constexpr int kSmallBuffer = 1024;

/// Makes a client with a small receive buffer stop reading: it asks in one write for more echoes than the buffers of
/// both ends hold, and reads none of them, so that once the server has answered them, what it writes to the client
/// from then on stays unsent.
void stopReading(test::TestServer& server, test::Bot& bot) {
  constexpr int kEchoes = 4;  // 240 KB: beyond the buffers, within what may wait for a client that is not dropped
  msg::utils::MessageUtilsEcho echo;
  echo.set_content(std::string(60'000, 'x'));
  const uint64_t before = framesRead(server, bot.port());
  bot.post(echo.id(), echo.SerializePartialAsString(), kEchoes);
  EXPECT_TRUE(within(20s, [&] { return framesRead(server, bot.port()) >= before + kEchoes; }));
}

TEST(Flood, EveryConnectionThatTheServerEndsIsGoneWithinItsBoundThoughItReadsNothing) {
  constexpr rlim_t kSpare = 40;  // the descriptors left to the server beyond those that it has open
  constexpr int kEach = 60;      // clients ended each way, more than that
  test::TestServer server;
  server.createRole("ann");
  server.createRole("mallory", "Mal");
  server.createRole("bob", "Bob");
  const pid_t pid = server.processId();
  const rlim_t before = openDescriptors(pid);
  const DescriptorLimit limit(pid, before + kSpare);
  const auto heldBeyond = [pid, before] { return static_cast<long>(openDescriptors(pid)) - static_cast<long>(before); };

  // Each step says whether the server let its clients in.
  const auto isLetIn = [&server](const test::Bot& bot) {
    return within(5s, [&] { return isConnected(server, bot.port()); });
  };
  const auto sit = [](test::Bot& bot) {
    return loginAs(bot, "sitter", devkit::accessTokenFor("sitter")).id == eMessageRole_RoleList_S;
  };
  const auto badCheckByte = [](test::Bot& bot) {
    bot.sendBytes(encodeFrame(eMessageUtils_Echo_CS, "\x10\x01", {.modulus = 7, .multiplier = 1}).value());
    return true;
  };
  const auto nothing = [](test::Bot&) { return true; };
  struct Way {
    const char* name;
    int64_t ticks;                          ///< its bound, in settings of the clock
    std::function<bool(test::Bot&)> start;  ///< while the client still reads
    std::function<bool(test::Bot&)> end;
  };
  const std::vector<Way> ways{
      {"a later login of its account", server::Server::kLeaveTicks, sit,
       [&](test::Bot&) {
         test::Bot later(server);
         return isLetIn(later) && sit(later);
       }},
      {"its role entered elsewhere", server::Server::kLeaveTicks,
       [](test::Bot& bot) { return bot.enterAs("mallory") != 0; },
       [&](test::Bot&) {
         test::Bot elsewhere(server);
         return isLetIn(elsewhere) && elsewhere.enterAs("mallory") != 0;
       }},
      {"a bad check byte before the login", server::Server::kLeaveTicks, nothing, badCheckByte},
      {"a bad check byte without a role", server::Server::kLeaveTicks, sit, badCheckByte},
      {"a bad check byte in the game", server::Server::kLeaveTicks,
       [](test::Bot& bot) { return bot.enterAs("bob") != 0; }, badCheckByte},
      {"the door's time-out", server::Server::kLoginTicks, nothing, nothing},
  };
  const auto comeIn = [&server](const char* after) {
    test::Bot ann(server);
    EXPECT_NE(ann.enterAs("ann"), 0u) << after;
    httplib::Client web("127.0.0.1", server.httpPort());
    web.set_read_timeout(20s);
    const auto list = web.Get("/velmora/Web/Admin/admin.php?mod=Servers&act=getServers&visitType=1&pid=1");
    EXPECT_TRUE(list && list->status == 200) << after;
  };

  for (const Way& way : ways) {
    std::vector<std::unique_ptr<test::Bot>> ended;
    long most = 0;
    bool letIn = true;
    for (int i = 0; i < kEach && letIn; ++i) {
      test::Bot& bot = *ended.emplace_back(std::make_unique<test::Bot>(server, kSmallBuffer));
      letIn = isLetIn(bot) && way.start(bot);
      if (letIn) stopReading(server, bot);
      letIn = letIn && way.end(bot);
      most = std::max(most, heldBeyond());
      if (!letIn) {
        ADD_FAILURE() << way.name << ": client " << i << " is not let in, the server holding " << heldBeyond()
                      << " descriptors beyond the " << before << " that it had";
      }
    }
    if (letIn) {
      // Meanwhile they wait in a room that gives its oldest up for a newcomer, those told to go in one of their own.
      comeIn(way.name);
      for (int64_t tick = 0; tick < way.ticks; ++tick) server.setClock(server.clock() + 1);
      EXPECT_TRUE(within(10s, [&] { return heldBeyond() <= 2; }))
          << way.name << ": " << heldBeyond() << " descriptors beyond those before, " << way.ticks << " ticks later";
      std::printf("%s: %d clients, at most %ld descriptors held beyond the %lu before, %ld after %ld ticks\n", way.name,
                  kEach, most, static_cast<unsigned long>(before), heldBeyond(), static_cast<long>(way.ticks));
    }
    // Reading what the server sent them would take long through a window of a kilobyte.
    for (const auto& bot : ended) bot->hangUp();
  }

  // On the web port, a refusal closes: of a head beyond its bound, sent in one write.
  std::vector<int> refused;
  const std::string head = "GET / HTTP/1.1\r\nX-Long: " + std::string(20'000, 'x');
  for (int i = 0; i < kEach; ++i) {
    refused.push_back(connectTo(server.httpPort(), kSmallBuffer));
    ASSERT_GE(refused.back(), 0);
    send(refused.back(), head.data(), head.size(), MSG_NOSIGNAL);
  }
  EXPECT_TRUE(within(server::WebServices::kRequestTime + 5s, [&] { return heldBeyond() <= 2; }))
      << "refused on the web port: " << heldBeyond() << " descriptors beyond those before";
  for (const int socket : refused) close(socket);
  comeIn("at the end");
}

// The sanitizers cannot check a server that has no descriptor left for their own use, so this runs without them.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(Flood, WithoutDescriptorsTheServerWaitsAndThenAcceptsAgain) {
  test::TestServer server;
  server.createRole("ann");
  const pid_t pid = server.processId();
  rlimit limits{};
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &limits), 0);
  rlimit scarce = limits;
  scarce.rlim_cur = openDescriptors(pid) + 1;
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &scarce, nullptr), 0);

  // One more connection fits, the others wait in the queue while the server cannot take them, on either port.
  std::vector<std::unique_ptr<test::Bot>> waiting;
  waiting.reserve(4);
  for (int i = 0; i < 4; ++i) waiting.push_back(std::make_unique<test::Bot>(server));
  std::vector<int> web(4);
  std::ranges::generate(web, [&server] { return connectTo(server.httpPort()); });
  std::this_thread::sleep_for(200ms);
  const long ticks = cpuTicks(pid);
  std::this_thread::sleep_for(1s);
  EXPECT_LT(cpuTicks(pid) - ticks, sysconf(_SC_CLK_TCK) / 4) << "it does not spin";

  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &limits, nullptr), 0);
  EXPECT_NE(waiting.back()->enterAs("ann"), 0u);
  const std::string request =
      "GET /velmora/Web/Admin/admin.php?mod=Servers&act=getServers&visitType=1&pid=1 HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_EQ(send(web.back(), request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  std::string answer(12, '\0');
  const timeval patience{.tv_sec = 20};
  setsockopt(web.back(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  EXPECT_EQ(recv(web.back(), answer.data(), answer.size(), MSG_WAITALL), 12);
  EXPECT_EQ(answer, "HTTP/1.1 200") << "and the server list answers the one who waited";
  for (const int socket : web) close(socket);
}
#endif

}  // namespace
