#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"

namespace velmora::rules {

/// A whole-number column of the VIP table, as `&VipCfg::getMopup`.
using VipColumn = int (VipCfg::*)() const;

/// How a switch column of the VIP table grants its privilege: most of them at 1 exactly ("mopup", "mopup10",
/// "cleararenacd", "buyskillpoint"), a few at any value but 0 ("faststrengthen", "clearrobcd").
enum class VipSwitch : uint8_t { AtOne, NotZero };

/// What a VIP level has in a column; 0 without a row.
int vipValue(uint32_t vipLevel, VipColumn column);
/// Whether a VIP level has the privilege that a switch column grants; none without a row.
bool vipGrants(uint32_t vipLevel, VipColumn column, VipSwitch on = VipSwitch::AtOne);
/// The level of the first VIP row, in the table's order, that grants the privilege; 0 when none does.
int firstVipLevelWith(VipColumn column, VipSwitch on = VipSwitch::AtOne);

/// The bit that stands for a level in the set of claimed gifts; 0 for a level that the set cannot hold.
constexpr uint32_t vipGiftBit(uint32_t vipLevel) { return vipLevel < 32 ? 1U << vipLevel : 0; }

}  // namespace velmora::rules
