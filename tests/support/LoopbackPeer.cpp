/*
 * Plays a server with plain blocking sockets on the loopback address, one descriptor each for the
 * listener, the current connection and the blocker. A descriptor of -1 means closed. A test starts
 * with accept(), after which write() and the read methods work on that connection until hangUp()
 * or the next accept().
 */
#include "tests/support/LoopbackPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "Classes/comm/transport/Frame.h"

namespace test {
namespace {

constexpr timeval kPatience{20, 0};

int openSocket() {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  // The receive limit also bounds accept on the listener, and the send limit bounds connect.
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
  setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return descriptor;
}

void closeSocket(int& descriptor) {
  // Leaves -1 behind, so that closing twice does not hit a descriptor that has been given out
  // again.
  if (descriptor >= 0) close(std::exchange(descriptor, -1));
}

sockaddr_in loopback(int port) { return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}}; }

bool readMore(int descriptor, std::string& bytes, size_t count) {
  bytes.resize(bytes.size() + count);
  // A count of 0 is done without a call, for frames with no body. Otherwise a short read means
  // that the connection ended, failed or ran out of time.
  return count == 0 || std::cmp_equal(recv(descriptor, &bytes[bytes.size() - count], count, MSG_WAITALL), count);
}

}  // namespace

std::string frame(int id, std::string_view body) {
  return velmora::encodeFrame(static_cast<velmora::MsgID>(id), body, {}).value();
}

LoopbackPeer::LoopbackPeer() : listener_(openSocket()) {
  // Port 0 lets the system choose a free one, which getsockname then reports.
  sockaddr_in address = loopback(0);
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0)
    throw std::runtime_error("cannot listen");
  getsockname(listener_, generic, &size);
  port_ = ntohs(address.sin_port);
}

LoopbackPeer::~LoopbackPeer() {
  closeSocket(blocker_);
  hangUp();
  stopListening();
}

bool LoopbackPeer::accept() {
  hangUp();
  connection_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  return connection_ >= 0;
}

void LoopbackPeer::hangUp() { closeSocket(connection_); }

void LoopbackPeer::stopListening() { closeSocket(listener_); }

void LoopbackPeer::stopAnswering() {
  // With its backlog full, the system ignores further attempts.
  listen(listener_, 0);
  // Takes the one place that a backlog of 0 still leaves on Linux, and stays open to keep it.
  blocker_ = openSocket();
  const sockaddr_in address = loopback(port_);
  if (connect(blocker_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot fill the backlog");
  }
}

void LoopbackPeer::write(std::string_view bytes) {
  // Without MSG_NOSIGNAL, writing to a closed connection would end the test process by SIGPIPE
  // instead of throwing.
  if (std::cmp_not_equal(send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL), bytes.size())) {
    throw std::runtime_error("the client does not take what is written");
  }
}

std::string LoopbackPeer::readFrame() {
  std::string bytes;
  // The head must be whole before its body size can be read: for a body of 5, kSize bytes come
  // first, then 5 more.
  const bool whole = readMore(connection_, bytes, velmora::PackHead::kSize) &&
                     readMore(connection_, bytes, velmora::PackHead(bytes).getBodySize());
  return whole ? bytes : std::string();
}

velmora::MsgID LoopbackPeer::readId() { return velmora::PackHead(readFrame()).getMsgId(); }

}  // namespace test
