/*
 * Derives an item's table row and its worth as material from the config id alone, ignoring the
 * count.
 */
#include "Classes/model/vo/item/BaseItemVO.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/ForgeRules.h"

namespace velmora {

const ItemCfg* BaseItemVO::getCfg() const { return cfgRow<ItemCfg>(cid_); }

uint16_t BaseItemVO::getPoint() const { return rules::materialPoints(cid_); }

}  // namespace velmora
