/*
 * Puts gems into the holes of equipment, takes them out, and merges several gems into a better
 * one, either inside a hole or in the bag. Every access to a hole goes through holeOf, which also
 * unlocks it when its conditions are met. The handlers check the hole and the configuration first,
 * then settle coins and gems in one deal, and write the hole only afterwards, on a piece looked up
 * again by its id. A merge request is routed by the item it names: equipment leads to the hole, a
 * bag stack to the bag.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

/// A hole of this type takes a gem of any type.
constexpr int kAnyGemType = 99;

// A hole stores either the empty marker, the locked marker or the base id of its gem, so whatever
// is not a marker counts as a gem.
bool holdsGem(uint32_t hole) { return hole != kGemHoleEmpty && hole != kGemHoleLocked; }

/// How many of an item the bag holds, over its stacks.
uint32_t heldInBag(const Player& player, uint32_t itemId) {
  uint32_t count = 0;
  for (const Item& item : player.data.items()) {
    if (item.base().baseid() == itemId && item.base().place() == kPlaceBag) count += item.base().count();
  }
  return count;
}

/// The hole of a piece; a locked one counts as empty once the piece's level and the player's VIP level open it.
uint32_t& holeOf(Player& player, Item& piece, uint32_t slot, uint32_t invalid) {
  // The slot comes from the request and is unsigned, while the size is signed. cmp_less compares
  // them by value, so a huge slot is refused before the cast to int below.
  require(piece.has_equip() && std::cmp_less(slot, piece.equip().gems_size()), invalid);
  uint32_t& hole = (*piece.mutable_equip()->mutable_gems())[static_cast<int>(slot)];
  // The opening is written into the piece, not merely reported, so a call can change the piece
  // even where the caller only reads the result.
  if (hole == kGemHoleLocked && rules::canOpenGemHole(slot, piece.equip().level(), player.vipLevel())) {
    hole = kGemHoleEmpty;
  }
  return hole;
}

void mount(Call& call, const item::MessageMountGemRequest& request) {
  Player& player = call.player();
  const Item& held = need(player.findItem(request.entityid()), item::eErrorcodeItem_MountInvalidEntityID);
  require(held.has_equip(), item::eErrorcodeItem_MountInvalidEntityID);
  require(request.slot() < kGemHoleCount, item::eErrorcodeItem_MountSlotInvalid);
  const ItemGemCfg& gem = need(cfgRow<ItemGemCfg>(request.baseid()), item::eErrorcodeItem_MountConfigError);
  const int type = rules::gemHoleType(held.base().baseid(), request.slot());
  // A hole of type 3 takes only gems whose slot type is 3, while one of type 99 takes them all.
  require(type == kAnyGemType || type == gem.getSlottype(), item::eErrorcodeItem_MountSlotNotMatch);
  {
    Item& piece = *player.findItem(request.entityid());
    // Tested before the deal, so an occupied or still locked hole is refused while the gem is
    // unspent. The block keeps this reference from being used after the deal.
    require(holeOf(player, piece, request.slot(), item::eErrorcodeItem_MountSlotInvalid) == kGemHoleEmpty,
            item::eErrorcodeItem_MountSlotInvalid);
  }
  spendAndGrant(call, {.spend = {itemOf(request.baseid())}, .shortage = item::eErrorcodeItem_MountGemNotEnough});

  Item& piece = *player.findItem(request.entityid());
  // holeOf returns a reference into the piece, so this assignment is what stores the gem.
  holeOf(player, piece, request.slot(), item::eErrorcodeItem_MountSlotInvalid) = request.baseid();
  item::MessageMountGemResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_slot(request.slot());
  reply.mutable_gems()->Add(gemHoles(piece).begin(), gemHoles(piece).end());
  call.send(reply);
}

/// The gem goes back into the bag, for the coins that its row asks.
void unmount(Call& call, const item::MessageUnmountGemRequest& request) {
  Player& player = call.player();
  Item& held = need(player.findItem(request.entityid()), item::eErrorcodeItem_UnmountInvalidEntityID);
  const uint32_t gem = holeOf(player, held, request.slot(), item::eErrorcodeItem_UnmountSlotInvalid);
  require(holdsGem(gem), item::eErrorcodeItem_UnmountSlotInvalid);
  const ItemGemCfg* row = cfgRow<ItemGemCfg>(gem);
  // A gem whose row is missing comes out for free rather than staying stuck in its hole.
  const auto price = static_cast<uint32_t>(row ? row->getRemovecoin() : 0);
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, price)},
                       .shortage = item::eErrorcodeItem_UnmountCoinNotEnough,
                       .grant = {itemOf(gem)}});

  Item& piece = *player.findItem(request.entityid());
  // The hole is emptied only after the deal has charged the coins and granted the gem.
  holeOf(player, piece, request.slot(), item::eErrorcodeItem_UnmountSlotInvalid) = kGemHoleEmpty;
  item::MessageUnmountGemResponse reply;
  reply.set_entityid(request.entityid());
  reply.mutable_gems()->Add(gemHoles(piece).begin(), gemHoles(piece).end());
  call.send(reply);
}

/// The terms of one merge into `target`: what it takes of which gem, and for how much.
struct Merge {
  uint32_t material = 0;
  uint32_t count = 0;
  uint32_t price = 0;
};

// The terms stand in the row of the material, not in that of the target. A target of 0, a material
// without a row and a material already at kTopGemLevel all end in the same error.
Merge mergeInto(uint32_t target) {
  const uint32_t material = rules::gemMaterialOf(target);
  const ItemGemCfg* row = cfgRow<ItemGemCfg>(material);
  require(target != 0 && row && row->getLevel() < rules::kTopGemLevel, item::eErrorcodeItem_CompoundMaxLevel);
  return {material, static_cast<uint32_t>(row->getNum()), static_cast<uint32_t>(row->getGamecoin())};
}

// Tests gems and coins apart so that each shortage gets its own error code; the deals that follow
// carry only one for both.
void requireFunds(const Player& player, uint32_t material, uint32_t count, uint64_t price) {
  require(heldInBag(player, material) >= count, item::eErrorcodeItem_CompoundGemNotEnough);
  require(player.get(Property::GameCoin) >= price, item::eErrorcodeItem_CompoundCoinNotEnough);
}

/// The gem in a hole merges where it is: it counts as one of the materials.
void mergeInset(Call& call, const item::MessageCompoundGemRequest& request, Item& held) {
  Player& player = call.player();
  const uint32_t gem = holeOf(player, held, request.slot(), item::eErrorcodeItem_CompoundSlotInvalid);
  require(holdsGem(gem), item::eErrorcodeItem_CompoundSlotInvalid);
  const ItemGemCfg& row = need(cfgRow<ItemGemCfg>(gem), item::eErrorcodeItem_CompoundSlotInvalid);
  const auto target = static_cast<uint32_t>(row.getUpgradeid());
  const Merge merge = mergeInto(target);
  // When a merge takes 3 gems, the one in the hole stands for the first and 2 come from the bag.
  // The test keeps a count of 0 from wrapping round to a huge unsigned number.
  const uint32_t fromBag = merge.count > 0 ? merge.count - 1 : 0;
  requireFunds(player, merge.material, fromBag, merge.price);
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, merge.price), itemOf(merge.material, fromBag)},
                       .shortage = item::eErrorcodeItem_CompoundGemNotEnough});

  Item& piece = *player.findItem(request.entityid());
  // The result replaces the gem in its hole, which is why the deal above grants nothing.
  holeOf(player, piece, request.slot(), item::eErrorcodeItem_CompoundSlotInvalid) = target;
  item::MessageCompoundGemResponse reply;
  reply.set_baseid(target);
  reply.set_entityid(request.entityid());
  reply.mutable_gems()->Add(gemHoles(piece).begin(), gemHoles(piece).end());
  call.send(reply);
}

/// Gems of the bag merge once, or as often as the bag and the coins allow.
void mergeInBag(Call& call, const item::MessageCompoundGemRequest& request, const Item& gem) {
  Player& player = call.player();
  const ItemGemCfg& row = need(cfgRow<ItemGemCfg>(gem.base().baseid()), item::eErrorcodeItem_CompoundInvalidEntityID);
  const auto target = static_cast<uint32_t>(row.getUpgradeid());
  const Merge merge = mergeInto(target);
  // The material found through the target must be the very gem that was named, or other gems would
  // be spent. A count above 0 also guards the division below.
  require(merge.material == gem.base().baseid() && merge.count > 0, item::eErrorcodeItem_CompoundInnerError);
  requireFunds(player, merge.material, merge.count, merge.price);
  uint32_t times = 1;
  if (static_cast<rules::CompoundOperate>(request.operate()) == rules::CompoundOperate::All) {
    // Ten gems at 3 a merge allow 3 merges; 250 coins at 100 each then cut that to 2. requireFunds
    // has already shown that one merge is affordable, so the result is at least 1.
    times = heldInBag(player, merge.material) / merge.count;
    if (merge.price > 0) times = std::min<uint32_t>(times, player.get(Property::GameCoin) / merge.price);
  }
  // The products cannot overflow, as times is bounded by the gems and coins held.
  spendAndGrant(
      call, {.spend = {amountOf(Property::GameCoin, merge.price * times), itemOf(merge.material, merge.count * times)},
             .shortage = item::eErrorcodeItem_CompoundGemNotEnough,
             .grant = {itemOf(target, times)}});

  item::MessageCompoundGemResponse reply;
  reply.set_baseid(target);
  reply.set_entityid(request.entityid());
  call.send(reply);
}

void compound(Call& call, const item::MessageCompoundGemRequest& request) {
  Item& held = need(call.player().findItem(request.entityid()), item::eErrorcodeItem_CompoundInvalidEntityID);
  // For equipment the slot of the request says which hole is meant. Otherwise the id names the gem
  // stack itself, which must lie in the bag.
  if (held.has_equip()) return mergeInset(call, request, held);
  require(held.base().place() == kPlaceBag, item::eErrorcodeItem_CompoundInvalidEntityID);
  mergeInBag(call, request, held);
}

}  // namespace

void addGemRoutes(Routes& routes) {
  routes.add(eMessageItem_MountGem_C, mount);
  routes.add(eMessageItem_UnmountGem_C, unmount);
  routes.add(eMessageItem_CompoundGem_C, compound);
}

VELMORA_SERVER_ROUTES(addGemRoutes);

}  // namespace server
