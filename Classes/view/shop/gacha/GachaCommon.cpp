/*
 * Answers for a row of the Gacha table what a draw costs, whether the player can pay and how the
 * price is shown, and sends the draw request. Two currencies are handled, coins and money, and the
 * functions look the row up anew by id, so an unknown id has its own result in each.
 */
#include "Classes/view/shop/gacha/GachaCommon.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/Layout.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/widget/Armature.h"

namespace velmora {
namespace {

PropertyTypeEnum currencyOf(const GachaCfg& draw) { return static_cast<PropertyTypeEnum>(draw.getMoney()); }

}  // namespace

Armature* createGachaEffect(const char* file, const std::string& movement) {
  Armature* effect = Armature::create(file);
  effect->play(movement);
  return effect;
}

std::string getIconTypeByID(uint32_t gachaId) {
  const auto* draw = cfgRow<GachaCfg>(gachaId);
  if (!draw) return {};
  switch (currencyOf(*draw)) {
    case PropertyTypeEnum::GameCoin: return "comm/coin_m.png";
    case PropertyTypeEnum::Money: return "comm/hunyu_m.png";
    default: return {};
  }
}

bool canPayForDraw(uint32_t gachaId) {
  const auto* draw = cfgRow<GachaCfg>(gachaId);
  if (!draw) return false;
  switch (currencyOf(*draw)) {
    // The comparison goes by value even if the balance and the price differ in signedness.
    case PropertyTypeEnum::GameCoin: return std::cmp_greater_equal(player().getGameCoin(), draw->getPrice());
    case PropertyTypeEnum::Money: return std::cmp_greater_equal(player().getMoney(), draw->getPrice());
    // A draw in some other currency counts as payable, so it brings up no dialog and its price is
    // not shown as short.
    default: return true;
  }
}

bool checkDrawFunds(uint32_t gachaId) {
  const auto* draw = cfgRow<GachaCfg>(gachaId);
  // An unknown draw fails without a dialog, unlike a shortage.
  if (!draw) return false;
  if (canPayForDraw(gachaId)) return true;
  // Short of gold the dialog leads to the exchange, short of diamonds to the top-up.
  const bool coins = currencyOf(*draw) == PropertyTypeEnum::GameCoin;
  BuyMgr::getInstance()->Buy(
      coins ? BuyMgr::BuyType::CoinsShort : BuyMgr::BuyType::MoneyShort,
      Lang::get("view", "buy", "label", coins ? "gacha_coin" : "gacha_money"),
      formatText(Lang::get("view", "buy", "tips", coins ? "coin_not_enough" : "money_not_enough")), nullptr);
  return false;
}

void showDrawCost(const LayoutAccess& layout, uint32_t gachaId) {
  const auto* draw = cfgRow<GachaCfg>(gachaId);
  layout.setImage("img_cost_type", getIconTypeByID(gachaId));
  // An unknown draw shows a price of 0 in the colour of one that cannot be paid, and no currency
  // picture.
  layout.setText("label_cost", draw ? draw->getPrice() : 0);
  layout.setTextColor("label_cost", getColorWithBool(canPayForDraw(gachaId)));
}

// The method's number goes out as it is, so renumbering `DrawMethod` would change the request.
void requestDraw(uint32_t gachaId, DrawMethod method) { requests::gacha(gachaId, static_cast<uint32_t>(method)); }

}  // namespace velmora
