#pragma once

#include <cstdint>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/item/DressItemVO.h"

namespace velmora {

/// A treasure, which is upgraded with points and awakened.
class TreasureItemVO : public DressItemVO {
 public:
  AttributeVO getTotalAttribute() const override;
  /// Rebuilds the awakening block; the power is left to calPower().
  void updateAttribute();
  /// What its level adds to the points that the treasure is worth as material.
  uint16_t getAddPoint() const;
  uint32_t getTreasureQuality() const { return getQuality(); }

  /// Upgrade points collected.
  uint32_t getRefinePoint() const { return refinePoint_; }
  void setRefinePoint(uint32_t refinePoint) { refinePoint_ = refinePoint; }
  uint32_t getAwakeLevel() const { return awakeLevel_; }
  void setAwakeLevel(uint32_t awakeLevel) { awakeLevel_ = awakeLevel; }
  const AttributeVO& getAttributeWake() const { return attributeWake_; }
  void setAttributeWake(const AttributeVO& wake) { attributeWake_ = wake; }

 private:
  uint32_t refinePoint_ = 0;
  uint32_t awakeLevel_ = 0;
  AttributeVO attributeWake_;
};

}  // namespace velmora
