#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "devkit/server/net/Server.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

/// The two HTTP services, on one loopback port: administration (the server list) and the platform's server tags.
///
/// A connection is read on one thread, without waiting for it, until its request has come whole, and only then is
/// the request handed to a worker: a client that sends slowly, or not at all, holds no worker and no other client.
/// A request whose head and body have not come within `kRequestTime` of the connection, or that are larger than a
/// request of these services can be, is cut off.
class WebServices {
 public:
  static constexpr auto kRequestTime = std::chrono::seconds(5);

  /// Port 0 takes a free one. Throws when it cannot listen.
  WebServices(Server& server, Database& database, std::string tagCredential, uint16_t port);
  ~WebServices();

  uint16_t getPort() const { return port_; }
  /// While down, every request is answered with 503.
  void setDown(bool down) { down_ = down; }

 private:
  class Routes;
  class Exchange;
  struct State;

  void accept();
  void administer(const httplib::Request& request, httplib::Response& response) const;
  void serveTag(const httplib::Request& request, httplib::Response& response);
  static void showPage(const httplib::Request& request, httplib::Response& response);

  Server& server_;
  Database& database_;
  const std::string authorization_;
  const uint16_t gamePort_;
  uint16_t port_;
  std::atomic<bool> down_ = false;
  std::unique_ptr<State> state_;
};

}  // namespace server
