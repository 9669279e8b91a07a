#include "Classes/model/rules/Prices.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/config/records/SystemRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {
int strengthPrice(uint32_t bought) { return priceAt(optionList("StrengthPrice"), bought); }
int skillPointPrice(uint32_t bought) { return priceAt(optionList("skillpointprice"), bought); }
int arenaFightPrice(uint32_t bought) { return priceAt(optionList("extraTimesPrice"), bought); }
int cargoDetectPrice(uint32_t detected) { return priceAt(optionList("investigationcost"), detected); }
int escortInspirePrice(uint32_t inspired) { return priceAt(optionList("escortInspirePrice"), inspired); }
int bossInspirePrice(uint32_t inspired) { return priceAt(optionList("bossInspirePrice"), inspired); }
int controlledDiePrice(uint32_t bought) { return priceAt(optionList("richControlDicePrice"), bought); }
int diceThrowPrice(uint32_t floor) { return elementOr(optionList("richGameCoin"), floor - 1); }

int cargoRefreshPrice(uint32_t refreshed) {
  const uint32_t free = optionInt("escortfreerefresh");
  return refreshed < free ? 0 : priceAt(optionList("escortrefreshcost"), refreshed - free);
}

int bossRevivePrice(uint32_t revived) { return priceAt(optionList(OptionRow::BossRevivePrices), revived); }

Exchange exchangeAt(int number) {
  const auto& rows = cfgRows<GoldenhandGoldenCfg>();
  if (rows.empty()) return {};

  const auto* terms = cfgRowIf<GoldenhandGoldenCfg>(
      [number](const GoldenhandGoldenCfg& row) { return inRange(row.getExchangetimes(), number); });
  if (!terms) terms = rows.back();
  return {terms->getSpendmoney(), terms->getGetgold()};
}

Exchange exchangeTotal(int done, int count) {
  Exchange total;
  for (int number = done + 1; number <= done + count; ++number) {
    const Exchange one = exchangeAt(number);
    total.money += one.money;
    total.gameCoin += one.gameCoin;
  }
  return total;
}

}  // namespace velmora::rules
