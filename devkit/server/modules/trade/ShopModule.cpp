/*
 * Gathers the routes of the shop module's themes into one function for its caller.
 */
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/trade/TradeRoutes.h"

namespace server {

void addShopRoutes(Routes& routes) {
  addBagRoutes(routes);
  addStoreRoutes(routes);
  addArenaStoreRoutes(routes);
  addGachaRoutes(routes);
  addVipRoutes(routes);
}

}  // namespace server
