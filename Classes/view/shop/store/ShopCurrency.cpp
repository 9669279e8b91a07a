/*
 * Maps the currency codes of the shop tables to a picture and a label. Both lookups walk the same
 * small table, so a new currency needs one more entry there to be known to either.
 */
#include "Classes/view/shop/store/ShopCurrency.h"

#include "Classes/base/Lang.h"
#include "Classes/model/vo/PrizeRes.h"

namespace velmora {
namespace {

struct Currency {
  PropertyTypeEnum code;
  const char* picture;
  const char* name;  ///< its key among the shop's labels
};

constexpr Currency kCurrencies[] = {
    {PropertyTypeEnum::GameCoin, "comm1/icon_coin.png", "coin"},
    {PropertyTypeEnum::Money, "comm1/icon_soul.png", "diamond"},
    {PropertyTypeEnum::Honor, "comm1/icon_honor.png", "cost"},
    {PropertyTypeEnum::EquipTicket, "comm1/icon_lucky.png", "lucky"},
    {PropertyTypeEnum::RichScore, "comm1/icon_score.png", "rich_score"},
};

const Currency* currencyOf(int code) {
  // The pointer leads into the constant table and so stays valid; a code that matches no entry
  // gives null, which the callers turn into an empty string.
  for (const Currency& currency : kCurrencies) {
    if (static_cast<int>(currency.code) == code) return &currency;
  }
  return nullptr;
}

}  // namespace

std::string getCostType(int code) {
  const Currency* currency = currencyOf(code);
  return currency ? currency->picture : "";
}

std::string getCoinType(int code) {
  const Currency* currency = currencyOf(code);
  return currency ? Lang::get("view", "shop", "label", currency->name) : "";
}

}  // namespace velmora
