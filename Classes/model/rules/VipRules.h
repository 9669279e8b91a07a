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

}  // namespace velmora::rules
