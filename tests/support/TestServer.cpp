/*
 * Runs a server as a child process and drives it by commands: each helper fills one Command, sends
 * it through ask and reads what it needs from the Reply. The ports, the clock and the collected
 * request log are kept here rather than in the process, so they outlast a kill and carry over to
 * the server that restart brings up. While no process runs, anything that needs an answer throws,
 * but the request log can still be read.
 */
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/Stage.h"

namespace test {

using server::control::Command;
using server::control::Reply;

// The clock is set before restart() runs, because restart() sends clock_ to the new server.
TestServer::TestServer() : clock_(Stage::kStartTime) {
  // Set before the server starts, since a child process normally inherits the environment as it is
  // at that moment.
  setenv("TZ", "UTC", 1);
  restart();
}

// A test may end with its server killed; with no process there is nothing to stop, and the check
// passes.
TestServer::~TestServer() { EXPECT_TRUE(!process_ || process_->stop()) << "the server did not end cleanly"; }

TestServer::HeldPort::HeldPort(uint16_t port) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // Both reuse options, as the listeners had one or the other: the binding then stands beside what is left of their
  // connections, and beside the listeners of the restart, while the system never hands the port out.
  const int yes = 1;
  // Both options have to be set before bind, which is where the system decides whether the port
  // may be shared.
  setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << "port " << port << " of the killed server was taken at once";
}

TestServer::HeldPort::~HeldPort() {
  // A moved-from HeldPort has -1 here. The vector may move its elements as it grows, and without
  // this check the discarded one would close the socket that its successor still holds.
  if (socket_ >= 0) close(socket_);
}

// Needs a running server, as process_ is dereferenced without a check.
void TestServer::kill() {
  // Fetches the requests not yet collected while the process can still answer; they would be lost
  // with it.
  requestLog();
  process_->kill();
  process_.reset();
  // Freed, the ports would go to whoever asks the system for one next. With many tests at once, another test's server
  // would then answer this one's clients, or leave them waiting on a service of the other kind, and their connections
  // would count as that test's own.
  held_.emplace_back(gamePort_);
  held_.emplace_back(httpPort_);
}

void TestServer::restart() {
  // Restarting a running server is a kill first, so its log is saved and its ports are held here
  // too.
  if (process_) kill();
  // A restart takes the ports of the killed server, so that its clients can come back; they are let go once it listens
  // on them.
  for (int attempt = 0; attempt < 50 && !process_; ++attempt) {
    // There are at most 50 attempts with 49 pauses between them, so about five seconds of waiting
    // for the old ports to become usable.
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    process_ = host::ServerProcess::start(
        buildFolder(), databasePath(),
        {"--seed", "1", "--game-port", std::to_string(gamePort_), "--http-port", std::to_string(httpPort_)});
    // On the first start both ports are 0 and there is no earlier server to wait for, so a failure
    // is final after one attempt.
    if (gamePort_ == 0 && httpPort_ == 0) break;
  }
  if (!process_) throw std::runtime_error("the server did not start");
  held_.clear();
  // After the first start this replaces the zeros with the real ports, which later restarts then
  // ask for by number.
  gamePort_ = process_->getGamePort();
  httpPort_ = process_->getHttpPort();
  // The tests read what the client asked, which the server lists only when told to.
  ask({}, [](Command& command) { command.set_keep_bodies(true); });
  // A new process knows nothing of the clock the test set earlier, so it is sent again.
  setClock(clock_);
}

// A missing process or answer throws, whereas an error reported by the server only marks the test
// as failed and the reply is still returned. This overload leaves stirred_ alone.
Reply TestServer::ask(const Command& command) {
  const std::optional<Reply> reply = process_ ? process_->command(command) : std::nullopt;
  if (!reply) throw std::runtime_error("the server is gone");
  EXPECT_EQ(reply->error(), "");
  return *reply;
}

Reply TestServer::ask(const std::string& account, const std::function<void(Command&)>& fill) {
  Command command;
  command.set_account(account);
  fill(command);
  // Marked before sending, so the flag is up even if the command throws. Reading state or the
  // request log comes through here as well and counts as stirring.
  stir();
  return ask(command);
}

void TestServer::createRole(const std::string& account, const std::string& name) {
  ask(account, [&](Command& command) { command.set_create_role(name); });
}

void TestServer::createNewcomer(const std::string& account, const std::string& name) {
  ask(account, [&](Command& command) { command.set_create_newcomer(name); });
}

SavedPlayer TestServer::player(const std::string& account) {
  return ask(account, [](Command& command) { command.set_get_player(true); }).player();
}

uint32_t TestServer::balance(const std::string& account, velmora::PropertyTypeEnum property) {
  // Indexing the map of this temporary copy yields 0 for a property the role has no entry for, and
  // changes nothing on the server.
  return (*player(account).mutable_properties())[static_cast<uint32_t>(property)];
}

uint32_t TestServer::deedsCounted(const std::string& account, server::QuestGoal goal) {
  const SavedPlayer saved = player(account);
  const auto& totals = saved.quests().totals();
  const auto total = totals.find(static_cast<uint32_t>(goal));
  return total == totals.end() ? 0 : total->second;
}

// Reads the whole player, changes the copy and sends all of it back, so anything the server alters
// in between is overwritten by the older values.
void TestServer::edit(const std::string& account, const std::function<void(SavedPlayer&)>& change) {
  SavedPlayer state = player(account);
  change(state);
  ask(account, [&](Command& command) { *command.mutable_put_player() = state; });
}

void TestServer::grant(const std::string& account, const std::vector<velmora::PrizeRes>& rewards) {
  ask(account, [&](Command& command) {
    for (const velmora::PrizeRes& reward : rewards) {
      msg::Resource& resource = *command.mutable_grant()->add_rewards();
      resource.set_type(static_cast<msg::Resource::Type>(reward.type));
      resource.set_object(reward.object);
      resource.set_count(reward.count);
    }
  });
}

void TestServer::sendMail(const std::string& account, const SavedMail& mail) {
  ask(account, [&](Command& command) { *command.mutable_send_mail() = mail; });
}

void TestServer::setClock(int64_t seconds) {
  // Stored before the command is sent: if the server is down the call throws, yet the next restart
  // still starts from this time.
  clock_ = seconds;
  ask({}, [&](Command& command) { command.set_set_clock(seconds); });
}

void TestServer::push(uint16_t id, const std::string& body, const std::string& account) {
  ask(account, [&](Command& command) {
    command.mutable_push()->set_id(id);
    command.mutable_push()->set_body(body);
  });
}

void TestServer::refuseNext(velmora::MsgID request, uint32_t code, uint16_t port) {
  ask({}, [&](Command& command) {
    // Each mutable_add_fault() call returns the same submessage, so these lines describe one
    // fault. A port of 0 leaves the field unset and the fault is not tied to a connection.
    command.mutable_add_fault()->set_request(request);
    command.mutable_add_fault()->set_refusal(code);
    if (port != 0) command.mutable_add_fault()->set_peer_port(port);
  });
}

void TestServer::failNext(velmora::MsgID request) {
  ask({}, [&](Command& command) {
    command.mutable_add_fault()->set_request(request);
    command.mutable_add_fault()->set_fail(true);
  });
}

void TestServer::delayNext(velmora::MsgID request, int seconds, uint16_t port) {
  ask({}, [&](Command& command) {
    command.mutable_add_fault()->set_request(request);
    command.mutable_add_fault()->set_delay(seconds);
    if (port != 0) command.mutable_add_fault()->set_peer_port(port);
  });
}

void TestServer::drop(const std::string& account) {
  ask(account, [](Command& command) { command.set_drop(true); });
}

void TestServer::stall(bool stalled) {
  ask({}, [&](Command& command) { command.set_stall(stalled); });
}

void TestServer::setHttpDown(bool down) {
  ask({}, [&](Command& command) { command.set_http_down(down); });
}

// Appends what the server reports without looking for repeats, so it relies on each reply listing
// only requests not reported before. The reference is to the member itself, and a later call may
// change the list under a loop still running over it.
const std::vector<server::control::Frame>& TestServer::requestLog() {
  if (!process_) return requests_;
  const Reply reply = ask({}, [](Command& command) { command.set_list_requests(true); });
  requests_.insert(requests_.end(), reply.requests().begin(), reply.requests().end());
  return requests_;
}

std::vector<uint32_t> TestServer::requestIds() {
  std::vector<uint32_t> ids;
  for (const auto& frame : requestLog()) ids.push_back(frame.id());
  return ids;
}

int TestServer::countRequests(velmora::MsgID id) { return static_cast<int>(std::ranges::count(requestIds(), id)); }

void TestServer::forgetRequests() {
  // Collects first, so that requests still waiting on the server are forgotten too instead of
  // turning up in the next reading.
  requestLog();
  requests_.clear();
}

std::vector<server::control::Connection> TestServer::connections() {
  // An empty command is enough, as the reply carries the connections. Sent through the plain
  // overload, it does not raise stirred_, so looking at the connections does not count as
  // stirring.
  const Reply reply = ask(Command());
  return {reply.connections().begin(), reply.connections().end()};
}

std::optional<server::control::Connection> TestServer::gameConnection() {
  const std::vector<server::control::Connection> connections = this->connections();
  // The list is oldest first, so the search runs from its end. With connections from ports 5001
  // and then 5002, and 5002 noted as a bot's, the result is the one from 5001.
  const auto found = std::find_if(connections.rbegin(), connections.rend(), [this](const auto& connection) {
    return !botPorts_.contains(connection.peer_port());
  });
  return found == connections.rend() ? std::nullopt : std::optional(*found);
}

}  // namespace test
