/*
 * Adds up an item's own, extra and gem attributes. The last two are cached, so updateAttribute()
 * has to run after the extras or gems change.
 */
#include "Classes/model/vo/item/EquipmentItemVO.h"

#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"

namespace velmora {

AttributeVO EquipmentItemVO::getTotalAttribute() const {
  AttributeVO total = getAttribute();
  total += attributeExtra_;
  return total += attributeGem_;
}

void EquipmentItemVO::updateAttribute() {
  attributeExtra_.clearValue();
  // An extra with id kExtraIdBase + 3 is entered under attribute 3.
  for (const ItemExtraVO* extra : refines_)
    attributeExtra_.addData(extra->getID() - kExtraIdBase, static_cast<int>(extra->getValue()));
  attributeGem_ = rules::gemAttributes(gems_);
}

}  // namespace velmora
