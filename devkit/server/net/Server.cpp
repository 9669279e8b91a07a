#include "devkit/server/net/Server.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <future>

#include "devkit/server/net/WaitingRoom.h"
#include "engine/base/Log.h"
#include "role.pb.h"

namespace server {

using asio::ip::tcp;
using namespace std::chrono_literals;

struct Server::State {
  /// What the controls remember of the requests, whatever the clients send: ids and sizes, and bodies only when asked
  /// and only up to a total, beyond which the oldest lose theirs.
  static constexpr size_t kRequestsRemembered = 10'000;
  static constexpr size_t kBodyBytesRemembered = size_t{8} << 20;
  /// What may wait for one client that does not read: beyond it the client is dropped. The system's own buffer for
  /// the connection is fixed, as it would otherwise grow to megabytes for such a client.
  static constexpr size_t kMostUnsent = size_t{256} << 10;
  static constexpr int kSystemBuffer = 64 << 10;
  /// The connections are served in turn: each handles this many requests, and then the others have theirs, so that one
  /// client's backlog holds nobody else for more than a request. A client that sends more than it is answered stops
  /// being read once this many of its requests wait, and the system's buffers hold the rest back.
  static constexpr int kShare = 1;
  static constexpr size_t kMostWaiting = 64;
  static constexpr size_t kMostWaitingBytes = size_t{256} << 10;
  /// How long accepting rests when the process has no descriptor left for another connection.
  static constexpr auto kAcceptRest = 200ms;

  World& world;
  velmora::CheckKey checkKey;
  asio::io_context context;
  tcp::acceptor acceptor{context};
  asio::steady_timer timer{context};
  asio::steady_timer acceptRest{context};
  asio::signal_set signals{context, SIGINT, SIGTERM};
  bool ticksByHand = false;
  int64_t ticks = 0;
  WaitingRoom door;   ///< the connections that have not logged in, by the tick of their coming
  WaitingRoom lobby;  ///< those that have logged in but play no role, one for each account
  /// Those that have been told to go, by the tick of their telling, until what they were sent is out or their time is
  /// up, whatever is still unsent.
  WaitingRoom leaving;
  std::vector<control::Fault> faults;

  struct Request {
    uint16_t id;
    uint32_t size;
    std::string body;
  };
  std::deque<Request> requests;
  bool keepsBodies = false;
  size_t bodyBytes = 0;   ///< of those kept
  size_t bodiesFrom = 0;  ///< the first request that may have its body

  void remember(uint16_t id, std::string_view body) {
    requests.push_back({id, static_cast<uint32_t>(body.size()), keepsBodies ? std::string(body) : std::string()});
    bodyBytes += requests.back().body.size();
    if (requests.size() > kRequestsRemembered) {
      bodyBytes -= requests.front().body.size();
      requests.pop_front();
      if (bodiesFrom > 0) --bodiesFrom;
    }
    for (; bodyBytes > kBodyBytesRemembered; ++bodiesFrom) {
      bodyBytes -= requests[bodiesFrom].body.size();
      std::string().swap(requests[bodiesFrom].body);
    }
  }

  /// The frame of a message; one that goes to a crowd is framed once.
  const std::optional<std::string>& frameOf(uint16_t id, const std::string& body) {
    if (id != framed.id || body != framed.body) {
      framed.id = id;
      framed.body = body;
      framed.frame = velmora::encodeFrame(static_cast<velmora::MsgID>(id), body, checkKey);
    }
    return framed.frame;
  }
  struct {
    uint16_t id = 0;
    std::string body;
    std::optional<std::string> frame;
  } framed;

  control::Fault takeFault(uint32_t request, uint32_t port) {
    const auto found = std::ranges::find_if(faults, [request, port](const control::Fault& fault) {
      return fault.request() == request && (!fault.has_peer_port() || fault.peer_port() == port);
    });
    if (found == faults.end()) return {};
    control::Fault fault = *found;
    faults.erase(found);
    return fault;
  }
};

class Server::Connection : public Session, public WaitingRoom::Guest, public std::enable_shared_from_this<Connection> {
 public:
  Connection(State& server, tcp::socket socket) : server_(server), socket_(std::move(socket)) {
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    socket_.set_option(asio::socket_base::send_buffer_size(State::kSystemBuffer), ignored);
    status_.set_peer_port(socket_.remote_endpoint(ignored).port());
  }

  const control::Connection& status() const { return status_; }

  void write(uint16_t id, const std::string& body) override {
    const std::optional<std::string>& frame = server_.frameOf(id, body);
    if (!frame) return engine::logError("message %d is too large for a frame", id);
    if (finishing_) return;
    if (unsent_.size() + sending_.size() + frame->size() > State::kMostUnsent) return overflow();
    unsent_ += *frame;
    status_.set_frames_written(status_.frames_written() + 1);
    // What a turn writes goes out in one piece at its end: a walk in a crowd writes to everyone in it, and a write of
    // its own for each would cost each receiver a system call and a completion.
    if (sending_.empty() && !flushing_) {
      flushing_ = true;
      asio::post(server_.context, [self = shared_from_this()] {
        self->flushing_ = false;
        if (self->sending_.empty()) self->send();
      });
    }
  }

  void finish() override {
    if (!socket_.is_open()) return;
    if (!finishing_) {
      finishing_ = true;
      server_.leaving.enter(shared_from_this(), server_.ticks);
    }
    if (sending_.empty()) send();
  }

  void close() {
    if (!socket_.is_open()) return;
    const auto self = shared_from_this();
    asio::error_code ignored;
    socket_.close(ignored);
    finishing_ = true;
    server_.door.leave(*this);
    server_.lobby.leave(*this);
    server_.leaving.leave(*this);
    server_.world.leave(*this);
  }

  void stall(bool stalled) {
    status_.set_stalled(stalled);
    proceed();
  }

  /// Handles its share of what is due, comes back for the rest once the others have had their turn, and reads on
  /// while not too much waits.
  void proceed() {
    if (status_.stalled() || !socket_.is_open()) return;
    cutFrames();
    for (int served = 0; served < State::kShare && isDue() && !finishing_; ++served) {
      const Pending request = std::move(pending_.front());
      pending_.pop_front();
      pendingBytes_ -= request.body.size();
      if (!request.heldBack) countRead();
      if (request.refusal != 0) {
        World::refuse(*this, request.id, request.refusal);
      } else {
        const std::string before = account;
        server_.world.handle(*this, request.id, request.body, request.fails);
        seat(before);
      }
    }
    // The own answers go out at once; the turns of the others come after them.
    if (sending_.empty() && !unsent_.empty()) send();
    if (finishing_) return;
    if (isDue() && !resuming_) {
      resuming_ = true;
      asio::post(server_.context, [self = shared_from_this()] {
        self->resuming_ = false;
        self->proceed();
      });
    }
    if (!reading_ && pending_.size() < State::kMostWaiting && pendingBytes_ < State::kMostWaitingBytes) read();
  }

 private:
  struct Pending {
    uint16_t id;
    std::string body;
    int64_t due;
    uint32_t refusal;
    bool fails;
    bool heldBack;  ///< counted as read already
  };

  /// One that is told to go is let go when its time is up or as its room makes way for another that is told to go,
  /// which may happen while the world goes through its connections and writes to them: it ends from a handler of its
  /// own.
  void letGo() override {
    if (!finishing_) return close();
    asio::post(server_.context, [self = shared_from_this()] { self->close(); });
  }

  /// Where the connection waits after a request, by what it holds then: one that plays a role waits nowhere, one that
  /// has logged in without playing (a new account in its opening battle, a role put off by a second login) waits in
  /// the lobby, and one that has not logged in stays at the door, whose time runs from its coming. An account keeps
  /// one connection in the lobby: its latest login lets the earlier ones go, telling them so as a role that another
  /// connection enters is told, and they leave the lobby for the room of those that are told to go.
  void seat(const std::string& accountBefore) {
    if (player) {
      server_.door.leave(*this);
      server_.lobby.leave(*this);
      return;
    }
    if (account.empty() || (server_.lobby.holds(*this) && account == accountBefore)) return;
    // Before it takes a seat, so that a login repeated on many connections lets nobody else's go.
    for (const auto& session : server_.world.connections()) {
      auto& other = static_cast<Connection&>(*session);
      if (&other == this || other.player || other.account != account || !server_.lobby.holds(other)) continue;
      other.sayGoodbye(msg::role::MessageRoleLogout::eReason_Kickoff);
    }
    server_.lobby.enter(shared_from_this(), server_.ticks);
  }

  void sayGoodbye(msg::role::MessageRoleLogout::Reason reason) {
    msg::role::MessageRoleLogout push;
    push.set_roleid(player ? player->data.id() : 0);
    push.set_reason(reason);
    write(push.id(), push.SerializePartialAsString());
    finish();
  }

  bool isDue() const { return !pending_.empty() && pending_.front().due <= now(); }

  void read() {
    reading_ = true;
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
      self->reading_ = false;
      if (error) return self->close();
      self->received_.append(self->chunk_.data(), size);
      self->proceed();
    });
  }

  void cutFrames() {
    std::string_view stream = received_;
    for (std::string_view frame; !finishing_ && !(frame = velmora::cutFrame(stream)).empty();) accept(frame);
    received_.erase(0, received_.size() - stream.size());
  }

  void accept(std::string_view bytes) {
    const velmora::PackHead head(bytes);
    const std::string_view body = bytes.substr(velmora::PackHead::kSize);
    if (head.getSeq() != server_.checkKey.checkByte(body)) {
      countRead();
      return expel();
    }

    const uint16_t id = head.getMsgId();
    server_.remember(id, body);

    const control::Fault fault = server_.takeFault(id, status_.peer_port());
    // Delayed, or behind one that is.
    const bool heldBack = fault.delay() > 0 || (!pending_.empty() && pending_.back().heldBack);
    if (heldBack) countRead();
    pendingBytes_ += body.size();
    pending_.push_back({id, std::string(body), fault.delay() > 0 ? now() + fault.delay() : 0, fault.refusal(),
                        fault.fail(), heldBack});
  }

  /// What the controls call read: handled, or held back by a delay, but not what merely waits for its turn.
  void countRead() { status_.set_frames_read(status_.frames_read() + 1); }

  /// A client that does not take what it is sent is dropped: from a handler of its own, as the world may be going
  /// through its sessions, and without waiting for what it will not read.
  void overflow() {
    engine::logWarning("the client on port %u reads too slowly and is dropped", status_.peer_port());
    finishing_ = true;
    unsent_.clear();
    asio::post(server_.context, [self = shared_from_this()] { self->close(); });
  }

  void expel() { sayGoodbye(msg::role::MessageRoleLogout::eReason_BadChecksum); }

  /// The connection ends from a handler of its own, never under the feet of whoever is writing to it.
  void send() {
    if (unsent_.empty()) {
      if (finishing_) asio::post(server_.context, [self = shared_from_this()] { self->close(); });
      return;
    }
    sending_.swap(unsent_);
    asio::async_write(socket_, asio::buffer(sending_), [self = shared_from_this()](asio::error_code error, size_t) {
      self->sending_.clear();
      error ? self->close() : self->send();
    });
  }

  State& server_;
  tcp::socket socket_;
  control::Connection status_;
  std::array<char, 4096> chunk_;
  std::string received_;
  std::deque<Pending> pending_;
  size_t pendingBytes_ = 0;  ///< of the bodies that wait
  std::string unsent_;
  std::string sending_;
  bool reading_ = false;
  bool finishing_ = false;
  bool flushing_ = false;  ///< the end of the turn will send what has been written
  bool resuming_ = false;  ///< its next turn is due
};

Server::Server(World& world, velmora::CheckKey checkKey, uint16_t port) : state_(new State{world, checkKey}) {
  state_->acceptor = tcp::acceptor(state_->context, {asio::ip::address_v4::loopback(), port});
}

Server::~Server() {
  for (const auto& session : std::vector(state_->world.connections())) drop(*session);
}

uint16_t Server::getPort() const { return state_->acceptor.local_endpoint().port(); }

void Server::run() {
  state_->signals.async_wait([this](asio::error_code, int) { stop(); });
  accept();
  awaitTick();
  state_->context.run();
}

void Server::stop() { state_->context.stop(); }

bool Server::execute(const std::function<void()>& work) {
  auto task = std::make_shared<std::packaged_task<void()>>(work);
  std::future<void> done = task->get_future();
  asio::post(state_->context, [task] { (*task)(); });
  while (done.wait_for(100ms) != std::future_status::ready) {
    if (state_->context.stopped()) return false;
  }
  done.get();
  return true;
}

void Server::accept() {
  state_->acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
    if (!error) {
      const auto connection = std::make_shared<Connection>(*state_, std::move(socket));
      state_->door.enter(connection, state_->ticks);
      state_->world.join(connection);
      connection->proceed();
    }
    // Out of descriptors, the connection stays waiting, and trying again at once would only spin.
    if (error == asio::error::no_descriptors || error == std::errc::too_many_files_open_in_system ||
        error == asio::error::no_buffer_space || error == asio::error::no_memory) {
      engine::logWarning("cannot accept a connection: %s", error.message().c_str());
      state_->acceptRest.expires_after(State::kAcceptRest);
      state_->acceptRest.async_wait([this](asio::error_code) { accept(); });
      return;
    }
    accept();
  });
}

void Server::awaitTick() {
  state_->timer.expires_after(1s);
  state_->timer.async_wait([this](asio::error_code) {
    if (state_->ticksByHand) return;
    tick();
    awaitTick();
  });
}

void Server::tick() {
  // One that came after the k-th tick goes at the (k + kLoginTicks)-th: four to five seconds later; one told to go
  // then, at the (k + kLeaveTicks)-th.
  ++state_->ticks;
  state_->door.letGoBefore(state_->ticks - kLoginTicks + 1);
  state_->leaving.letGoBefore(state_->ticks - kLeaveTicks + 1);
  state_->world.tick();
  // A turn may let a guest go, who then leaves the world's list.
  for (const auto& session : std::vector(state_->world.connections())) static_cast<Connection&>(*session).proceed();
}

void Server::tickByHand() {
  state_->ticksByHand = true;
  tick();
}

void Server::addFault(const control::Fault& fault) { state_->faults.push_back(fault); }

void Server::drop(Session& session) { static_cast<Connection&>(session).close(); }

void Server::stall(Session& session, bool stalled) { static_cast<Connection&>(session).stall(stalled); }

control::Connection Server::describe(const Session& session) const {
  return static_cast<const Connection&>(session).status();
}

std::vector<control::Frame> Server::takeRequests() {
  std::vector<control::Frame> taken;
  taken.reserve(state_->requests.size());
  for (State::Request& request : state_->requests) {
    control::Frame& frame = taken.emplace_back();
    frame.set_id(request.id);
    frame.set_size(request.size);
    if (request.size > 0 && !request.body.empty()) frame.set_body(std::move(request.body));
  }
  state_->requests.clear();
  state_->bodyBytes = 0;
  state_->bodiesFrom = 0;
  return taken;
}

void Server::keepBodies(bool kept) { state_->keepsBodies = kept; }

}  // namespace server
