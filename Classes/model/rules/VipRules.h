#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"

namespace velmora::rules {

/// A whole-number column of the VIP table, as `&VipCfg::getMopup`.
using VipColumn = int (VipCfg::*)() const;

/// What a VIP level has in a column; 0 without a row.
int vipValue(uint32_t vipLevel, VipColumn column);
/// The first VIP level whose column is switched on; 0 when none is.
int firstVipLevelWith(VipColumn column);

/// The bit that stands for a level in the set of claimed gifts; 0 for a level that the set cannot hold.
constexpr uint32_t vipGiftBit(uint32_t vipLevel) { return vipLevel < 32 ? 1U << vipLevel : 0; }

}  // namespace velmora::rules
