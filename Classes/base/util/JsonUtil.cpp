/*
 * Turns JSON text into a tree of engine values and such a tree back into text. Both directions
 * recurse through the nesting and build containers from their finished members. Decoding gives
 * every JSON kind some value, while encoding drops the kinds it has no form for, so a round trip
 * may lose members.
 */
#include "Classes/base/util/JsonUtil.h"

#include <json/json.h>

#include <optional>

#include "engine/base/Value.h"

namespace velmora {
namespace {

using engine::Value;

Value fromJson(const Json::Value& json) {
  switch (json.type()) {
    case Json::objectValue: {
      engine::ValueMap members;
      for (auto member = json.begin(); member != json.end(); ++member) members[member.name()] = fromJson(*member);
      return members;
    }
    case Json::arrayValue: {
      engine::ValueVector elements;
      elements.reserve(json.size());
      for (const Json::Value& element : json) elements.push_back(fromJson(element));
      return elements;
    }
    case Json::intValue:
    // 5 stays an integer, while 3000000000 is past the 32-bit range and becomes a double.
    case Json::uintValue: return json.isInt() ? Value(json.asInt()) : Value(json.asDouble());
    case Json::realValue: return json.asDouble();
    case Json::booleanValue: return json.asBool();
    case Json::stringValue: return json.asString();
    case Json::nullValue: break;
  }
  return "";
}

/// Nothing for the kinds that are not written.
std::optional<Json::Value> toJson(const Value& value) {
  // Starts as JSON null and becomes an array or object with the first member stored. Dropping an
  // element moves the later ones up: a vector of 1, null, 2 gives [1,2].
  Json::Value container;
  switch (value.getType()) {
    case Value::Type::Int: return value.asInt();
    case Value::Type::Double: return value.asDouble();
    case Value::Type::Bool: return value.asBool();
    case Value::Type::String: return value.asString();
    case Value::Type::Vector:
      for (const Value& element : value.asValueVector()) {
        if (auto json = toJson(element)) container.append(std::move(*json));
      }
      return container;
    case Value::Type::Map:
      for (const auto& [key, member] : value.asValueMap()) {
        if (auto json = toJson(member)) container[key] = std::move(*json);
      }
      return container;
    default: return std::nullopt;
  }
}

}  // namespace

bool JsonUtil::decode(std::string_view text, Value* out) {
  if (!out) return false;
  Json::Value document;
  try {
    if (!Json::Reader().parse(text.data(), text.data() + text.size(), document, false)) return false;
  } catch (const Json::Exception&) {
    return false;  // nested too deeply
  }
  if (document.isObject() || document.isArray()) *out = fromJson(document);
  return true;
}

bool JsonUtil::encode(const Value* value, std::string& out) {
  if (!value) return false;
  const bool isContainer = value->getType() == Value::Type::Vector || value->getType() == Value::Type::Map;
  // toJson yields a result for every vector or map but not for every scalar, so the wrapping keeps
  // this dereference valid. The integer 5 gives [5].
  out = Json::FastWriter().write(*toJson(isContainer ? *value : Value(engine::ValueVector{*value})));
  return true;
}

}  // namespace velmora
