#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/app/EngineTypes.h"

namespace velmora::opening {

// A panel opened by type, from a feature jump or a tool, is given a loose value; its folder's registration reads it
// into the panel's subject with these. Ids of 64 bits travel as decimal text.

/// An entry of a map; null when the value is no map or lacks the key.
inline const Value* entry(const Value& argument, std::string_view key) {
  if (argument.getType() != Value::Type::Map) return nullptr;
  const ValueMap& map = argument.asValueMap();
  const auto found = map.find(std::string(key));
  return found != map.end() ? &found->second : nullptr;
}

/// Decimal text, or a number; 0 for anything else.
inline uint64_t idOf(const Value& value) {
  const std::string text = value.asString();
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc{} && end == text.data() + text.size() ? id : 0;
}
inline uint64_t idOf(const Value* value) { return value ? idOf(*value) : 0; }

/// A number; `otherwise` for a null value or none.
inline int intOf(const Value* value, int otherwise = 0) {
  return value && !value->isNull() ? value->asInt() : otherwise;
}
inline int intOf(const Value& value, int otherwise = 0) { return intOf(&value, otherwise); }

}  // namespace velmora::opening
