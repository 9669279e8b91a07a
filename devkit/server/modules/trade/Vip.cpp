/*
 * Serves a player's VIP gifts and his exchanges of money for game coins. Claimed gifts are bits of
 * one saved number, which the gift handlers send back as it stands. Claims and exchanges are
 * recorded before spendAndGrant runs, so both rely on a refusal undoing the whole request.
 */
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/Rewards.h"
#include "Classes/model/rules/VipRules.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "role.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace role = msg::role;

void listClaimedGifts(Call& call) {
  role::MessageGetVipLVRewardInfoResponse reply;
  reply.set_reward(call.player().data.trade().vip_gifts());
  call.send(reply);
}

void claimGift(Call& call, const role::MessageGetVipLVRewardRequest& request) {
  const uint32_t level = request.level();
  const uint32_t bit = rules::vipGiftBit(level);
  require(level != 0, role::eErrorcodeRole_VipLvZero);
  // A level without a bit has to be refused here: with bit 0 the claimed test below would pass
  // each time, and the gift could be taken repeatedly.
  require(bit != 0 && level <= call.player().vipLevel(), role::eErrorcodeRole_InvalidVipLv);
  const VipCfg& row = need(cfgRow<VipCfg>(level), role::eErrorcodeRole_InvalidVipLv);
  saved::Trade& trade = *call.player().data.mutable_trade();
  require((trade.vip_gifts() & bit) == 0, role::eErrorcodeRole_VipLvRewardGoted);
  trade.set_vip_gifts(trade.vip_gifts() | bit);
  spendAndGrant(call, {.grant = rules::rewardsOf(row.getReward())});

  role::MessageGetVipLVRewardResponse reply;
  reply.set_reward(trade.vip_gifts());
  reply.set_level(level);
  call.send(reply);
}

/// What the coins of one exchange are multiplied by.
int rollMultiple(World& world, const VipCfg& vip) {
  constexpr int kCertain = 10000;
  const std::vector<int> multiples = CfgUtil::readIntList(vip.getCritmultiplier());
  // Rolls start at 1, so a probability of 2500 lets 1 to 2500 through and 0 lets none. The empty
  // list is tested first, as it has no index to draw.
  if (multiples.empty() || world.random(1, kCertain) > vip.getCritprobability()) return 1;
  return multiples[world.random(0, std::ssize(multiples) - 1)];
}

void exchangeCoins(Call& call, const role::MessageExchangeGamecoinRequest& request) {
  Player& player = call.player();
  // Summed in 64 bits: 3 exchanges today and a request for 4294967295 make 4294967298, which 32
  // bits would wrap to 2.
  const uint64_t last = uint64_t{player.today(msg::eDoneType_ExchangeTimes)} + request.times();
  require(request.times() > 0 && std::cmp_less_equal(last, player.vip().getBuycointimes()),
          role::eErrorcodeRole_ToomuchExchangeTimes);

  role::MessageExchangeGamecoinResponse reply;
  reply.set_times(request.times());
  Deal deal{.shortage = role::eErrorcodeRole_MoneyNotEnough};
  for (uint32_t i = 0; i < request.times(); ++i) {
    // The day's counter moves on at each pass, so every exchange of a batch gets the terms of its
    // own place in the day.
    const rules::Exchange terms = rules::exchangeAt(player.countToday(msg::eDoneType_ExchangeTimes));
    auto& outcome = *reply.add_details();
    outcome.set_multiple(rollMultiple(call.world, player.vip()));
    outcome.set_money(terms.money);
    // Only the coins are multiplied: 1000 coins at a multiple of 2 grant 2000 for the same money.
    outcome.set_gamecoin(terms.gameCoin * outcome.multiple());
    deal.spend.push_back(amountOf(Property::Money, outcome.money()));
    deal.grant.push_back(amountOf(Property::GameCoin, outcome.gamecoin()));
  }
  spendAndGrant(call, deal);
  countForQuests(player, QuestGoal::CoinExchanges, request.times());
  call.send(reply);
}

}  // namespace

void addVipRoutes(Routes& routes) {
  routes.add(eMessageRole_GetVipLVRewardInfo_C, listClaimedGifts);
  routes.add(eMessageRole_GetVipLVReward_C, claimGift);
  routes.add(eMessageRole_ExchangeGamecoin_C, exchangeCoins);
}

VELMORA_SERVER_ROUTES(addVipRoutes);

}  // namespace server
