/*
 * Raises the level of a piece of equipment for game coins and opens the gem holes that the new
 * level reaches. A request first passes checks on the piece, the operation and the VIP level. A
 * loop then prices the levels one by one, the whole sum is charged in a single deal, and only
 * after that does the piece change.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/model/rules/ForgeRules.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/ItemTypeEnum.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "item.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace item = msg::item;

/// A locked hole opens once the piece's level and the player's VIP level allow it.
void openGemHoles(Player& player, Item& piece) {
  auto& holes = *piece.mutable_equip()->mutable_gems();
  for (int hole = 0; hole < holes.size(); ++hole) {
    if (holes[hole] == kGemHoleLocked && rules::canOpenGemHole(hole, piece.equip().level(), player.vipLevel())) {
      holes[hole] = kGemHoleEmpty;
    }
  }
}

/// Once takes one level; quick enhancement as many as the coins pay for, up to the role's level.
void enhance(Call& call, const item::MessageEnhanceRequest& request) {
  Player& player = call.player();
  const Item& held = need(player.findItem(request.entityid()), item::eErrorcodeItem_EnhanceInvalidEntityID);
  require(held.has_equip(), item::eErrorcodeItem_EnhanceNotEquip);
  const auto operate = static_cast<rules::EnhanceOperate>(request.operate());
  require(operate == rules::EnhanceOperate::Once || operate == rules::EnhanceOperate::OneKey,
          item::eErrorcodeItem_EnhanceInvalidOperate);
  require(operate == rules::EnhanceOperate::Once ||
              rules::vipGrants(player.vipLevel(), &VipCfg::getFaststrengthen, rules::VipSwitch::NotZero),
          item::eErrorcodeItem_EnhanceVipLvNotEnough);

  const uint32_t place = rules::dressPlaceOf(held.base().baseid());
  // A role at level 30 holds its pieces at 30, or at kMaxEnhanceLevel where that is lower. The
  // check on start below means that the loop has at least one level to try.
  const uint32_t limit = std::min(rules::kMaxEnhanceLevel, player.level());
  const uint32_t start = held.equip().level();
  require(start < limit, item::eErrorcodeItem_EnhanceLVNotEnough);
  uint32_t level = start;
  // Summed in 64 bits so that adding a step cannot wrap before the comparison with the coins. The
  // sum never exceeds the coins held, so the later cast to 32 bits loses nothing.
  uint64_t price = 0;
  while (level < limit) {
    const std::optional<uint32_t> step = rules::enhanceCost(level, place);
    // With 100 coins and steps of 30, 40 and 50, two levels fit for 70; the third would make 120
    // and ends the loop. A level without a price ends it too.
    if (!step || price + *step > player.get(Property::GameCoin)) break;
    price += *step;
    ++level;
    if (operate == rules::EnhanceOperate::Once) break;
  }
  require(level > start, item::eErrorcodeItem_EnhanceCoinNotEnough);
  spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, static_cast<uint32_t>(price))},
                       .shortage = item::eErrorcodeItem_EnhanceCoinNotEnough});

  Item& piece = *player.findItem(request.entityid());
  piece.mutable_equip()->set_level(level);
  countForQuests(player, QuestGoal::Enhancements);
  // Must follow set_level, as the holes are tested against the level stored in the piece.
  openGemHoles(player, piece);
  item::MessageEnhanceResponse reply;
  reply.set_entityid(request.entityid());
  reply.set_level(level);
  reply.mutable_gems()->Add(gemHoles(piece).begin(), gemHoles(piece).end());
  call.send(reply);
}

}  // namespace

void addEnhanceRoutes(Routes& routes) { routes.add(eMessageItem_Enhance_C, enhance); }

VELMORA_SERVER_ROUTES(addEnhanceRoutes);

}  // namespace server
