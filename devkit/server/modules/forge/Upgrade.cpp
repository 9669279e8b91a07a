/*
 * Raises the quality of one equipment piece on request. The piece, its upgrade row, the row of the
 * item it becomes and the material held are checked before anything is paid. Material and coins
 * then go in one deal, the saved item is rewritten in place, and the reply reports the result.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

/// The piece takes the row of its series one quality higher, for the material and coins of its quality's row.
void upgrade(Call& call, const item::MessageUpgradeRequest& request) {
  Player& player = call.player();
  Item& piece = need(player.findItem(request.entityid()), item::eErrorcodeItem_UpgradeInvalidEntityID);
  require(piece.has_equip(), item::eErrorcodeItem_UpgradeNotEquip);
  const uint32_t quality = piece.base().quality();
  require(quality < rules::kTopEquipQuality, item::eErrorcodeItem_UpgradeMaxQuality);
  const ItemUpgradeCfg& row =
      need(rules::upgradeRow(piece.base().baseid(), quality), item::eErrorcodeItem_UpgradeConfigError);
  const uint32_t target = rules::upgradeTarget(piece.base().baseid());
  // The target's row is fetched before the payment, so that a gap in the tables costs the player
  // nothing.
  const auto& next = need(cfgRow<ItemEquipmentCfg>(target), item::eErrorcodeItem_UpgradeConfigError);
  require(row.getNum() > 0 && row.getGamecoin() >= 0, item::eErrorcodeItem_UpgradeConfigError);

  const Item* material = player.findInBag(row.getMaterial());
  uint32_t held = 0;
  // The material may lie in several bag stacks, so they are added up: stacks of 3 and 4 meet a row
  // that asks for 7. Checking this here gives missing material its own error and leaves the deal's
  // shortage code to mean coins.
  for (const Item& stack : player.data.items()) {
    if (stack.base().baseid() == static_cast<uint32_t>(row.getMaterial()) && stack.base().place() == kPlaceBag) {
      held += stack.base().count();
    }
  }
  require(material && std::cmp_greater_equal(held, row.getNum()), item::eErrorcodeItem_UpgradeMatNotEnough);
  spendAndGrant(call,
                {.spend = {itemOf(row.getMaterial(), row.getNum()), amountOf(Property::GameCoin, row.getGamecoin())},
                 .shortage = item::eErrorcodeItem_UpgradeCoinNotEnough});

  // Only the base id and the quality change; the entity id, the level and the wearer stay as they
  // were.
  piece.mutable_base()->set_baseid(target);
  piece.mutable_base()->set_quality(next.getQuality());
  item::MessageUpgradeResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_baseid(target);
  reply.set_quality(next.getQuality());
  reply.set_level(piece.equip().level());
  call.send(reply);
}

}  // namespace

void addUpgradeRoutes(Routes& routes) { routes.add(eMessageItem_Upgrade_C, upgrade); }

VELMORA_SERVER_ROUTES(addUpgradeRoutes);

}  // namespace server
