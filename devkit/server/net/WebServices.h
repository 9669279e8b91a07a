#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "devkit/server/net/Server.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

/// The two HTTP services, on one loopback port: administration (the server list) and the platform's server tags.
class WebServices {
 public:
  /// Port 0 takes a free one. Throws when it cannot listen.
  WebServices(Server& server, Database& database, std::string tagCredential, uint16_t port);
  ~WebServices();

  uint16_t getPort() const { return port_; }
  /// While down, every request is answered with 503.
  void setDown(bool down) { down_ = down; }

 private:
  void administer(const httplib::Request& request, httplib::Response& response) const;
  void serveTag(const httplib::Request& request, httplib::Response& response);
  static void showPage(const httplib::Request& request, httplib::Response& response);

  Server& server_;
  Database& database_;
  const std::string authorization_;
  const uint16_t gamePort_;
  uint16_t port_;
  std::atomic<bool> down_ = false;
  std::unique_ptr<httplib::Server> http_;
  std::jthread listener_;
};

}  // namespace server
