/*
 * Uses and sells the player's items. Both paths find the held item and then its config row, refuse
 * on the row's operate flags among other conditions, and leave the taking and giving to
 * spendAndGrant. Using an item either feeds a hero or opens packs, while a sale prices all its
 * units first and settles them as one deal.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/ItemActions.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/hero/HeroRoutes.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

// Takes the requested count of the item and grants as many of its pack, so 3 items open 3 packs.
// The count held is not compared here; a shortage is answered with the deal's own code.
void openItems(Call& call, const item::MessageUsePropRequest& request, const ItemCfg& row) {
  require(row.getPack_id() != 0, item::eErrorcodeItem_UsePropNotForUse);
  spendAndGrant(call,
                {.consume = {{request.entityid(), request.count()}},
                 .shortage = item::eErrorcodeItem_UsePropInvalidEntityID,
                 .grant = {{CommonResourceType::Pack, static_cast<uint32_t>(row.getPack_id()), request.count()}}});
}

void useItem(Call& call, const item::MessageUsePropRequest& request) {
  const Item& held = need(call.player().findItem(request.entityid()), item::eErrorcodeItem_UsePropInvalidEntityID);
  const ItemCfg& row = need(cfgRow<ItemCfg>(held.base().baseid()), item::eErrorcodeItem_UsePropInvalidEntityID);
  require(request.count() > 0 && (row.getOperate() & kItemUse), item::eErrorcodeItem_UsePropNotForUse);
  require(std::cmp_greater_equal(call.player().level(), row.getUserlv()), item::eErrorcodeItem_UsePropLevelNotEnough);
  row.getSpec1() == kUsedOnHero ? feedHero(call, request) : openItems(call, request, row);

  item::MessageUsePropResponse reply;
  reply.set_result(0);
  call.send(reply);
}

uint64_t salePrice(Player& player, const item::MessageSellRequest::ItemUnit& unit) {
  const Item& held = need(player.findItem(unit.entityid()), item::eErrorcodeItem_SellInvalidEntityID);
  const ItemCfg& row = need(cfgRow<ItemCfg>(held.base().baseid()), item::eErrorcodeItem_SellInvalidEntityID);
  require(held.base().place() == kPlaceBag, item::eErrorcodeItem_SellItemNotInBag);
  require(row.getOperate() & kItemSell, item::eErrorcodeItem_SellNotForSale);
  require(unit.count() > 0, item::eErrorcodeItem_SellInvalidCount);
  // An item without an equip part reads the trump part, which protobuf supplies as a default
  // message when it is not set.
  const uint32_t level = held.has_equip() ? held.equip().level() : held.trump().level();
  // The count is widened first so that the product is not cut to 32 bits.
  return uint64_t{unit.count()} * rules::sellPrice(row.getId(), level);
}

void sellItems(Call& call, const item::MessageSellRequest& request) {
  Deal sale{.shortage = item::eErrorcodeItem_SellInvalidCount};
  uint64_t total = 0;
  for (const auto& unit : request.items()) {
    // Nothing is taken while prices are added up, so one refused unit stops the whole sale.
    total += salePrice(call.player(), unit);
    sale.consume.push_back({unit.entityid(), unit.count()});
  }
  // An empty list is refused, and so is a total above 4294967295. Units of 3 at 50 and 1 at 200
  // pass with 350.
  require(!sale.consume.empty() && std::in_range<uint32_t>(total), item::eErrorcodeItem_SellInvalidCount);
  sale.grant = {amountOf(Property::GameCoin, total)};
  spendAndGrant(call, sale);

  item::MessageSellResponse reply;
  reply.set_price(total);
  call.send(reply);
}

}  // namespace

void addBagRoutes(Routes& routes) {
  routes.add(eMessageItem_UseProp_C, useItem);
  routes.add(eMessageItem_Sell_C, sellItems);
}

VELMORA_SERVER_ROUTES(addBagRoutes);

}  // namespace server
