#include "Classes/comm/http/HttpComm.h"

#include <curl/curl.h>
#include <json/json.h>

#include <memory>
#include <utility>

#include "Classes/base/AppConf.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/comm/NetSettings.h"
#include "Classes/comm/http/Http.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

using engine::Value;

constexpr char kGetServerList[] = "GET_SERVER_LIST";
constexpr char kGetServerTag[] = "GET_SERVER_TAG";
constexpr char kSetServerTag[] = "SET_SERVER_TAG";
constexpr char kGetUpdateInfo[] = "GET_UPDATE_INFO";

/// The cells of one row of the server list.
enum ServerCell : size_t { kId, kPlatformId, kSid, kName, kStatus, kUnused, kIp, kPort, kClosed, kCellCount };
constexpr int kRecommendedStatus = 1;

std::string percentEncode(const std::string& text) {
  const std::unique_ptr<char, void (*)(void*)> encoded(
      curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
  return encoded ? encoded.get() : "";
}

std::string parameter(const char* key, const std::string& value) { return "&" + (key + ("=" + percentEncode(value))); }

Http::Request adminRequest(const char* tag, std::string url) {
  return {.url = std::move(url), .type = HttpRequestType::Get, .tag = tag};
}

Http::Request tagRequest(const char* tag, HttpRequestType type, std::string body = {}) {
  const NetSettings& settings = NetSettings::current();
  return {.url = settings.tagUrl + percentEncode(account().getLoginVO()->getUserId()),
          .body = std::move(body),
          .type = type,
          .headers = {"Authorization: Basic " + settings.tagCredential, "Accept: application/json",
                      "Content-Type: application/json"},
          .tag = tag};
}

engine::Handle<ServerVO> readServer(const engine::ValueVector& cells) {
  auto server = engine::makeHandle<ServerVO>();
  server->setId(cells[kId].asInt());
  server->setPId(cells[kPlatformId].asInt());
  server->setSid(cells[kSid].asInt());
  server->setName(cells[kName].asString());
  server->setStatus(cells[kStatus].asInt());
  server->setCommend(server->getStatus() == kRecommendedStatus);
  server->setIp(cells[kIp].asString());
  server->setPort(cells[kPort].asInt());
  server->setClosed(cells[kClosed].asInt() != 0);
  return server;
}

void applyServerList(const HPackage& package) {
  engine::Vector<ServerVO>& servers = account().getServerList();
  servers.clear();
  for (const Value& row : package.getDecodedData().get("servers").asValueVector()) {
    if (row.asValueVector().size() < kCellCount) {
      engine::logWarning("a row of the server list is malformed");
      continue;
    }
    const ServerVO& server = *servers.emplace_back(readServer(row.asValueVector()));
    engine::logInfo("server %d: %s at %s:%d, status %d", server.getSid(), server.getName().c_str(),
                    server.getIp().c_str(), server.getPort(), server.getStatus());
  }
}

void applyUpdateInfo(const HPackage& package) {
  const Value& info = package.getDecodedData();
  const std::string kind = info.get("update").asString();
  UpdateVO& update = *account().getUpdateVO();
  if (kind == "none") {
    update.setUpdateType(UpdateVO::Type::None);
  } else if (kind == "app") {
    update.setUpdateType(UpdateVO::Type::Application);
    update.setUrl(info.get("url").asString());
  } else if (kind == "res") {
    update.setUpdateType(UpdateVO::Type::Resource);
    update.setResVer(info.get("ver").asString());
    update.setUrl(info.get("url").asString());
  }
}

}  // namespace

bool HttpComm::init() {
  // Every login mode lists its servers through the administration service: without it the Kestro login could never
  // choose one.
  const AppConf& conf = appConf();
  const auto& endpoints = NetSettings::current().adminUrls;
  if (conf.adminServer == 0) adminUrl_ = endpoints[0];
  if (conf.adminServer == 1 || conf.adminServer == 2) adminUrl_ = endpoints[1];
  pid_ = conf.pid;
  return true;
}

void HttpComm::getServerList(const Callback& callback, const engine::Object* owner) {
  callfuncs_[kGetServerList] = {callback, owner};
  send(adminRequest(kGetServerList, adminQuery("getServers") + parameter("pid", std::to_string(pid_))));
}

void HttpComm::getServerTag(const Callback& callback, const engine::Object* owner) {
  callfuncs_[kGetServerTag] = {callback, owner};
  send(tagRequest(kGetServerTag, HttpRequestType::Get));
}

void HttpComm::setServerTag() {
  Json::Value body;
  body["data"]["Sid"] = account().getSelectedServerId();
  send(tagRequest(kSetServerTag, HttpRequestType::Post, body.toStyledString()));
}

void HttpComm::getUpdateInfo(const Callback& callback, const engine::Object* owner) {
  const AppConf& conf = appConf();
  const std::string url = adminQuery("sourceUpdate") + parameter("appver", conf.appVersion) +
                          parameter("resver", conf.resVersion) + parameter("pid", std::to_string(pid_)) +
                          parameter("platform", PlatformApi::getPlatform()) +
                          parameter("appid", PlatformApi::getAppId()) +
                          parameter("serverid", std::to_string(account().getSelectedServerId()));
  callfuncs_[kGetUpdateInfo] = {callback, owner};
  send(adminRequest(kGetUpdateInfo, url));
}

void HttpComm::removeCallfunc(const engine::Object* owner) {
  if (owner) std::erase_if(callfuncs_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

std::string HttpComm::adminQuery(const std::string& action) const {
  return adminUrl_ + "?mod=Servers" + parameter("act", action) + parameter("visitType", "1");
}

void HttpComm::send(Http::Request request) {
  request.decodeJson = true;
  Http::getInstance()->send(std::move(request), [](HPackage* package) {
    if (HttpComm* comm = existing()) comm->handlerResponse(package);
  });
}

void HttpComm::handlerResponse(HPackage* package) {
  const std::string& tag = package->getTag();
  if (tag == kGetServerList) {
    applyServerList(*package);
  } else if (tag == kGetServerTag) {
    const bool selected = applyServerTag(*package);
    engine::logInfo("response %s %s", kGetServerTag, selected ? "success" : "failed");
    if (!selected) return;
  } else if (tag == kSetServerTag) {
    if (!package->getIsSuccess()) engine::logInfo("response %s failed", kSetServerTag);
  } else if (tag == kGetUpdateInfo) {
    applyUpdateInfo(*package);
  }

  const auto entry = callfuncs_.extract(tag);
  if (entry && entry.mapped().callback) entry.mapped().callback(package);
}

bool HttpComm::applyServerTag(const HPackage& package) {
  if (!package.getIsSuccess()) return false;

  const Value& sid = package.getDecodedData().get("data").get("Sid");
  if (const std::string text = sid.asString(); !text.empty() && text != "0") {
    account().setSelectedServer(sid.asInt());
    return true;
  }
  if (!account().autoSetSelectedServer()) return false;
  setServerTag();
  return true;
}

}  // namespace velmora
