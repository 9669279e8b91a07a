/*
 * Chooses between two dialogs by the player's VIP level, and asks the server for a refill only
 * when the purchase is confirmed.
 */
#include "Classes/view/hero/skill/SkillPoints.h"

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/requests/Role.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/VipRules.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/popup/ToastView.h"

namespace velmora {

void offerSkillPoints(bool sayShort) {
  // The lowest VIP level whose config row allows the purchase; the refusal text shows it too.
  const int needed = rules::firstVipLevelWith(&VipCfg::getBuyskillpoint);
  const std::string title = Lang::get("view", "buy", "label", "buy_skill_point");
  // Returns before the toast, so below that level the dialog alone appears, whatever `sayShort`
  // says.
  if (std::cmp_less(player().getVipLv(), needed)) {
    BuyMgr::getInstance()->Buy(BuyMgr::BuyType::MoneyShort, title,
                               formatText(Lang::get("view", "buy", "tips", "vip_not_open"), needed), nullptr, 0,
                               BuyMgr::TimesType::None, 0, 0);
    return;
  }
  if (sayShort) ToastView::Toast(Lang::get("view", "hero", "skill_tips", "skillPointNotEnough"));
  const UserRoleInfo::Purchase purchase = account().buySkillPoint();
  // The price goes in twice, once inside the text and once as the dialog's own number, so both
  // must come from the same `purchase`.
  BuyMgr::getInstance()->Buy(
      BuyMgr::BuyType::Buy, title,
      formatText(Lang::get("view", "buy", "tips", "buy_skill_point"), purchase.price, purchase.amount),
      [] { requests::buySkillPoint(); }, static_cast<uint32_t>(purchase.price), BuyMgr::TimesType::Used,
      static_cast<uint32_t>(purchase.times), 0);
}

}  // namespace velmora
