/*
 * Registers the item-origin and rule panels with the view manager under their panel types, and
 * gives the first of them an example argument.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ItemRecords.h"
#include "Classes/view/common/origin/ItemOriginPanel.h"
#include "Classes/view/common/popup/RulePanel.h"

namespace velmora {

void registerCommonViews(ViewMgr& views) {
  views.add<ItemOriginPanel>(PanelType::ItemOrigin, "ItemOrigin");
  // The tools ask where the first item of the tables is found.
  views.addExample(PanelType::ItemOrigin, {[]() -> std::optional<Value> {
                     // An empty table gives no example; the check comes first because the next
                     // line reads the first row.
                     if (cfgRows<ItemCfg>().empty()) return std::nullopt;
                     return Value(cfgRows<ItemCfg>().front()->getId());
                   }});
  views.add<RulePanel>(PanelType::Rule, "Rule");
}

VELMORA_VIEWS(registerCommonViews);

}  // namespace velmora
