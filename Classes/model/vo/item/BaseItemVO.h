#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "engine/base/Object.h"

namespace velmora {

/// One stack or piece that the player owns.
class BaseItemVO : public engine::Object {
 public:
  /// The item table's row, or null.
  const ItemCfg* getCfg() const;
  /// The upgrade points that the item is worth as material for a treasure.
  uint16_t getPoint() const;
  ItemTypeEnum getTypeEnum() const { return type_; }
  uint32_t getItemQuality() const { return quality_; }

  /// The server's id of this very stack or piece.
  uint64_t getEntityID() const { return entityId_; }
  void setEntityID(uint64_t entityId) { entityId_ = entityId; }
  /// The config id: the key of the item, equipment, treasure and gem tables.
  uint32_t getCid() const { return cid_; }
  void setCid(uint32_t cid) { cid_ = cid; }
  ItemTypeEnum getType() const { return type_; }
  void setType(ItemTypeEnum type) { type_ = type; }
  uint32_t getCount() const { return count_; }
  void setCount(uint32_t count) { count_ = count; }
  /// kPlaceBag or kPlaceWorn.
  uint32_t getPlace() const { return place_; }
  void setPlace(uint32_t place) { place_ = place; }
  uint32_t getQuality() const { return quality_; }
  void setQuality(uint32_t quality) { quality_ = quality; }
  uint32_t getLifetime() const { return lifetime_; }
  void setLifetime(uint32_t lifetime) { lifetime_ = lifetime; }

 private:
  uint64_t entityId_ = 0;
  uint32_t cid_ = 0;
  ItemTypeEnum type_ = ItemTypeEnum::None;
  uint32_t count_ = 0;
  uint32_t place_ = 0;
  uint32_t quality_ = 0;
  uint32_t lifetime_ = 0;
};

}  // namespace velmora
