/*
 * Takes a gem's merging recipe from its configuration row, waits for the gem compound reply and
 * sends the matching request.
 */
#include "Classes/view/equip/compound/GemCompound.h"

#include "Classes/base/Lang.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/view/common/screen/Funds.h"

namespace velmora {

bool GemCompound::init(uint64_t entityId, uint32_t gemId) {
  const auto* row = cfgRow<ItemGemCfg>(static_cast<int>(gemId));
  // A gem of the last level has upgrade id 0 and so no result; the popup is then not created.
  if (!row || row->getUpgradeid() == 0) return false;
  return initCompound(
      entityId,
      {.source = row->getId(), .result = row->getUpgradeid(), .count = row->getNum(), .price = row->getGamecoin()},
      eMessageItem_CompoundGem_C);
}

void GemCompound::showCoinShortage() const { showCoinsShort(); }

void GemCompound::send(uint64_t entityId, rules::CompoundOperate operate) const {
  requests::compoundGem(entityId, static_cast<uint32_t>(operate), 0);
}

}  // namespace velmora
