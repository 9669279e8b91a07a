/*
 * Adds a cached awakening block to a treasure's own attributes; setAwakeLevel() leaves that block
 * alone, so updateAttribute() has to follow it.
 */
#include "Classes/model/vo/item/TreasureItemVO.h"

#include "Classes/model/rules/ForgeRules.h"

namespace velmora {

AttributeVO TreasureItemVO::getTotalAttribute() const {
  AttributeVO total = getAttribute();
  return total += attributeWake_;
}

void TreasureItemVO::updateAttribute() { attributeWake_ = rules::awakeAttributes(getCid(), awakeLevel_); }

uint16_t TreasureItemVO::getAddPoint() const { return rules::treasureLevelPoints(getLevel()); }

}  // namespace velmora
