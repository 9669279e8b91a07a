#pragma once

#include <google/protobuf/message.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

namespace server {

/// Either end of the socket pair that carries control.proto: each message follows its length. Both calls block; a
/// read may be bounded in size and in time, for an end that need not be the server.
class ControlChannel {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ControlChannel(int socket) : socket_(socket) {}

  /// False once the other end has gone.
  bool write(const google::protobuf::Message& message) const {
    const std::string body = message.SerializePartialAsString();
    const uint32_t size = body.size();
    const std::string bytes = std::string(reinterpret_cast<const char*>(&size), sizeof size) + body;
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  /// False when the other end goes, announces a message larger than `largest`, or has not sent it all by `deadline`.
  bool read(google::protobuf::Message& message, uint32_t largest = std::numeric_limits<uint32_t>::max(),
            Clock::time_point deadline = Clock::time_point::max()) const {
    uint32_t size = 0;
    if (!receive(&size, sizeof size, deadline) || size > largest) return false;
    std::string body(size, '\0');
    return receive(body.data(), size, deadline) && message.ParsePartialFromString(body);
  }

 private:
  bool receive(void* buffer, size_t size, Clock::time_point deadline) const {
    if (deadline == Clock::time_point::max()) {
      return size == 0 || recv(socket_, buffer, size, MSG_WAITALL) == static_cast<ssize_t>(size);
    }
    for (char* next = static_cast<char*>(buffer); size > 0;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd readable{socket_, POLLIN, 0};
      if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) return false;
      const ssize_t got = recv(socket_, next, size, MSG_DONTWAIT);
      if (got <= 0) return false;
      next += got;
      size -= static_cast<size_t>(got);
    }
    return true;
  }

  int socket_;
};

}  // namespace server
