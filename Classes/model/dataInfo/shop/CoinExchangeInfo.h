#pragma once

#include <cstdint>

#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/vo/shop/ExchangeVO.h"
#include "engine/base/Containers.h"

namespace msg::role {
class MessageExchangeGamecoinResponse;
}  // namespace msg::role

namespace velmora {

/// The daily exchange of money for game coin: its terms, and the outcome of the last request.
class CoinExchangeInfo : public FeatureModel<CoinExchangeInfo> {
 public:
  void parseExchangeGamecoin(const msg::role::MessageExchangeGamecoinResponse& reply);
  void onCrossDay();

  /// Exchanges made today.
  int getHasBuyTimes() const;
  /// Exchanges allowed a day.
  int getBuyCoinTimes() const;
  bool isEnoughTimes() const { return getHasBuyTimes() < getBuyCoinTimes(); }
  /// The terms of the next `count` exchanges together.
  rules::Exchange getExchangeInfo(int count) const;
  /// The terms of the day's exchange with that number, from 1.
  rules::Exchange getExchangeInfoByTimes(int number) const { return rules::exchangeAt(number); }

  const engine::Vector<ExchangeVO>& getResults() const { return results_; }
  /// The exchanges that the last request made.
  uint32_t getLastCount() const { return lastCount_; }

 private:
  engine::Vector<ExchangeVO> results_;
  uint32_t lastCount_ = 0;
};

inline CoinExchangeInfo& coinExchange() { return *DataMgr::getInstance()->getCoinExchangeInfo(); }

}  // namespace velmora
