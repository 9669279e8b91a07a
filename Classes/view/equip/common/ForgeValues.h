#pragma once

#include <cstdint>
#include <string>

#include "Classes/model/dataInfo/item/ItemInfo.h"

namespace velmora::forge {

// The forging screens open with maps whose entity ids are decimal text, read with `opening::idOf`.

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
