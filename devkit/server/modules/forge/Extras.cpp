/*
 * Gives a piece of equipment its random extra lines and draws them again later for a price.
 * Activation wants a piece without lines and adds kExtraCount of them, while a reroll wants
 * exactly that many and replaces the ones not locked. Both draw into a local vector, then charge,
 * and write to the piece last, so a draw that finds no usable configuration is refused before
 * anything is paid.
 */
#include <algorithm>
#include <set>

#include "Classes/base/ViewFunc.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/Lists.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

/// Draws an attribute that the piece's place may have, then one of the bands that its quality reaches, then a value
/// within that band.
item::Extra drawExtra(Call& call, const Item& piece) {
  // The row is keyed by the place where the piece is worn. A missing row becomes an empty list, so
  // it ends in the same error as a row that lists nothing.
  const auto* choices = cfgRow<ItemExtraCfg>(static_cast<int>(rules::dressPlaceOf(piece.base().baseid())));
  const std::vector<int> ids = choices ? CfgUtil::readIntList(choices->getContent()) : std::vector<int>{};
  require(!ids.empty(), genericError(eMessageItem_ActivateExtra_C));
  const int id = ids[call.world.random(0, static_cast<int>(ids.size()) - 1)];
  const auto bands = rules::extraBands(id, piece.base().quality());
  require(!bands.empty(), genericError(eMessageItem_ActivateExtra_C));
  // With three bands this asks for an index from 0 to 2. The check above matters because an empty
  // list would make the upper bound -1.
  const auto& band = bands[call.world.random(0, static_cast<int>(bands.size()) - 1)];
  item::Extra extra;
  extra.set_id(id);
  extra.set_value(call.world.random(rules::elementOr(band, 0), rules::elementOr(band, 1)));
  return extra;
}

// Answers with one error code whether the id is unknown or the item has no equip part, so callers
// can go straight on to equip().
Item& pieceFor(Player& player, uint64_t entityId, uint32_t missing) {
  Item& piece = need(player.findItem(entityId), missing);
  require(piece.has_equip(), missing);
  return piece;
}

void activate(Call& call, const item::MessageActivateExtraRequest& request) {
  Player& player = call.player();
  Item& held = pieceFor(player, request.entityid(), item::eErrorcodeItem_ActivateInvalidEntityID);
  require(player.hasFeature(static_cast<uint32_t>(ViewFunc::EquipExtra)), item::eErrorcodeItem_ActivateLVNotEnough);
  require(held.base().quality() >= rules::kFirstExtraQuality, item::eErrorcodeItem_ActivateQualityNotEnough);
  require(held.equip().extras().empty(), item::eErrorcodeItem_ActivateHasActivate);
  std::vector<item::Extra> drawn;
  // Each draw is independent of the others, so the same attribute can come up on more than one
  // line.
  for (size_t i = 0; i < rules::kExtraCount; ++i) drawn.push_back(drawExtra(call, held));

  // The last three arguments mark a first activation: no reroll, no tickets and no locks. Compare
  // the call in reroll.
  const rules::ExtraPrice price = rules::extraPrice(held.base().quality(), false, 0, 0);
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, price.gameCoin)},
                       .shortage = item::eErrorcodeItem_ActivateCoinNotEnough});

  Item& piece = *player.findItem(request.entityid());
  for (const item::Extra& extra : drawn) *piece.mutable_equip()->add_extras() = extra;
  item::MessageActivateExtraResponse reply;
  reply.set_entityid(request.entityid());
  *reply.mutable_extras() = piece.equip().extras();
  call.send(reply);
}

/// Draws the lines again, but those that the request locks. A ticket pays in place of the coins while there is one.
void reroll(Call& call, const item::MessageExtrasRequest& request) {
  Player& player = call.player();
  Item& held = pieceFor(player, request.entityid(), item::eErrorcodeItem_ExtraInvalidEntityID);
  require(held.equip().extras_size() == static_cast<int>(rules::kExtraCount), item::eErrorcodeItem_ExtraNotActivate);
  std::set<uint32_t> locked;
  for (const auto& unit : request.extra()) {
    // Positions count from 1. The insert reports false for a repeat, so a request that locks
    // position 2 twice is refused instead of passing as one lock.
    require(unit.pos() >= 1 && unit.pos() <= rules::kExtraCount && locked.insert(unit.pos()).second,
            item::eErrorcodeItem_ExtraInvalidPos);
  }
  require(locked.size() <= rules::kMaxExtraLocks, item::eErrorcodeItem_ExtraInvalidPos);
  // Starts as a copy of the present lines, so a locked line survives simply by not being
  // overwritten. With position 2 locked, drawn[1] stays and all other entries are drawn anew.
  std::vector<item::Extra> drawn(held.equip().extras().begin(), held.equip().extras().end());
  for (uint32_t pos = 1; pos <= rules::kExtraCount; ++pos) {
    if (!locked.contains(pos)) drawn[pos - 1] = drawExtra(call, held);
  }

  const rules::ExtraPrice price =
      rules::extraPrice(held.base().quality(), true, player.get(Property::ExtraTicket), locked.size());
  // The deal carries a single shortage code, so it is picked beforehand: the money error if the
  // price exceeds the money held, otherwise the coin error.
  const uint32_t shortage = price.money > player.get(Property::Money) ? item::eErrorcodeItem_ExtraMoneyNotEnough
                                                                      : item::eErrorcodeItem_ExtraCoinNotEnough;
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, price.gameCoin), amountOf(Property::Money, price.money),
                                 amountOf(Property::ExtraTicket, price.tickets)},
                       .shortage = shortage});

  Item& piece = *player.findItem(request.entityid());
  // Overwrites the lines in place, which needs as many lines in the piece as in drawn. The
  // extras_size check at the top ensures that, and position and attribute order stay as the client
  // knows them.
  for (size_t i = 0; i < drawn.size(); ++i) *piece.mutable_equip()->mutable_extras(static_cast<int>(i)) = drawn[i];
  item::MessageExtrasResponse reply;
  reply.set_entityid(request.entityid());
  *reply.mutable_extras() = piece.equip().extras();
  call.send(reply);
}

}  // namespace

void addExtraRoutes(Routes& routes) {
  routes.add(eMessageItem_ActivateExtra_C, activate);
  routes.add(eMessageItem_Extras_C, reroll);
}

VELMORA_SERVER_ROUTES(addExtraRoutes);

}  // namespace server
