#pragma once

#include <cstdint>

#include "Classes/config/TableList.h"

namespace velmora::rules {

/// The first server time after `now` at which a shop restocks by itself; 0 when it never does.
int64_t nextShopRefresh(uint32_t shopId, int64_t now);
/// The money, or whatever the shop's "coin" column names, for the next paid refresh.
int shopRefreshPrice(uint32_t shopId, uint32_t refreshed);

/// How often an article of the arena shop may be bought.
struct PurchaseLimit {
  enum class Kind { None = 0, Daily, Total };

  Kind kind = Kind::None;
  uint32_t count = 0;

  bool isUsedUp(uint32_t bought) const { return kind != Kind::None && bought >= count; }
  /// The article leaves the shop for good.
  bool isSoldOut(uint32_t bought) const { return kind == Kind::Total && bought >= count; }
};

PurchaseLimit purchaseLimitOf(const StoreArenastoreCfg& article);

}  // namespace velmora::rules
