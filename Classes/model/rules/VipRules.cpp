#include "Classes/model/rules/VipRules.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"

namespace velmora::rules {

int vipValue(uint32_t vipLevel, VipColumn column) {
  const auto* row = cfgRow<VipCfg>(static_cast<int>(vipLevel));
  return row ? (row->*column)() : 0;
}

int firstVipLevelWith(VipColumn column) {
  const auto* first = cfgRowIf<VipCfg>([column](const VipCfg& row) { return (row.*column)() != 0; });
  return first ? first->getLevel() : 0;
}

}  // namespace velmora::rules
