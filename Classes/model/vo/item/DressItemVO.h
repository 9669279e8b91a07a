#pragma once

#include <cstdint>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "Classes/model/vo/item/BaseItemVO.h"

namespace velmora {

/// An item that a hero can wear.
class DressItemVO : public BaseItemVO {
 public:
  /// Everything that the item adds to its wearer.
  virtual AttributeVO getTotalAttribute() const { return attribute_; }
  /// Computes, stores and returns the item's battle power.
  uint32_t calPower();

  /// Refills the item's own block from its table row at a level.
  void setAttribute(uint32_t cid, ItemTypeEnum type, uint32_t level) { attribute_.updateData(cid, type, level); }
  const AttributeVO& getAttribute() const { return attribute_; }
  uint32_t getLevel() const { return level_; }
  void setLevel(uint32_t level) { level_ = level; }
  /// The wearer; 0 for nobody.
  uint32_t getHeroID() const { return heroId_; }
  void setHeroID(uint32_t heroId) { heroId_ = heroId; }
  uint32_t getPower() const { return power_; }
  void setPower(uint32_t power) { power_ = power; }
  /// The hero's slot that the item fits.
  uint32_t getDressPlace() const { return dressPlace_; }
  void setDressPlace(uint32_t dressPlace) { dressPlace_ = dressPlace; }

 private:
  AttributeVO attribute_;
  uint32_t level_ = 0;
  uint32_t heroId_ = 0;
  uint32_t power_ = 0;
  uint32_t dressPlace_ = 0;
};

}  // namespace velmora
