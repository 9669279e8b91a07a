/*
 * Handles the JSON messages of the application's SDK layer, each first going through
 * `parseMessage`, which turns malformed text into a warning and no value. The login and refresh
 * handlers write to the player's login record, while the link, unlink, reset, load and balance
 * handlers stop after parsing. `NativeAdapter` finds the callback registered under the message's
 * request id and passes it the message.
 */
#include "Classes/app/platform/SdkCallbacks.h"

#include <json/json.h>
#include <picojson.h>

#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "Classes/app/platform/FunctionRegister.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/vo/role/LoginVO.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

using Registry = FunctionRegister<std::string>;

/// The parser's own error text quotes the message, so a failure is logged by the callback's name.
std::optional<picojson::value> parseMessage(const char* callback, const std::string& message) {
  picojson::value parsed;
  try {
    // picojson returns its error text, so an empty string means success.
    if (picojson::parse(parsed, message).empty()) return parsed;
  } catch (const std::overflow_error&) {
    // A number beyond the range of a double: malformed like any other.
  }
  engine::logWarning("parse error: %s", callback);
  return std::nullopt;
}

std::string textMember(const picojson::value& message, const std::string& name) {
  // picojson's lookup by name demands an object, hence the check. A missing member comes back as
  // null and so yields "".
  if (!message.is<picojson::object>()) return {};
  const picojson::value& member = message.get(name);
  return member.is<std::string>() ? member.get<std::string>() : std::string();
}

/// The form in which the game server expects the token.
std::string tokenRecord(const picojson::value& message) {
  // {"token": "abc"} turns into an object whose "accessToken" is "abc"; without a token the member
  // is empty but present.
  Json::Value record;
  record["accessToken"] = textMember(message, "token");
  return record.toStyledString();
}

LoginVO& login() { return *account().getLoginVO(); }

std::optional<int32_t> requestIdOf(const picojson::value& message) {
  // The caller must have made sure that the message is an object.
  const picojson::value& member = message.get("dsh_request_id");
  if (!member.is<double>()) return std::nullopt;
  const double id = std::trunc(member.get<double>());
  // Checked before the cast, which is undefined for values out of range. 7.9 gives 7, 2147483647.5
  // still gives 2147483647, and 2147483648 is rejected.
  if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(id);
}

/// An answer can overtake the registration of its callback.
Registry::Callback awaitCallback(int32_t requestId) {
  constexpr int kWaits = 3;
  Registry::Callback callback = Registry::find(requestId);
  // Up to four lookups: one at once, then one after each second of sleep. The registry's lock is
  // free during the sleep, so another thread can register meanwhile.
  for (int wait = 0; !callback && wait < kWaits; ++wait) {
    engine::logInfo("func not found, going to sleep for 1 second");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    callback = Registry::find(requestId);
  }
  return callback;
}

}  // namespace

void doCbLoginOK(const std::string& message) {
  const auto parsed = parseMessage("cbLoginOK", message);
  if (!parsed) return;
  const std::string userId = textMember(*parsed, "userid");
  // The SDK's id serves as both name and id. A well-formed message without "userid" stores empty
  // text.
  login().setUserName(userId);
  login().setUserId(userId);
  login().setToken(tokenRecord(*parsed));
}

void doRefreshToken(const std::string& message) {
  // A malformed message leaves the previous token in place.
  if (const auto parsed = parseMessage("cbRefreshToken", message)) login().setToken(tokenRecord(*parsed));
}

void doCbLink(const std::string& message) { parseMessage("cbLink", message); }
void doCbUnlink(const std::string& message) { parseMessage("cbUnlink", message); }
void doCbReset(const std::string& message) { parseMessage("cbReset", message); }
void doCbLoad(const std::string& message) { parseMessage("cbLoad", message); }
void doCbBalance(const std::string& message) { parseMessage("cbBalance", message); }

void NativeAdapter::loadJsonNonCallback(const std::string& message) {
  engine::logInfo("NativeAdapter::loadJsonNonCallback");
  const auto parsed = parseMessage("callNativeAdapterNonCallback", message);
  if (!parsed) return;
  if (!parsed->is<picojson::object>()) return engine::logWarning("v is not object");

  const auto requestId = requestIdOf(*parsed);
  if (!requestId) return engine::logWarning("request_id_value is not int");

  const Registry::Callback callback = awaitCallback(*requestId);
  if (!callback) return engine::logWarning("Has Waited 3 seconds and not found yet");
  engine::logInfo("function found");
  // Runs on the calling thread, outside the registry's lock, so the callback may itself register
  // others. Its result is ignored and its entry stays registered. The text is written anew from
  // the parsed value, so spacing and member order can differ from the original.
  callback(parsed->serialize());
}

}  // namespace velmora
