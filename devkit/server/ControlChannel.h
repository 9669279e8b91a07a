#pragma once

#include <google/protobuf/message.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace server {

/// Either end of the socket pair that carries control.proto: each message follows its length. Both calls block.
class ControlChannel {
 public:
  explicit ControlChannel(int socket) : socket_(socket) {}

  /// False once the other end has gone.
  bool write(const google::protobuf::Message& message) const {
    const std::string body = message.SerializePartialAsString();
    const uint32_t size = body.size();
    const std::string bytes = std::string(reinterpret_cast<const char*>(&size), sizeof size) + body;
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  bool read(google::protobuf::Message& message) const {
    uint32_t size = 0;
    if (!receive(&size, sizeof size)) return false;
    std::string body(size, '\0');
    return receive(body.data(), size) && message.ParsePartialFromString(body);
  }

 private:
  bool receive(void* buffer, size_t size) const {
    return size == 0 || recv(socket_, buffer, size, MSG_WAITALL) == static_cast<ssize_t>(size);
  }

  int socket_;
};

}  // namespace server
