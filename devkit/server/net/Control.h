#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "control.pb.h"
#include "devkit/server/net/Server.h"
#include "devkit/server/net/WebServices.h"
#include "engine/base/Clock.h"

namespace server {

/// Obeys the process that started the server (control.proto), through a socket on the standard input, and stops the
/// server when that process goes away. No port is involved, so nobody else can give orders.
class Control {
 public:
  /// `gone` runs when the starting process has gone; by default the server stops then.
  Control(World& world, Server& server, WebServices& web, std::function<void()> gone = {});
  ~Control();

 private:
  void listen();
  control::Reply obey(const control::Command& command);
  void perform(const control::Command& command, control::Reply& reply);
  void setClock(int64_t seconds);
  /// Works on the account's role, whether it is in play or not.
  void withPlayer(const std::string& account, const std::function<void(Call&)>& work);
  std::vector<std::shared_ptr<Session>> sessionsOf(const std::string& account) const;

  World& world_;
  Server& server_;
  WebServices& web_;
  std::optional<engine::ManualClock> clock_;
  std::function<void()> gone_;
  std::jthread listener_;
};

}  // namespace server
