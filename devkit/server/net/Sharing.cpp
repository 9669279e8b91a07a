#include "devkit/server/net/Sharing.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "control.pb.h"
#include "devkit/server/ControlChannel.h"
#include "devkit/server/Meeting.h"
#include "engine/base/Log.h"

namespace server {
namespace {

/// How long the meeting rests when the process has no descriptor left for a copy that joins, as the game port does.
constexpr auto kAcceptRest = std::chrono::milliseconds(200);

}  // namespace

Sharing::Place::Place(const std::string& database) {
  const Meeting meeting(database);
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0 || bind(listener_, meeting.get(), meeting.length) != 0 || listen(listener_, 8) != 0) {
    if (listener_ >= 0) close(std::exchange(listener_, -1));
    throw std::runtime_error("another server already serves " + database);
  }
}

Sharing::Place::~Place() {
  if (listener_ >= 0) close(listener_);
}

Sharing::Sharing(Server& server, const WebServices& web, Place place)
    : server_(server), web_(web), place_(std::move(place)) {
  if (pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  thread_ = std::jthread([this] { serve(); });
}

Sharing::~Sharing() {
  const char stop = 0;
  [[maybe_unused]] const ssize_t written = write(wake_[1], &stop, 1);
  thread_.join();
  for (const int joiner : joiners_) close(joiner);
  close(wake_[0]);
  close(wake_[1]);
}

void Sharing::starterLeft() { release(); }

void Sharing::release() {
  if (--holders_ == 0) server_.stop();
}

void Sharing::serve() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point restsUntil{};
  for (;;) {
    // While it rests, the listener is left out (a negative descriptor is passed over), and the wait ends with the rest.
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(restsUntil - Clock::now());
    const bool resting = rest.count() > 0;
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {resting ? -1 : place_.listener_, POLLIN, 0}};
    for (const int joiner : joiners_) watched.push_back({joiner, POLLIN, 0});
    if (poll(watched.data(), watched.size(), resting ? static_cast<int>(rest.count()) : -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[0].revents != 0) return;
    if (watched[1].revents & POLLIN) {
      const int joiner = accept4(place_.listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (joiner >= 0) {
        welcome(joiner);
      } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The copy stays waiting in the queue, and trying again at once would only spin.
        engine::logWarning("cannot welcome a copy of the game: %s", std::strerror(errno));
        restsUntil = Clock::now() + kAcceptRest;
      }
    }
    for (size_t index = 2; index < watched.size(); ++index) {
      if (watched[index].revents == 0) continue;
      char ignored[64];
      if (recv(watched[index].fd, ignored, sizeof ignored, 0) > 0) continue;  // nothing is expected, and nothing obeyed
      close(watched[index].fd);
      joiners_.erase(watched[index].fd);
      release();
    }
  }
}

void Sharing::welcome(int joiner) {
  control::Reply greeting;
  greeting.set_game_port(server_.getPort());
  greeting.set_http_port(web_.getPort());
  // None is let in once the last holder has gone and the server is stopping.
  for (int held = holders_.load(); !holders_.compare_exchange_weak(held, held + 1);) {
    if (held == 0) return static_cast<void>(close(joiner));
  }
  if (ControlChannel(joiner).write(greeting)) {
    joiners_.insert(joiner);
  } else {
    close(joiner);
    release();
  }
}

}  // namespace server
