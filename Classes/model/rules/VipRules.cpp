/*
 * Reads privileges from the VIP table through a column the caller picks; a missing row becomes 0,
 * which neither switch grants.
 */
#include "Classes/model/rules/VipRules.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"

namespace velmora::rules {
namespace {

// The two switches differ for values other than 0 and 1: 2 grants under NotZero but not under
// AtOne.
bool grants(int value, VipSwitch on) { return on == VipSwitch::AtOne ? value == 1 : value != 0; }

}  // namespace

int vipValue(uint32_t vipLevel, VipColumn column) {
  const auto* row = cfgRow<VipCfg>(static_cast<int>(vipLevel));
  return row ? (row->*column)() : 0;
}

bool vipGrants(uint32_t vipLevel, VipColumn column, VipSwitch on) { return grants(vipValue(vipLevel, column), on); }

int firstVipLevelWith(VipColumn column, VipSwitch on) {
  const auto* first = cfgRowIf<VipCfg>([column, on](const VipCfg& row) { return grants((row.*column)(), on); });
  return first ? first->getLevel() : 0;
}

}  // namespace velmora::rules
