#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/comm/transport/Frame.h"
#include "tests/support/TestServer.h"

namespace test {

/// A bare client that speaks the protocol to a `TestServer`, with none of the game: for testing the server, and as a
/// second player beside the real client.
class Bot {
 public:
  struct Frame {
    uint16_t id;
    std::string body;
  };

  /// A receive buffer of that many bytes, set before connecting, makes a client that takes little at a time; 0 leaves
  /// the system's own.
  explicit Bot(TestServer& server, int receiveBuffer = 0);
  Bot(const Bot&) = delete;
  ~Bot();

  /// Logs in and enters the game with the account's role. Returns the role's id.
  uint64_t enterAs(const std::string& account);

  /// Sends a request, and collects in `inbox` everything that the server has for this client until it is handled.
  /// Returns the code with which it was refused, or 0.
  uint32_t send(uint16_t id, const std::string& body = {});
  template <class Request>
  requires std::derived_from<Request, google::protobuf::Message> uint32_t send(const Request& request) {
    return send(request.id(), request.SerializePartialAsString());
  }
  /// Sends a request and waits for nothing.
  void post(uint16_t id, const std::string& body = {});
  /// Sends the same request that many times, in one piece.
  void post(uint16_t id, const std::string& body, int times);
  void sendBytes(const std::string& bytes);
  /// Collects what has been pushed meanwhile.
  void poll();
  /// Closes the connection at once, without waiting for what the server still has for it.
  void hangUp();

  /// What the last `send` or `poll` collected, in order.
  std::vector<Frame> inbox;
  std::vector<uint16_t> inboxIds() const;
  /// The first message of that kind in the inbox; fails the test when there is none.
  template <class Message>
  Message got() const {
    Message message;
    message.ParsePartialFromString(bodyOf(message.id()));
    return message;
  }
  /// Every message of that kind in the inbox, in order.
  template <class Message>
  std::vector<Message> all() const {
    std::vector<Message> found;
    for (const Frame& frame : inbox) {
      if (frame.id == Message().id()) found.emplace_back().ParsePartialFromString(frame.body);
    }
    return found;
  }
  /// The local port of the connection, by which the server's controls name it.
  uint16_t port() const { return port_; }
  /// Whether the server has closed the connection.
  bool isClosed() const { return closed_; }

 private:
  std::string bodyOf(uint16_t id) const;
  std::optional<Frame> receive();

  TestServer& server_;
  velmora::CheckKey checkKey_;
  int socket_;
  uint16_t port_ = 0;
  bool closed_ = false;
};

}  // namespace test
