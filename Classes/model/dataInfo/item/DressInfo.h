#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/item/DressItemVO.h"

namespace velmora {

/// What the hero equipment screen shows for a hero's six slots, and the awakening rows of treasures.
class DressInfo : public FeatureModel<DressInfo> {
 public:
  /// Dress place to item; holds all six slots, with null for none.
  using Slots = std::map<uint32_t, DressItemVO*>;

  Slots getHeroEquipments(uint32_t heroId) const;
  Slots getTopEquips(uint32_t heroId) const;
  /// A free item that is better than what the hero wears in the slot, or null.
  DressItemVO* getTopEquip(uint32_t heroId, uint32_t dressPlace) const;
  bool isTop(uint32_t heroId, uint32_t dressPlace) const { return getTopEquip(heroId, dressPlace) != nullptr; }
  /// Whether the item can be enhanced or upgraded right now.
  bool isUpgrade(uint64_t entityId) const;
  /// The item that an empty slot advertises; 0 for none.
  uint32_t getDefaultEquipCfgId(uint32_t dressPlace, int sex) const;

  /// A treasure's awakening rows, in table order.
  std::vector<const ItemWakeCfg*> getItemWakeCfgList(uint32_t cid) const;
  const ItemWakeCfg* getItemWakeCfg(uint32_t cid, uint32_t level) const;
  bool isEnoughAwakeStuff(uint32_t cid, uint32_t level) const;
};

inline DressInfo& dressRules() { return *DataMgr::getInstance()->getDressInfo(); }

}  // namespace velmora
