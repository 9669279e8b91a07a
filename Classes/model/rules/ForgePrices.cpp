/*
 * Prices the activation or re-roll of extras from the option lists, and finds the gem that is
 * merged to make a given one.
 */
#include "Classes/model/rules/ForgePrices.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"

namespace velmora::rules {

ExtraPrice extraPrice(uint32_t quality, bool reroll, uint32_t ticketsHeld, size_t locks) {
  ExtraPrice price;
  // A ticket replaces the coins only; locks are charged in money either way.
  if (reroll && ticketsHeld > 0) {
    price.tickets = 1;
  } else if (quality >= kFirstExtraQuality) {
    // The list starts at the first quality with extras, so quality 3 reads index 0 and quality 5
    // index 2.
    price.gameCoin = static_cast<uint32_t>(elementOr(optionList("extraGameCoin"), quality - kFirstExtraQuality));
  }
  if (locks > 0 && locks <= kMaxExtraLocks) {
    price.money = static_cast<uint32_t>(elementOr(optionList("lockMoney"), locks - 1));
  }
  return price;
}

uint32_t gemMaterialOf(uint32_t gemCid) {
  // Without this, a gem row whose upgrade id is 0 would match.
  if (gemCid == 0) return 0;
  const auto* row =
      cfgRowIf<ItemGemCfg>([gemCid](const ItemGemCfg& gem) { return std::cmp_equal(gem.getUpgradeid(), gemCid); });
  return row ? static_cast<uint32_t>(row->getId()) : 0;
}

}  // namespace velmora::rules
