#include "devkit/server/net/WebServices.h"

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "devkit/server/core/Zones.h"
#include "devkit/server/net/WaitingRoom.h"
#include "engine/base/Log.h"

namespace server {

using asio::ip::tcp;

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kPlatformId = 1;

enum Status { kBadRequest = 400, kUnauthorized = 401, kUnavailable = 503 };

void answer(httplib::Response& response, const Json::Value& body) {
  response.set_content(body.toStyledString(), "application/json");
}

Json::Value listServers(uint16_t gamePort) {
  Json::Value list;
  for (const Zone& zone : kZones) {
    Json::Value& row = list["servers"].append(Json::arrayValue);
    const Json::Value cells[] = {zone.sid, kPlatformId, zone.sid, zone.name,          zone.status,
                                 0,        kLoopback,   gamePort, zone.closed ? 1 : 0};
    for (const Json::Value& cell : cells) row.append(cell);
  }
  return list;
}

/// The pages of the terms and of support that the game opens in a browser, by their number.
constexpr const char* kPageTitles[] = {"Gift codes", "Account settings", "Privacy policy", "VelMoRa", "Rights notice"};

std::string escapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::optional<uint32_t> readSid(const std::string& body) {
  try {
    Json::Value root;
    if (Json::Reader().parse(body, root) && root["data"]["Sid"].isUInt()) return root["data"]["Sid"].asUInt();
  } catch (const Json::Exception&) {
    // Of another shape.
  }
  return std::nullopt;
}

}  // namespace

/// The routes of the services, answering a request that has been read in full: nothing that they do waits for the
/// client.
class WebServices::Routes : public httplib::Server {
 public:
  explicit Routes(WebServices& services) {
    using Routing = HandlerResponse;
    set_pre_routing_handler([&services](const httplib::Request&, httplib::Response& response) {
      if (!services.down_) return Routing::Unhandled;
      response.status = kUnavailable;
      return Routing::Handled;
    });
    Get("/velmora/Web/Admin/admin.php", std::bind_front(&WebServices::administer, &services));
    Get("/transform.php", showPage);
    const Handler tags = std::bind_front(&WebServices::serveTag, &services);
    Get("/rest/tag/(.*)", tags).Post("/rest/tag/(.*)", tags);
  }

  /// The whole answer, ready to be written; every answer closes its connection.
  std::string answer(std::string_view request, const asio::ip::tcp::endpoint& peer,
                     const asio::ip::tcp::endpoint& own) {
    Held held(request, peer, own);
    bool closed = false;
    process_request(held, true, closed, nullptr);
    return std::move(held.written);
  }

 private:
  /// A request already read, and the answer written to memory.
  class Held final : public httplib::Stream {
   public:
    Held(std::string_view request, const asio::ip::tcp::endpoint& peer, const asio::ip::tcp::endpoint& own)
        : unread_(request), peer_(peer), own_(own) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, size_t size) override {
      const size_t taken = unread_.copy(bytes, size);
      unread_.remove_prefix(taken);
      return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* bytes, size_t size) override {
      written.append(bytes, size);
      return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
      ip = peer_.address().to_string();
      port = peer_.port();
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
      ip = own_.address().to_string();
      port = own_.port();
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string written;

   private:
    std::string_view unread_;
    asio::ip::tcp::endpoint peer_;
    asio::ip::tcp::endpoint own_;
  };
};

struct WebServices::State {
  /// Only whole requests reach them, so they wait for nothing but the game's own thread.
  static constexpr int kWorkers = 4;
  /// What a request of these services can be: a line and a few headers, and a body of a few words.
  static constexpr size_t kMostHead = size_t{16} << 10;
  static constexpr size_t kMostBody = size_t{16} << 10;
  /// How long accepting rests when the process has no descriptor left for another connection.
  static constexpr auto kAcceptRest = std::chrono::milliseconds(200);

  explicit State(WebServices& services) : routes(services) {}

  asio::io_context context;
  tcp::acceptor acceptor{context};
  asio::steady_timer acceptRest{context};
  asio::thread_pool workers{kWorkers};
  Routes routes;
  WaitingRoom waiting;  ///< every connection, until it ends
  std::thread thread;
};

/// One connection: its request is read with a deadline, answered by a worker, and written with a deadline.
class WebServices::Exchange : public WaitingRoom::Guest, public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(State& state, tcp::socket socket) : state_(state), socket_(std::move(socket)), deadline_(state.context) {
    asio::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    peer_ = socket_.remote_endpoint(ignored);
    own_ = socket_.local_endpoint(ignored);
  }

  void start() {
    state_.waiting.enter(shared_from_this(), 0);
    awaitDeadline();
    read();
  }

 private:
  enum class Verdict { Incomplete, Complete, Refused };

  void letGo() override { end(); }

  /// Cuts the connection once the time is up, with a word to a client that still listens.
  void awaitDeadline() {
    deadline_.expires_after(kRequestTime);
    deadline_.async_wait([self = shared_from_this()](asio::error_code error) {
      if (error || self->answering_) return;
      self->refuse(408, "Request Timeout");
    });
  }

  void read() {
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
      if (self->answering_) return;
      if (error) return self->end();
      self->received_.append(self->chunk_.data(), size);
      switch (self->judge()) {
        case Verdict::Incomplete: return self->read();
        case Verdict::Complete: return self->hand();
        case Verdict::Refused: return;
      }
    });
  }

  /// Whether the request has come whole: a head, and as much body as it announces. Refuses one that is too large or
  /// whose body has no length.
  Verdict judge() {
    const size_t headEnd = received_.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      if (received_.size() <= State::kMostHead) return Verdict::Incomplete;
      refuse(431, "Request Header Fields Too Large");
      return Verdict::Refused;
    }
    const size_t bodyStart = headEnd + 4;
    if (bodyStart > State::kMostHead) {
      refuse(431, "Request Header Fields Too Large");
      return Verdict::Refused;
    }
    std::optional<size_t> length;
    std::string_view head(received_.data(), headEnd);
    head.remove_prefix(std::min(head.size(), head.find("\r\n")));  // the request line
    while (!head.empty()) {
      head.remove_prefix(2);
      const std::string_view line = head.substr(0, head.find("\r\n"));
      head.remove_prefix(line.size());
      const size_t colon = line.find(':');
      const std::string_view name = line.substr(0, colon);
      const auto is = [&name](std::string_view wanted) {
        return std::ranges::equal(name, wanted, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
      };
      if (colon == std::string_view::npos) continue;  // the routes refuse it
      if (is("transfer-encoding")) {
        refuse(411, "Length Required");
        return Verdict::Refused;
      }
      if (!is("content-length")) continue;
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      size_t said = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), said);
      if (value.empty() || error != std::errc() || end != value.data() + value.size() || (length && *length != said)) {
        refuse(400, "Bad Request");
        return Verdict::Refused;
      }
      if (said > State::kMostBody) {
        refuse(413, "Payload Too Large");
        return Verdict::Refused;
      }
      length = said;
    }
    if (received_.size() < bodyStart + length.value_or(0)) return Verdict::Incomplete;
    received_.resize(bodyStart + length.value_or(0));
    return Verdict::Complete;
  }

  /// To a worker, and its answer back to this thread to be written.
  void hand() {
    answering_ = true;
    deadline_.cancel();
    asio::post(state_.workers, [self = shared_from_this()] {
      std::string answer = self->state_.routes.answer(self->received_, self->peer_, self->own_);
      asio::post(self->state_.context,
                 [self, answer = std::move(answer)]() mutable { self->write(std::move(answer)); });
    });
  }

  void refuse(int status, const char* reason) {
    answering_ = true;
    write("HTTP/1.1 " + std::to_string(status) + ' ' + reason + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  }

  /// A client that does not take its answer is cut off when the time is up as well.
  void write(std::string answer) {
    answer_ = std::move(answer);
    deadline_.expires_after(kRequestTime);
    deadline_.async_wait([self = shared_from_this()](asio::error_code error) {
      if (!error) self->end();
    });
    asio::async_write(socket_, asio::buffer(answer_), [self = shared_from_this()](asio::error_code error, size_t) {
      asio::error_code ignored;
      if (!error) self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
      self->end();
    });
  }

  void end() {
    asio::error_code ignored;
    socket_.close(ignored);
    deadline_.cancel();
    state_.waiting.leave(*this);
  }

  State& state_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  tcp::endpoint peer_;
  tcp::endpoint own_;
  std::array<char, 4096> chunk_;
  std::string received_;
  std::string answer_;
  bool answering_ = false;  ///< the request is read, or refused: nothing more is read
};

WebServices::WebServices(Server& server, Database& database, std::string tagCredential, uint16_t port)
    : server_(server),
      database_(database),
      authorization_("Basic " + std::move(tagCredential)),
      gamePort_(server.getPort()),
      port_(port),
      state_(std::make_unique<State>(*this)) {
  try {
    state_->acceptor = tcp::acceptor(state_->context, {asio::ip::make_address_v4(kLoopback), port});
  } catch (const std::system_error&) {
    throw std::runtime_error("cannot listen on port " + std::to_string(port));
  }
  port_ = state_->acceptor.local_endpoint().port();
  accept();
  state_->thread = std::thread([this] { state_->context.run(); });
}

WebServices::~WebServices() {
  state_->context.stop();
  state_->thread.join();
  // A worker that waits for the game's thread is let go once that has stopped.
  state_->workers.join();
}

void WebServices::accept() {
  state_->acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
    if (!error) std::make_shared<Exchange>(*state_, std::move(socket))->start();
    // Out of descriptors, the connection stays waiting, and trying again at once would only spin.
    if (error == asio::error::no_descriptors || error == std::errc::too_many_files_open_in_system ||
        error == asio::error::no_buffer_space || error == asio::error::no_memory) {
      engine::logWarning("cannot accept a connection to the web services: %s", error.message().c_str());
      state_->acceptRest.expires_after(State::kAcceptRest);
      state_->acceptRest.async_wait([this](asio::error_code) { accept(); });
      return;
    }
    accept();
  });
}

void WebServices::administer(const httplib::Request& request, httplib::Response& response) const {
  const std::string action = request.get_param_value("act");
  if (action == "getServers") return answer(response, listServers(gamePort_));
  if (action == "tempToken") return response.set_content("oauth_token=standin%3Acredential&ttl=60", "text/plain");
  if (action == "sourceUpdate") {
    Json::Value verdict;
    verdict["update"] = "none";
    return answer(response, verdict);
  }
  response.status = kBadRequest;
}

void WebServices::showPage(const httplib::Request& request, httplib::Response& response) {
  const std::string number = request.get_param_value("path");
  const size_t page =
      number.size() == 1 && number[0] >= '1' && number[0] <= '5' ? number[0] - '1' : std::size(kPageTitles);
  if (page == std::size(kPageTitles)) {
    response.status = kBadRequest;
    return;
  }
  std::string body = "<!doctype html><title>" + std::string(kPageTitles[page]) + "</title><h1>" + kPageTitles[page] +
                     "</h1><p>This page stands in for the one of the live game.</p>";
  if (request.has_param("userid")) body += "<p>Account: " + escapeHtml(request.get_param_value("userid")) + "</p>";
  response.set_content(body, "text/html; charset=utf-8");
}

void WebServices::serveTag(const httplib::Request& request, httplib::Response& response) {
  const std::optional<uint32_t> chosen = request.method == "POST" ? readSid(request.body) : std::nullopt;
  if (request.get_header_value("Authorization") != authorization_) {
    response.status = kUnauthorized;
    return;
  }
  if (request.method == "POST" && !chosen) {
    response.status = kBadRequest;
    return;
  }

  const std::string account = request.matches[1];
  uint32_t sid = 0;
  const bool served = server_.execute([&] {
    if (chosen) database_.setTag(account, *chosen);
    sid = database_.getTag(account);
  });
  Json::Value tag;
  tag["data"]["Sid"] = std::to_string(sid);
  answer(response, tag);
  if (!served) response.status = kUnavailable;
}

}  // namespace server
