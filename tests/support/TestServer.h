#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "Classes/model/vo/PrizeRes.h"
#include "devkit/host/ServerProcess.h"
#include "devkit/server/modules/QuestGoals.h"
#include "tests/support/Folders.h"

namespace test {

using SavedPlayer = server::saved::Player;
using SavedMail = msg::mail::MailDetailInfo;

/// A stand-in server of the test's own: free ports, an empty database, a fixed seed, and a clock that moves only when
/// set. Accounts are those of the first zone. The test fails if the server crashes.
class TestServer {
 public:
  TestServer();
  ~TestServer();

  uint16_t gamePort() const { return gamePort_; }
  uint16_t httpPort() const { return httpPort_; }
  bool isRunning() const { return process_ != nullptr; }
  /// The server's process, for looking at what it uses.
  pid_t processId() const { return process_ ? process_->getPid() : 0; }
  /// Its ports stay this server's until the restart: connections to them are refused, and no other program on the
  /// machine is given them meanwhile, as another test's server or as the own end of another connection.
  void kill();
  /// On the same ports and database.
  void restart();
  /// The server's SQLite file, for a test that damages it while the server is down.
  std::string databasePath() const { return folder_ / "server.db"; }

  // The player's state

  /// A role as role creation makes it but with the newcomer guides finished, or the veteran.
  void createRole(const std::string& account, const std::string& name = "Mira");
  /// A role exactly as role creation makes it: the newcomer guides lie ahead.
  void createNewcomer(const std::string& account, const std::string& name = "Mira");
  SavedPlayer player(const std::string& account);
  uint32_t balance(const std::string& account, velmora::PropertyTypeEnum property);
  /// How many deeds of that goal the role's quests have counted, of all time.
  uint32_t deedsCounted(const std::string& account, server::QuestGoal goal);
  /// Changes the saved state without telling the client, so do it before the login.
  void edit(const std::string& account, const std::function<void(SavedPlayer&)>& change);
  /// Through "spend and grant", with its pushes.
  void grant(const std::string& account, const std::vector<velmora::PrizeRes>& rewards);

  // Events and faults. Without an account they befall every connection.

  /// Puts a mail into the role's box, as the game does, and announces it when the role is on line.
  void sendMail(const std::string& account, const SavedMail& mail);
  void setClock(int64_t seconds);
  int64_t clock() const { return clock_; }
  void push(uint16_t id, const std::string& body, const std::string& account = {});
  template <class Message>
  void push(const Message& message) {
    push(message.id(), message.SerializePartialAsString());
  }
  /// A port limits the fault to the connection from that port (`Bot::port`, `gameConnection`).
  void refuseNext(velmora::MsgID request, uint32_t code, uint16_t port = 0);
  void delayNext(velmora::MsgID request, int seconds, uint16_t port = 0);
  /// The next such request is handled, and then fails as on an error before it is committed.
  void failNext(velmora::MsgID request);
  void drop(const std::string& account = {});
  void stall(bool stalled);
  void setHttpDown(bool down);

  // What it has been asked

  /// The ids of all requests so far, in order.
  std::vector<uint32_t> requestIds();
  int countRequests(velmora::MsgID id);
  /// The bodies of all requests with the message's id, as far as the server keeps them: the latest few megabytes.
  template <class Request>
  std::vector<Request> requests() {
    std::vector<Request> found;
    for (const auto& frame : requestLog()) {
      if (std::cmp_equal(frame.id(), static_cast<int>(Request().id())))
        found.emplace_back().ParsePartialFromString(frame.body());
    }
    return found;
  }
  void forgetRequests();

  // For the driver

  /// All connections, oldest first.
  std::vector<server::control::Connection> connections();
  /// The newest connection that is not a `Bot`'s.
  std::optional<server::control::Connection> gameConnection();
  void noteBot(uint16_t port) { botPorts_.insert(port); }
  /// Whether something may have made the server send since the last call.
  bool takeStirred() { return std::exchange(stirred_, false); }
  void stir() { stirred_ = true; }

 private:
  server::control::Reply ask(const server::control::Command& command);
  server::control::Reply ask(const std::string& account, const std::function<void(server::control::Command&)>& fill);
  const std::vector<server::control::Frame>& requestLog();

  /// A loopback port bound but not listening, which keeps it from the system's choice of free ports.
  class HeldPort {
   public:
    explicit HeldPort(uint16_t port);
    HeldPort(HeldPort&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
    HeldPort& operator=(HeldPort&&) = delete;
    ~HeldPort();

   private:
    int socket_;
  };

  TempFolder folder_;
  std::vector<HeldPort> held_;
  std::unique_ptr<host::ServerProcess> process_;
  uint16_t gamePort_ = 0;
  uint16_t httpPort_ = 0;
  int64_t clock_;
  std::vector<server::control::Frame> requests_;
  std::set<uint32_t> botPorts_;
  bool stirred_ = false;
};

}  // namespace test
