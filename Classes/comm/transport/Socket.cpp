/*
 * Runs one connection at a time from an update in every frame, which reads the link's state and
 * turns it into delegate calls. `connect` replaces any unfinished link with a new attempt, and the
 * pump settles that attempt as connected or failed. A loss leads to Lost, where the pump rests
 * until the next `connect`, or to Idle if no reconnects are allowed. Frames that a closed link had
 * not sent or handed over wait in two queues here for a later link.
 */
#include "Classes/comm/transport/Socket.h"

#include <string_view>
#include <utility>

#include "Classes/comm/Scheduling.h"
#include "Classes/comm/transport/SPackage.h"
#include "Classes/comm/transport/TcpLink.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr uint64_t kAttemptTimeoutSeconds = 4;
/// After a loss as long ago as this, what was left in the queues is of no use any more.
constexpr uint64_t kQueueLifeSeconds = 3600;

uint64_t now() { return lumo::TimeUtil::getTimestamp(); }

}  // namespace

Socket::Socket() {
  mainScheduler().schedule(this, "Socket::update", 0.f, [this](float) { update(); });
}

Socket::~Socket() = default;

void Socket::shutDown() {
  mainScheduler().unscheduleAll(this);
  exeDisconnect();
}

void Socket::connect(bool reconnect) {
  if (!datasource_ || isRetired()) return;
  // A delegate call may destroy the socket while its methods are still running, so a handle is
  // held until they return.
  const engine::Handle<Socket> self(this);

  SocketParameters wanted = datasource_->parameters();
  const bool sameServer = wanted.host == server_.host && wanted.port == server_.port;
  if (sameServer && isConnected()) return;

  closeLink();
  if (!sameServer) {
    server_ = std::move(wanted);
    // Must follow `closeLink`, which has just added the old link's unsent frames, meant for the
    // other server.
    unsent_.clear();
  }
  link_ = std::make_unique<TcpLink>(server_.host, server_.port);
  attemptStartedAt_ = now();
  state_ = reconnect ? State::Reconnecting : State::Connecting;
  attempts_ += reconnect;

  if (!delegate_) return;
  if (reconnect) {
    delegate_->onReconnecting(attempts_, server_.maxReconnects);
  } else {
    delegate_->onConnecting();
  }
}

void Socket::disconnect() {
  exeDisconnect();
  if (delegate_) delegate_->onDisconnected();
}

void Socket::exeDisconnect() {
  closeLink();
  state_ = State::Idle;
  attempts_ = 0;
}

bool Socket::isConnected() const { return state_ == State::Connected && link_->getState() == TcpLink::State::Open; }

bool Socket::isAttempting() const { return link_ && link_->getState() == TcpLink::State::Connecting; }

size_t Socket::getSentCount() const { return link_ ? link_->getSentCount() : 0; }

size_t Socket::getReceivedCount() const { return link_ ? link_->getReceivedCount() : 0; }

void Socket::sendData(const SPackage* frame) { sendData(frame->getData(), frame->getDataSize()); }

void Socket::sendData(const char* data, unsigned length) {
  // Idle drops the frame without a word; during an attempt or after a loss it is kept for the next
  // connection.
  if (state_ == State::Idle || length == 0) return;
  if (state_ == State::Connected) {
    link_->send({data, length});
  } else {
    unsent_.emplace_back(data, length);
  }
}

void Socket::update() {
  const engine::Handle<Socket> self(this);
  switch (state_) {
    case State::Connected: return pumpConnection();
    case State::Connecting:
    case State::Reconnecting: return pumpAttempt();
    case State::Idle:
    case State::Lost: return;
  }
}

void Socket::pumpConnection() {
  // Asked first, so that everything that came before a loss is delivered before the loss is reported.
  const bool lost = link_->getState() == TcpLink::State::Closed;
  deliverFrames();
  // The delegate may have disconnected or started a new attempt during delivery; the old loss then
  // no longer matters.
  if (lost && state_ == State::Connected) onLoss();
}

void Socket::deliverFrames() {
  std::string batch = link_->takeReceived();
  // Leftovers of an earlier link go first. Both parts hold whole frames only, so each cut takes
  // something off and the loop ends.
  batch.insert(0, std::exchange(undelivered_, {}));
  std::string_view rest = batch;
  while (!rest.empty() && !isRetired()) {
    const std::string_view frame = cutFrame(rest);
    // Not pooled, or a burst would pile up until the end of the frame.
    const auto package = engine::makeHandle<SPackage>();
    package->init(frame.data(), static_cast<unsigned>(frame.size()));
    if (delegate_) delegate_->onRecvData(package);
  }
}

void Socket::onLoss() {
  lostAt_ = now();
  if (server_.maxReconnects == 0) return disconnect();

  // This sets Idle and zeroes the attempts, so Lost has to be set after it.
  exeDisconnect();
  state_ = State::Lost;
  if (delegate_) delegate_->onFlashOff();
}

void Socket::pumpAttempt() {
  // A failed reconnect leaves no link, which counts as Failed again in each frame until the
  // interval has passed.
  const TcpLink::State outcome = link_ ? link_->getState() : TcpLink::State::Failed;
  // Closed also means that the link did open: the next update delivers what came and then reports
  // the loss.
  if (outcome == TcpLink::State::Open || outcome == TcpLink::State::Closed) return onAttemptSucceeded();
  if (outcome == TcpLink::State::Failed || now() - attemptStartedAt_ >= kAttemptTimeoutSeconds) onAttemptFailed();
}

void Socket::onAttemptSucceeded() {
  if (state_ == State::Connecting) {
    attempts_ = 0;
    if (now() - lostAt_ > kQueueLifeSeconds) {
      unsent_.clear();
      undelivered_.clear();
    }
  }
  // The state changes and the queue empties before the delegate is told, so whatever it sends from
  // the callback follows the older frames.
  state_ = State::Connected;
  for (std::string& frame : std::exchange(unsent_, {})) link_->send(std::move(frame));
  if (delegate_) delegate_->onConnected(true, {});
}

void Socket::onAttemptFailed() {
  closeLink();
  if (state_ == State::Connecting) {
    state_ = State::Idle;
    if (delegate_) delegate_->onConnected(false, {});
  } else if (attempts_ >= server_.maxReconnects) {
    // Counted from the start of the failed attempt, in whole seconds and strictly: an interval of
    // 5 leads to a retry at 6.
    disconnect();
  } else if (static_cast<float>(now() - attemptStartedAt_) > server_.reconnectInterval) {
    connect(true);
  }
}

void Socket::closeLink() {
  if (!link_) return;
  // Stopping comes first because it joins the thread, after which no further frame can arrive
  // behind `takeReceived`.
  for (std::string& frame : link_->stop()) unsent_.push_back(std::move(frame));
  undelivered_ += link_->takeReceived();
  link_.reset();
}

}  // namespace velmora
