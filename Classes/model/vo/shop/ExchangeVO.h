#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// The outcome of one exchange of money for game coin.
class ExchangeVO : public engine::Object {
 public:
  uint32_t getMoney() const { return money_; }
  void setMoney(uint32_t money) { money_ = money; }
  uint32_t getGamecoin() const { return gamecoin_; }
  void setGamecoin(uint32_t gamecoin) { gamecoin_ = gamecoin; }
  uint64_t getMultiple() const { return multiple_; }
  void setMultiple(uint64_t multiple) { multiple_ = multiple; }

 private:
  uint32_t money_ = 0;
  uint32_t gamecoin_ = 0;
  uint64_t multiple_ = 0;
};

}  // namespace velmora
