/*
 * Shows one gem of a hole and leads on to its merge or its removal. The ids given to init are kept
 * and passed on, to the merge panel or to the unmount request. Removal goes through a confirmation
 * whose callback checks the coins, sends the request and closes the panel.
 */
#include "Classes/view/equip/gem/ForgeGemUsePanel.h"

#include "Classes/app/ViewMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Guarded.h"
#include "Classes/comm/requests/Item.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/ForgePrices.h"
#include "Classes/view/common/popup/AlertView.h"
#include "Classes/view/common/popup/BuyMgr.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/label/ItemLabel.h"
#include "Classes/view/equip/common/ForgeTexts.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "Classes/view/equip/gem/ForgeGemMergePanel.h"

namespace velmora {
namespace {

constexpr int kPickOffTag = 100000;

}  // namespace

bool ForgeGemUsePanel::init(uint64_t entityId, uint32_t gemId, uint32_t slot) {
  // The gem's row is checked first, so an unknown gem fails before the layout is loaded.
  if (!cfgRow<ItemGemCfg>(static_cast<int>(gemId)) || !initPopup("gem/gemUse.xml", {.closeOutside = true})) {
    return false;
  }
  entityId_ = entityId;
  gemId_ = gemId;
  slot_ = slot;
  if (auto* icon = find<ItemIcon>("item_icon")) {
    icon->setTouchEnabled(false);
    icon->setCid(static_cast<int>(gemId));
  }
  if (auto* name = find<ItemLabel>("item_name")) name->setCid(gemId);
  setText("item_num", bag().getItemNum(gemId));
  setText("item_desc", forge::itemDescription(gemId));
  onClick("btn_merge", [this] { onMergeClicked(); });
  onClick("btn_drop", [this] { onDropClicked(); });
  return true;
}

void ForgeGemUsePanel::onMergeClicked() {
  // A gem of the top level has no next one, so the click ends in a toast and this panel stays
  // open.
  if (forge::gemLevel(gemId_) >= rules::kTopGemLevel) return forge::toast("inset", "isGemMaxLv");
  ViewMgr::getInstance()->open<ForgeGemMergePanel>(entityId_, gemId_, slot_);
  // Closes at once instead of through hide(), as the merge panel takes this one's place.
  onHideComplete();
}

void ForgeGemUsePanel::onDropClicked() {
  const auto* gem = cfgRow<ItemGemCfg>(static_cast<int>(gemId_));
  // The price is captured by value, so the callback checks the same amount that the alert showed.
  const auto cost = static_cast<uint32_t>(gem ? gem->getRemovecoin() : 0);
  AlertView::Alert(Lang::get("view", "buy", "label", "pickoff_gem"), formatText(forge::text("inset", "pickoff"), cost),
                   kPickOffTag, true, guarded(this, [this, cost](int) {
                     // Coins are compared when the alert calls back, not when the button is
                     // pressed, as the balance may change in between. At a price of 500, a balance
                     // of 500 passes and 499 opens the purchase, leaving this panel open.
                     if (player().getGameCoin() < cost) {
                       BuyMgr::getInstance()->Buy(BuyMgr::BuyType::CoinsShort,
                                                  Lang::get("view", "buy", "label", "inset"), {}, nullptr);
                       return;
                     }
                     requests::unmountGem(entityId_, slot_);
                     hide();
                   }));
}

}  // namespace velmora
