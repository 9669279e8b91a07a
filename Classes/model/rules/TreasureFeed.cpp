#include <algorithm>
#include <cmath>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {
namespace {

constexpr float kFull = 100.f;

/// The last row of the table of treasure levels; null for an empty table.
const ItemImproveCfg* lastImproveRow() {
  const auto& rows = cfgRows<ItemImproveCfg>();
  return rows.empty() ? nullptr : rows.back();
}

float share(double part, double whole) {
  return whole > 0 ? static_cast<float>(std::clamp(part * kFull / whole, 0.0, static_cast<double>(kFull))) : 0.f;
}

}  // namespace

uint32_t feedPrice(FeedPoints points) {
  const double perBase = optionFloat("gamecoinPerBasePoint");
  const double perAdded = optionFloat("gamecoinPerAddPoint");
  return static_cast<uint32_t>(std::trunc(std::trunc(points.base * perBase) + points.added * perAdded));
}

uint32_t treasureLevelCap(uint32_t quality) {
  return static_cast<uint32_t>(std::max(optionInt("improveLevelLimit"), 0)) * quality;
}

uint32_t treasureLevelStart(uint32_t level) {
  if (level == 0) return 0;
  const auto* row = cfgRow<ItemImproveCfg>(level);
  if (!row) row = lastImproveRow();
  return row ? static_cast<uint32_t>(std::max(row->getUplevelpoint(), 0)) : 0;
}

TreasureProgress treasureProgressAt(uint32_t points, uint32_t levelCap) {
  const ItemImproveCfg* above = cfgRowIf<ItemImproveCfg>(
      [points](const ItemImproveCfg& row) { return std::cmp_greater(row.getUplevelpoint(), points); });
  if (!above) {
    // Past the whole table: the last level that there is, as far as the treasure may go.
    const ItemImproveCfg* last = lastImproveRow();
    const uint32_t level = last ? static_cast<uint32_t>(std::max(last->getLevel(), 0)) : 0;
    return {std::min(level, levelCap), kFull};
  }
  const int reached = above->getLevel() - 1;
  if (reached < 1) return {0, share(points, treasureLevelStart(1))};
  const uint32_t level = std::min(static_cast<uint32_t>(reached), levelCap);
  const double start = treasureLevelStart(level);
  if (level < static_cast<uint32_t>(reached)) return {level, kFull};
  return {level, share(points - start, above->getUplevelpoint() - start)};
}

float treasureLevelPercent(uint32_t level, uint32_t points, uint32_t levelCap) {
  if (level > 0 && level < levelCap) {
    const double start = treasureLevelStart(level);
    return share(points - start, static_cast<double>(treasureLevelStart(level + 1)) - start);
  }
  if (level > 0 && level == levelCap) return kFull;
  return share(points, treasureLevelStart(1));
}

}  // namespace velmora::rules
