#pragma once

#include <cstdint>
#include <vector>

#include "Classes/model/vo/AttributeVO.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/model/vo/item/ItemExtraVO.h"
#include "engine/base/Containers.h"

namespace velmora {

/// A piece of equipment, with its extra attributes and gem holes.
class EquipmentItemVO : public DressItemVO {
 public:
  AttributeVO getTotalAttribute() const override;
  /// Rebuilds the blocks of the extras and the gems; the power is left to calPower().
  void updateAttribute();

  const engine::Vector<ItemExtraVO>& getRefines() const { return refines_; }
  engine::Vector<ItemExtraVO>& getRefines() { return refines_; }
  /// Per hole: a gem's config id, kGemHoleEmpty or kGemHoleLocked.
  const std::vector<uint32_t>& getGems() const { return gems_; }
  std::vector<uint32_t>& getGems() { return gems_; }
  const AttributeVO& getAttributeExtra() const { return attributeExtra_; }
  void setAttributeExtra(const AttributeVO& extra) { attributeExtra_ = extra; }
  const AttributeVO& getAttributeGem() const { return attributeGem_; }
  void setAttributeGem(const AttributeVO& attributeGem) { attributeGem_ = attributeGem; }

 private:
  engine::Vector<ItemExtraVO> refines_;
  std::vector<uint32_t> gems_;
  AttributeVO attributeExtra_;
  AttributeVO attributeGem_;
};

}  // namespace velmora
