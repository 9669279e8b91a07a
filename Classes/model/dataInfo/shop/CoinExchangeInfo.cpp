/*
 * Turns an exchange reply into result rows and adds its count to the day's counter, which the
 * player model holds, so the queries here read their total from there.
 */
#include "Classes/model/dataInfo/shop/CoinExchangeInfo.h"

#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/model/vo/VOLists.h"
#include "Classes/model/vo/role/RoleDetailVO.h"
#include "role.pb.h"

namespace velmora {
namespace {

constexpr auto kCounter = RoleDetailVO::DoneType::ExchangeTimes;

}  // namespace

void CoinExchangeInfo::parseExchangeGamecoin(const msg::role::MessageExchangeGamecoinResponse& reply) {
  results_.clear();
  for (const auto& detail : reply.details()) {
    ExchangeVO& result = appendNew(results_);
    result.setMoney(detail.money());
    result.setGamecoin(detail.gamecoin());
    result.setMultiple(detail.multiple());
  }
  lastCount_ = reply.times();
  // The reply counts the exchanges of one request, so they are added to the day's total: 3 made
  // earlier and 2 now give 5.
  player().updateTimesFunc(kCounter, 0, player().getTimes(kCounter) + reply.times());
}

void CoinExchangeInfo::onCrossDay() {
  player().resetTimes(kCounter);
  results_.clear();
}

int CoinExchangeInfo::getHasBuyTimes() const { return static_cast<int>(player().getTimes(kCounter)); }

int CoinExchangeInfo::getBuyCoinTimes() const { return rules::vipValue(player().getVipLv(), &VipCfg::getBuycointimes); }

// The count already made today is the starting point, so the terms change as soon as a reply has
// been parsed.
rules::Exchange CoinExchangeInfo::getExchangeInfo(int count) const {
  return rules::exchangeTotal(getHasBuyTimes(), count);
}

}  // namespace velmora
