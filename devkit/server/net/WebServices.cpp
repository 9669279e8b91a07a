#include "devkit/server/net/WebServices.h"

#include <httplib.h>
#include <json/json.h>

#include <stdexcept>

#include "devkit/server/core/Zones.h"

namespace server {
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

WebServices::WebServices(Server& server, Database& database, std::string tagCredential, uint16_t port)
    : server_(server),
      database_(database),
      authorization_("Basic " + std::move(tagCredential)),
      gamePort_(server.getPort()),
      port_(port),
      http_(std::make_unique<httplib::Server>()) {
  using Routing = httplib::Server::HandlerResponse;
  http_->new_task_queue = [] { return new httplib::ThreadPool(2); };
  http_->set_keep_alive_max_count(1);
  http_->set_tcp_nodelay(true);
  http_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
    if (!down_) return Routing::Unhandled;
    response.status = kUnavailable;
    return Routing::Handled;
  });
  http_->Get("/velmora/Web/Admin/admin.php", std::bind_front(&WebServices::administer, this));
  http_->Get("/transform.php", showPage);
  const httplib::Server::Handler tags = std::bind_front(&WebServices::serveTag, this);
  http_->Get("/rest/tag/(.*)", tags).Post("/rest/tag/(.*)", tags);

  const int bound = port == 0 ? http_->bind_to_any_port(kLoopback) : http_->bind_to_port(kLoopback, port) ? port : -1;
  if (bound < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
  port_ = bound;
  listener_ = std::jthread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::yield();  // or an early stop would be lost
}

WebServices::~WebServices() { http_->stop(); }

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
