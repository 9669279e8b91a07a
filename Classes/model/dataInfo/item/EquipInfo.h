#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/model/vo/item/EquipmentItemVO.h"
#include "engine/base/Containers.h"

namespace velmora {

/// The forging rules applied to the player's own bag, level and coins. Keeps no state.
class EquipInfo : public FeatureModel<EquipInfo> {
 public:
  enum class ExtraStatus { Unavailable = 1, Inactive, Active };
  /// Hole index to the gem chosen for it.
  using GemChoice = std::map<uint32_t, BaseItemVO*>;
  static constexpr int kAnyGemType = 99;

  /// The game coin for one more level; 0 at the top.
  uint32_t queryEnhanceCoin(const DressItemVO& piece) const;
  /// Whether the piece can be enhanced right now.
  bool isUpgrade(uint64_t entityId) const;

  /// The config id of the next quality of the same series; 0 for an unknown piece.
  uint32_t queryUpgradeCid(uint32_t cid) const;
  uint32_t queryUpgradeCid(const EquipmentItemVO& piece) const { return queryUpgradeCid(piece.getCid()); }
  const ItemUpgradeCfg* queryUpgradeMaterials(const BaseItemVO& piece) const;

  ExtraStatus getItemExtraStatus(const EquipmentItemVO& piece) const;
  /// The [min, max] bands of an extra attribute on a piece of quality 3, 4 or 5.
  std::vector<std::vector<int>> getInterval(uint32_t extraId, uint32_t quality) const;
  /// The band of one of the piece's extras, from 1; 0 below the first.
  uint32_t getItemExtraQulity(const EquipmentItemVO& piece, size_t index) const;
  bool getExtraIsFull(const EquipmentItemVO& piece, size_t index) const;

  /// The bag's gems of a type, best first.
  engine::Vector<BaseItemVO> sortGem(int gemType) const;
  engine::Vector<BaseItemVO> getGemList(int gemType) const { return sortGem(gemType); }
  BaseItemVO* getTopGem(int gemType) const { return getAutoTopGem(gemType, {}); }
  /// The best gem that `chosen` has not used up.
  BaseItemVO* getAutoTopGem(int gemType, const GemChoice& chosen) const;
  /// The best gem for each hole that can take one.
  GemChoice autoInsetGem(const EquipmentItemVO& piece) const;
  /// What a hole shows: a locked hole that can be opened shows as empty.
  uint32_t getGemId(const EquipmentItemVO& piece, uint32_t hole) const;
  int getGemType(const EquipmentItemVO& piece, uint32_t hole) const;

  /// Everything that the hero could wear in a slot, whoever wears it now, best first.
  engine::Vector<DressItemVO> getEquipments(uint32_t heroId, uint32_t dressPlace) const;
  static bool sortEquipment(const DressItemVO& a, const DressItemVO& b, uint32_t heroId);
  DressItemVO* getTopEquipment(uint32_t heroId, uint32_t dressPlace) const;
};

inline EquipInfo& equipRules() { return *DataMgr::getInstance()->getEquipInfo(); }

}  // namespace velmora
