/*
 * Compares the player's balance with a price and, when it falls short, opens the matching shortage
 * dialog through `BuyMgr` before returning false; nothing is deducted here.
 */
#include "Classes/view/common/screen/Funds.h"

#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/popup/BuyMgr.h"

namespace velmora {

bool checkCoins(uint64_t price, const std::string& message) {
  // A price equal to the balance passes: with 100 coins, 100 returns true and 101 opens the
  // dialog.
  const bool enough = player().getGameCoin() >= price;
  if (!enough) showCoinsShort(message);
  return enough;
}

bool checkMoney(uint64_t price, const std::string& message) {
  const bool enough = player().getMoney() >= price;
  if (!enough) showMoneyShort(message);
  return enough;
}

bool checkFunds(PropertyTypeEnum currency, uint64_t price, const std::string& message) {
  switch (currency) {
    case PropertyTypeEnum::GameCoin: return checkCoins(price, message);
    case PropertyTypeEnum::Money: return checkMoney(price, message);
    default: return true;
  }
}

void showCoinsShort(const std::string& message) {
  BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort, {}, message, nullptr);
}

void showMoneyShort(const std::string& message) {
  BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, {}, message, nullptr);
}

}  // namespace velmora
