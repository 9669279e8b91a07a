#pragma once

#include <cstdint>
#include <span>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/item/BaseItemVO.h"
#include "engine/base/Containers.h"

namespace msg::item {
class MessageTrumpAwakeResponse;
class MessageTrumpAwakeReturnResponse;
class MessageTrumpUpLevelResponse;
}  // namespace msg::item

namespace velmora {

/// Applies the treasure replies to the bag, and finds the materials for the treasure screens.
class TreasureInfo : public FeatureModel<TreasureInfo> {
 public:
  struct ResultData {
    uint32_t oldLevel = 0;
    uint32_t newLevel = 0;
    uint32_t coin = 0;
  };
  /// The entity ids that a screen has picked already; a stack picked three times is listed three times.
  using Picked = std::span<const uint64_t>;

  void processTrumpUpLevelMsg(const msg::item::MessageTrumpUpLevelResponse& reply);
  /// An awakening.
  void processTrumpCompoundGemMsg(const msg::item::MessageTrumpAwakeResponse& reply);
  void sync(const msg::item::MessageTrumpAwakeReturnResponse& reply);

  engine::Vector<BaseItemVO> selectTreasureUpgradeMaterials(Picked picked) const;
  /// Leaves out what the player would miss: purple and better, and whatever has been levelled.
  engine::Vector<BaseItemVO> selectTreasureUpgradeMaterialsForAutoFill(Picked picked) const;
  engine::Vector<BaseItemVO> selectTreasureCombineMaterials(uint32_t quality, Picked picked) const;
  static bool UpgradeMaterialSort(const BaseItemVO& a, const BaseItemVO& b);
  /// What an item is worth as upgrade material.
  static int getItemPoint(const BaseItemVO& item);
  /// Whether the treasure can be upgraded right now.
  bool isUpgrade(uint64_t entityId) const;

  /// The last upgrade.
  const ResultData& getResUpgradeData() const { return resUpgradeData_; }
  const ResultData& getResCombineData() const { return resCombineData_; }

 private:
  ResultData resUpgradeData_;
  ResultData resCombineData_;
};

inline TreasureInfo& treasures() { return *DataMgr::getInstance()->getTreasureInfo(); }

}  // namespace velmora
