#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Value.h"

namespace lumo {

/// Reads from nested value maps by a path of keys: `ValueUtil::readInt(settings, "audio", "volume")`.
/// The source is a value that holds a map, or a pointer to a map. A null key ends the path early.
class ValueUtil {
 public:
  using KeyPath = std::initializer_list<const char*>;

  /// The value at the path, or null. After a key whose value is no map, the next key is looked up beside it.
  static const engine::Value* readValue(const engine::ValueMap* map, KeyPath keys);
  static const engine::Value* readValue(const engine::Value& value, KeyPath keys) {
    return readValue(mapIn(&value), keys);
  }

  // Absent values, and values of the wrong kind, read as zero, empty or null.
  static int readInt(const auto& source, auto... keys) { return scalarIn(readValue(source, {keys...})).asInt(); }
  static float readFloat(const auto& source, auto... keys) { return scalarIn(readValue(source, {keys...})).asFloat(); }
  static std::string readString(const auto& source, auto... keys) {
    return scalarIn(readValue(source, {keys...})).asString();
  }
  /// The text lasts until this thread's next call.
  static const char* readCString(const auto& source, auto... keys) { return textIn(readValue(source, {keys...})); }
  static const engine::ValueMap* readDict(const auto& source, auto... keys) {
    return mapIn(readValue(source, {keys...}));
  }
  static const engine::ValueVector* readArray(const auto& source, auto... keys) {
    return vectorIn(readValue(source, {keys...}));
  }

 private:
  static const engine::Value& scalarIn(const engine::Value* value);
  static const char* textIn(const engine::Value* value);
  static const engine::ValueMap* mapIn(const engine::Value* value);
  static const engine::ValueVector* vectorIn(const engine::Value* value);
};

}  // namespace lumo
