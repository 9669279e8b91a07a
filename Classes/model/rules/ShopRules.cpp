#include "Classes/model/rules/ShopRules.h"

#include <string>
#include <vector>

#include "Classes/base/util/TimeUtil.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Lists.h"

namespace velmora::rules {

int64_t nextShopRefresh(uint32_t shopId, int64_t now) {
  const auto* shop = cfgRow<StoreTotalCfg>(shopId);
  if (!shop || shop->getTime().empty()) return 0;

  for (const std::string& clock : shop->getTime()) {
    const int64_t refresh = TimeUtil::getTimeByHMS(clock, now);
    if (refresh > now) return refresh;
  }
  return TimeUtil::getTimeByHMS(shop->getTime().front(), now) + kSecondsPerDay;
}

int shopRefreshPrice(uint32_t shopId, uint32_t refreshed) {
  const auto* shop = cfgRow<StoreTotalCfg>(shopId);
  if (!shop) return 0;
  std::vector<int> ladder;
  for (const std::string& price : shop->getPrice()) ladder.push_back(CfgUtil::readInt(price));
  return priceAt(ladder, refreshed);
}

PurchaseLimit purchaseLimitOf(const StoreArenastoreCfg& article) {
  const auto& limit = article.getPurchase_times();
  if (limit.size() < 2) return {};
  return {static_cast<PurchaseLimit::Kind>(limit[0]), static_cast<uint32_t>(limit[1])};
}

}  // namespace velmora::rules
