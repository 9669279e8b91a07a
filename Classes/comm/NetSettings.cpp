/*
 * Parses the network settings from the JSON asset file and keeps one set in force, which current()
 * fills on demand and replace() swaps or empties.
 */
#include "Classes/comm/NetSettings.h"

#include <utility>

#include "Classes/base/util/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Files.h"

namespace velmora {
namespace {

using engine::Value;

std::optional<NetSettings> inForce;

std::optional<NetSettings> readFile() {
  const std::optional<std::string> text = engine::Files::getInstance().read(NetSettings::kFile);
  if (!text) return std::nullopt;
  std::optional<NetSettings> settings = NetSettings::parse(*text);
  if (!settings) engine::logError("%s is malformed", NetSettings::kFile.data());
  return settings;
}

}  // namespace

std::optional<NetSettings> NetSettings::parse(std::string_view json) {
  Value root;
  if (!JsonUtil::decode(json, &root)) return std::nullopt;

  // The helpers below clear this on a value of the wrong type, and a number that is not positive
  // counts as wrong too, so one check at the end covers every required field.
  bool complete = true;
  const auto text = [&](const Value& value) {
    complete &= value.getType() == Value::Type::String;
    return value.asString();
  };
  const auto positive = [&](const Value& value) {
    complete &= value.getType() == Value::Type::Int && value.asInt() > 0;
    return value.asUnsigned();
  };
  const Value& admin = root.get("adminUrls");
  NetSettings settings{{text(admin.get(size_t{0})), text(admin.get(size_t{1}))},
                       text(root.get("tagUrl")),
                       text(root.get("tagCredential")),
                       {positive(root.get("checkModulus")), positive(root.get("checkMultiplier"))}};
  if (!complete) return std::nullopt;
  // Read after the check, since this setting may be absent.
  settings.webPageUrl = root.get("webPageUrl").asString();
  return settings;
}

const NetSettings& NetSettings::current() {
  static const NetSettings kEmpty;
  // A failed read is not remembered: the next call tries the file again. The returned reference
  // points into inForce, so it must not be kept across a replace().
  if (!inForce) inForce = readFile();
  return inForce ? *inForce : kEmpty;
}

void NetSettings::replace(std::optional<NetSettings> settings) { inForce = std::move(settings); }

}  // namespace velmora
