/*
 * Raises treasures by feeding them other items, awakens them or takes an awakening back, and joins
 * fragments into whole treasures. Each handler checks its target and works out the complete
 * outcome first, gathers costs and gains in one deal, and only then stores the new level or
 * points. Points decide a treasure's level and are capped by its quality, whereas awakening moves
 * one step at a time along configuration rows. Costs in those rows are turned into goods by
 * priceOf and itemsOf.
 */
#include <algorithm>
#include <map>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/config/records/ItemRecords.h"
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

// Currency codes as they stand in the first element of a cost column.
constexpr int kPaidInCoins = 1;
constexpr int kPaidInMoney = 2;

// Tells an unknown id and an item that is no treasure apart with two error codes. Callers may use
// trump() without a further check.
Item& treasureOf(Player& player, uint64_t entityId, uint32_t missing, uint32_t notTreasure) {
  Item& treasure = need(player.findItem(entityId), missing);
  require(treasure.has_trump(), notTreasure);
  return treasure;
}

/// How many of an item the bag holds, over all its stacks.
uint32_t heldOf(const Player& player, uint32_t itemId) {
  uint32_t held = 0;
  for (const Item& stack : player.data.items()) {
    if (stack.base().baseid() == itemId && stack.base().place() == kPlaceBag) held += stack.base().count();
  }
  return held;
}

/// A [currency, amount] column; nothing for an unknown currency.
std::optional<PrizeRes> priceOf(const std::vector<int>& column) {
  // A column of {1, 500} means 500 game coins and {2, 50} means 50 money. A short column or a
  // negative amount also gives nothing, which the callers turn into a configuration error.
  if (column.size() < 2 || column[1] < 0) return std::nullopt;
  if (column[0] == kPaidInCoins) return amountOf(Property::GameCoin, column[1]);
  if (column[0] == kPaidInMoney) return amountOf(Property::Money, column[1]);
  return std::nullopt;
}

Goods itemsOf(const std::vector<std::vector<int>>& column) {
  Goods goods;
  for (const auto& entry : column) {
    // Entries that are too short, or whose id or amount is not positive, are skipped, so the
    // result can be empty. awaken refuses an empty list, while returnAwakening grants whatever is
    // there.
    if (entry.size() >= 2 && entry[0] > 0 && entry[1] > 0) goods.push_back(itemOf(entry[0], entry[1]));
  }
  return goods;
}

/// The stacks fed to a treasure, and what they are worth to it. Each must be in the bag and worth something.
rules::FeedPoints materialsFor(Player& player, const item::MessageTrumpUpLevelRequest& request, Deal& deal) {
  std::map<uint64_t, uint32_t> counts;
  // Entries for the same stack are added up first. Naming one stack with 3 and again with 4 is
  // checked as 7 against its count, so repeats cannot claim more than it holds.
  for (const auto& material : request.materials()) counts[material.entityid()] += material.count();
  require(!counts.empty(), item::eErrorcodeItem_TrumpUpMatZero);

  rules::FeedPoints points;
  for (const auto& [entityId, count] : counts) {
    const Item* stack = player.findItem(entityId);
    // Also keeps a treasure from being fed to itself. The whole request is refused if a single
    // material fails.
    require(stack && entityId != request.entityid() && count > 0 && stack->base().place() == kPlaceBag &&
                stack->base().count() >= count,
            item::eErrorcodeItem_TrumpUpMatZero);
    const uint32_t base = rules::materialPoints(stack->base().baseid());
    require(base != 0, item::eErrorcodeItem_TrumpUpMatZero);
    points.base += base * count;
    // A fed treasure passes on points for its own level as well, kept apart from the base points
    // of the item.
    if (stack->has_trump()) points.added += rules::treasureLevelPoints(stack->trump().level()) * count;
    // Only noted in the deal here; nothing leaves the bag until feedTreasure settles it.
    deal.consume.push_back({entityId, count});
  }
  return points;
}

/// Points past the cap are not kept, and the coins paid for them come back.
void feedTreasure(Call& call, const item::MessageTrumpUpLevelRequest& request) {
  Player& player = call.player();
  Item& treasure = treasureOf(player, request.entityid(), item::eErrorcodeItem_TrumpUpInvalidID,
                              item::eErrorcodeItem_TrumpUpInvalidType);
  const uint32_t cap = rules::treasureLevelCap(treasure.base().quality());
  require(treasure.trump().level() < cap, item::eErrorcodeItem_TrumpUpLVLimit);

  Deal deal{.shortage = item::eErrorcodeItem_TrumpUpCoinNotEnough};
  const rules::FeedPoints points = materialsFor(player, request, deal);
  const uint32_t price = rules::feedPrice(points);
  deal.spend = {amountOf(Property::GameCoin, price)};

  uint32_t total = treasure.trump().point() + points.total();
  const rules::TreasureProgress reached = rules::treasureProgressAt(total, cap);
  uint32_t refund = 0;
  // Say the cap level starts at 1000 points and a treasure at 900 is fed 200 for 400 coins. The
  // total of 1100 is 100 over, so half the price, 200 coins, is refunded and 1000 points are
  // stored.
  if (reached.level == cap && total > rules::treasureLevelStart(cap)) {
    // The surplus is limited to the points fed now, so the refund can never exceed the price, even
    // if the treasure already stood above the cap's start.
    const uint32_t surplus = std::min(total - rules::treasureLevelStart(cap), points.total());
    // The product is formed in 64 bits because price times surplus can exceed 32. The division
    // rounds down.
    refund = points.total() ? static_cast<uint32_t>(uint64_t{price} * surplus / points.total()) : 0;
    total = rules::treasureLevelStart(cap);
  }
  if (refund) deal.grant = {amountOf(Property::GameCoin, refund)};
  spendAndGrant(call, deal);

  // Points and level come from the same total and must be stored together to stay in step.
  treasure.mutable_trump()->set_point(total);
  treasure.mutable_trump()->set_level(reached.level);
  item::MessageTrumpUpLevelResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_point(total);
  reply.set_level(reached.level);
  reply.set_coin(refund);
  call.send(reply);
}

void awaken(Call& call, const item::MessageTrumpAwakeRequest& request) {
  Player& player = call.player();
  Item& treasure = treasureOf(player, request.entityid(), item::eErrorcodeItem_TrumpAwakeInvalidID,
                              item::eErrorcodeItem_TrumpAwakeInvalidType);
  const uint32_t next = treasure.trump().awakelevel() + 1;
  // The cost stands in the row of the level to be reached. When no such row exists, the treasure
  // has reached its last awakening.
  const ItemWakeCfg& row =
      need(rules::awakeRow(treasure.base().baseid(), next), item::eErrorcodeItem_TrumpAwakeLevelLimit);

  Deal deal{.shortage = item::eErrorcodeItem_TrumpAwakeCoin};
  deal.spend = itemsOf(row.getMaterial());
  require(!deal.spend.empty(), item::eErrorcodeItem_TrumpAwakeConfigError);
  for (const PrizeRes& material : deal.spend) {
    // Checked here so that missing materials get their own error code; the one in the deal speaks
    // of the price.
    require(heldOf(player, material.object) >= material.count, item::eErrorcodeItem_TrumpAwakeMatCount);
  }
  // Added only after the loop, which counts goods in the bag, where a currency would not be found.
  deal.spend.push_back(need(priceOf(row.getWakecost()), item::eErrorcodeItem_TrumpAwakeConfigError));
  spendAndGrant(call, deal);

  treasure.mutable_trump()->set_awakelevel(next);
  item::MessageTrumpAwakeResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_level(next);
  call.send(reply);
}

/// Undoes the last awakening for its return price, and gives back that level's return materials.
void returnAwakening(Call& call, const item::MessageTrumpAwakeReturnRequest& request) {
  Player& player = call.player();
  Item& treasure = treasureOf(player, request.entityid(), item::eErrorcodeItem_TrumpRAwakeInvalidID,
                              item::eErrorcodeItem_TrumpRAwakeInvalidType);
  const uint32_t level = treasure.trump().awakelevel();
  require(level > 0, item::eErrorcodeItem_TrumpRAwakeLevelNot);
  // The row is that of the present level, not of the one below: undoing level 3 reads row 3 and
  // leaves the treasure at 2.
  const ItemWakeCfg& row =
      need(rules::awakeRow(treasure.base().baseid(), level), item::eErrorcodeItem_TrumpRConfigError);

  spendAndGrant(call, {.spend = {need(priceOf(row.getReturncost()), item::eErrorcodeItem_TrumpRConfigError)},
                       .shortage = item::eErrorcodeItem_TrumpRAwakeCoin,
                       .grant = itemsOf(row.getReturnmaterial())});

  treasure.mutable_trump()->set_awakelevel(level - 1);
  item::MessageTrumpAwakeReturnResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_level(level - 1);
  call.send(reply);
}

/// Fragments into their treasure: once, or as often as fragments and coins allow.
void compoundFragments(Call& call, const item::MessageCompoundEquipRequest& request) {
  Player& player = call.player();
  const Item& stack = need(player.findItem(request.entityid()), item::eErrorcodeItem_CompoundEquipInvalidID);
  require(stack.base().place() == kPlaceBag, item::eErrorcodeItem_CompoundEquipInvalidID);
  const auto& row =
      need(cfgRow<ItemEquipmentpiecesCfg>(stack.base().baseid()), item::eErrorcodeItem_CompoundConfigError);
  // These checks come before the values are stored as unsigned, where a negative price would turn
  // into a huge one. A count above 0 guards the division below, and the result must be a known
  // item.
  require(row.getCount() > 0 && row.getPrice() >= 0 && cfgRow<ItemCfg>(row.getEquipid()),
          item::eErrorcodeItem_CompoundConfigError);
  const uint32_t count = row.getCount();
  const uint32_t price = row.getPrice();
  require(stack.base().count() >= count, item::eErrorcodeItem_CompoundEquipSuiNot);
  require(player.get(Property::GameCoin) >= price, item::eErrorcodeItem_CompoundEquipCoinNot);

  uint32_t times = 1;
  if (request.operate() == static_cast<uint32_t>(rules::CompoundOperate::All)) {
    // Only the named stack counts, not others of the same fragment. With 25 fragments at 10 each
    // it allows 2 joins, and coins for a single one reduce that to 1. The checks above ensure at
    // least one.
    times = stack.base().count() / count;
    if (price > 0) times = std::min(times, player.get(Property::GameCoin) / price);
  }
  // Fragments are taken by entity id from that same stack, and times keeps both products within
  // what the player holds.
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, price * times)},
                       .consume = {{request.entityid(), count * times}},
                       .shortage = item::eErrorcodeItem_CompoundEquipSuiNot,
                       .grant = {itemOf(row.getEquipid(), times)}});

  item::MessageCompoundEquipResponse reply;
  reply.set_baseid(row.getEquipid());
  call.send(reply);
}

}  // namespace

void addTreasureRoutes(Routes& routes) {
  routes.add(eMessageItem_TrumpUpLevel_C, feedTreasure);
  routes.add(eMessageItem_TrumpAwake_C, awaken);
  routes.add(eMessageItem_TrumpAwakeReturn_C, returnAwakening);
  routes.add(eMessageItem_CompoundEquip_C, compoundFragments);
}

VELMORA_SERVER_ROUTES(addTreasureRoutes);

}  // namespace server
