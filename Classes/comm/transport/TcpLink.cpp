/*
 * Serves one TCP connection on its own thread, while the owner passes frames in and out through
 * two buffers under a mutex. The constructor begins a non-blocking connect and starts the thread,
 * which waits for the outcome and then sends and receives in rounds until it is stopped or the
 * connection ends. An eventfd polled beside the socket wakes it for new frames and for stopping.
 * The thread's own buffers may be touched from outside only once it has been joined.
 */
#include "Classes/comm/transport/TcpLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <utility>

#include "Classes/comm/transport/Frame.h"

namespace velmora {
namespace {

constexpr size_t kReadSize = 64 * 1024;

bool shouldTryAgain() { return errno == EAGAIN || errno == EINTR; }

void moveToEnd(std::deque<std::string>& from, std::deque<std::string>& to) {
  std::ranges::move(from, std::back_inserter(to));
  from.clear();
}

}  // namespace

TcpLink::Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

TcpLink::TcpLink(const std::string& host, int port)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
      wakeUp_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (beginConnect(host, port)) {
    thread_ = std::thread(&TcpLink::run, this);
  } else {
    state_ = State::Failed;
  }
}

TcpLink::~TcpLink() { stop(); }

void TcpLink::send(std::string frame) {
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(frame));
  }
  ++sentCount_;
  wake();
}

std::string TcpLink::takeReceived() {
  const std::lock_guard lock(mutex_);
  return std::exchange(received_, {});
}

std::deque<std::string> TcpLink::stop() {
  if (thread_.joinable()) {
    // Set before the wake-up; a thread woken earlier could miss it and sleep on, and the join
    // would hang.
    stopping_ = true;
    wake();
    thread_.join();
  }
  // Older frames stay in front. One sent in part is returned whole, since a new connection has to
  // start at a frame's head.
  moveToEnd(queued_, sending_);
  return std::exchange(sending_, {});
}

bool TcpLink::beginConnect(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  // The cast above would turn port 65537 into 1; such a port is refused here, before it is used.
  if (socket_ < 0 || wakeUp_ < 0 || !std::in_range<uint16_t>(port)) return false;
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;

  return connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EINPROGRESS;
}

// The eventfd keeps its count, so a wake-up sent before the thread reaches `poll` is not lost.
void TcpLink::wake() { eventfd_write(wakeUp_, 1); }

void TcpLink::run() {
  if (!finishConnect()) {
    state_ = State::Failed;
    return;
  }
  state_ = State::Open;
  while (!stopping_ && exchange()) {
  }
  state_ = State::Closed;
}

bool TcpLink::finishConnect() {
  // A wake-up for a queued frame also ends the wait with 0, so only `stopping_` may break off the
  // attempt.
  while (!await(POLLOUT)) {
    if (stopping_) return false;
  }
  int error = 0;
  socklen_t size = sizeof error;
  // A refused connection makes the socket writable too; SO_ERROR tells the two apart.
  return getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool TcpLink::exchange() {
  // A failed send shows in the next read too, which first yields what the peer had still sent.
  const bool blocked = !transmit();
  // POLLOUT is asked for only while data is stuck, as an idle socket is writable and `poll` would
  // return at once, over and over.
  const short ready = await(blocked ? POLLIN | POLLOUT : POLLIN);
  return !(ready & ~POLLOUT) || receive();
}

short TcpLink::await(short events) {
  std::array<pollfd, 2> watched{{{socket_, events, 0}, {wakeUp_, POLLIN, 0}}};
  if (poll(watched.data(), watched.size(), -1) < 0) return 0;

  eventfd_t wakes = 0;
  // Reading resets the count; otherwise the next `poll` would not sleep.
  if (watched[1].revents) eventfd_read(wakeUp_, &wakes);
  return watched[0].revents;
}

bool TcpLink::receive() {
  std::array<char, kReadSize> buffer;
  const ssize_t count = recv(socket_, buffer.data(), buffer.size(), 0);
  if (count <= 0) return count < 0 && shouldTryAgain();
  partial_.append(buffer.data(), static_cast<size_t>(count));

  std::string_view rest = partial_;
  size_t frames = 0;
  while (!cutFrame(rest).empty()) ++frames;
  // If two frames take 10 and 8 of 25 bytes, 18 are handed over and 7 wait for the next read.
  const size_t whole = partial_.size() - rest.size();
  {
    const std::lock_guard lock(mutex_);
    received_.append(partial_, 0, whole);
  }
  receivedCount_ += frames;
  partial_.erase(0, whole);
  return true;
}

bool TcpLink::transmit() {
  {
    const std::lock_guard lock(mutex_);
    moveToEnd(queued_, sending_);
  }
  while (!sending_.empty()) {
    const std::string_view rest = std::string_view(sending_.front()).substr(sentOfFirst_);
    // Without MSG_NOSIGNAL, writing to a connection that the peer has closed would raise SIGPIPE
    // and by default end the process.
    const ssize_t count = ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (count < 0) return false;

    sentOfFirst_ += static_cast<size_t>(count);
    if (sentOfFirst_ == sending_.front().size()) {
      sending_.pop_front();
      sentOfFirst_ = 0;
    }
  }
  return true;
}

}  // namespace velmora
