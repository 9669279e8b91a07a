#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/app/EngineTypes.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"

namespace velmora::forge {

// The forging screens open with maps whose entity ids are decimal text.

/// An entry of a map; null when the value is no map or lacks the key.
inline const Value* entryOf(const Value& argument, std::string_view key) {
  if (argument.getType() != Value::Type::Map) return nullptr;
  const ValueMap& map = argument.asValueMap();
  const auto entry = map.find(std::string(key));
  return entry != map.end() ? &entry->second : nullptr;
}

/// Decimal text, or a number; 0 for anything else.
inline uint64_t entityIdOf(const Value* value) {
  if (!value) return 0;
  const std::string text = value->asString();
  uint64_t entityId = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), entityId);
  return error == std::errc{} && end == text.data() + text.size() ? entityId : 0;
}

inline int intOf(const Value* value) { return value ? value->asInt() : 0; }

inline std::string entityText(uint64_t entityId) { return std::to_string(entityId); }

/// The first piece of equipment in the bag, by entity id; 0 when there is none. The tools open the forging screens
/// on it.
inline uint64_t firstEquipment() {
  for (const auto& [entityId, item] : bag().getDict()) {
    if (bag().getEquipment(entityId)) return entityId;
  }
  return 0;
}

}  // namespace velmora::forge
