/*
 * Lists the shops whose level and VIP level the player has reached, each with the player's
 * creation time as its opening time.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "devkit/server/modules/Modules.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;

// Both bounds are inclusive: a shop with start level 10 shows at level 10, provided the VIP level
// is reached too.
bool isOpen(const StoreTotalCfg& shop, const Player& player) {
  return std::cmp_greater_equal(player.level(), shop.getStart_level()) &&
         std::cmp_greater_equal(player.vipLevel(), shop.getVip_level());
}

void listShops(Call& call) {
  msg::item::MessageAllShopList reply;
  for (const StoreTotalCfg* shop : cfgRows<StoreTotalCfg>()) {
    if (!isOpen(*shop, call.player())) continue;
    msg::item::ShopInfo& entry = *reply.add_shoplist();
    entry.set_id(shop->getId());
    entry.set_opentime(call.player().data.created());
  }
  call.send(reply);
}

}  // namespace

void addShopRoutes(Routes& routes) { routes.add(eMessageItem_GetShopList_C, listShops); }

}  // namespace server
