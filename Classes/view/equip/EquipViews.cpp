/*
 * Registers the workshop panel, the gem merging panel and three of the workshop's tabs with the
 * view manager. Each registration pairs a panel type with a factory that turns a generic argument
 * into the typed parameters of the panel's create(). The tabs are handed to EquipPanel as
 * factories, so no tab widget is built during registration.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ForgeRecords.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "Classes/view/equip/enhance/EquipEnhance.h"
#include "Classes/view/equip/extra/EquipExtra.h"
#include "Classes/view/equip/gem/EquipInset.h"
#include "Classes/view/equip/gem/ForgeGemMergePanel.h"
#include "Classes/view/equip/panel/EquipPanel.h"

namespace velmora {

void registerEquipViews(ViewMgr& views) {
  using Tab = EquipPanel::OperateType;
  views.add<EquipPanel>(PanelType::Equip, "Equip", [](const Value& argument) -> ViewPanel* {
    return EquipPanel::create(EquipPanel::subjectOf(argument));
  });
  // Opened by type it takes {"entityID": decimal text, "gemBaseID", "slot"}, all three.
  views.add<ForgeGemMergePanel>(PanelType::ForgeGemMerge, "ForgeGemMerge", [](const Value& argument) -> ViewPanel* {
    const Value* entity = opening::entry(argument, "entityID");
    const Value* slot = opening::entry(argument, "slot");
    // Without an entity or a slot there is nothing to merge into, and no panel is made.
    if (!entity || !slot) return nullptr;
    return ForgeGemMergePanel::create(opening::idOf(entity),
                                      static_cast<uint32_t>(opening::intOf(opening::entry(argument, "gemBaseID"))),
                                      static_cast<uint32_t>(opening::intOf(slot)));
  });
  // The tools merge the first gem of the tables that merges, in the first slot of the bag's first equipment.
  views.addExample(
      PanelType::ForgeGemMerge, {[]() -> std::optional<Value> {
        // An upgrade id of 0 marks a gem that has no next level; GemCompound::init refuses such
        // gems by the same test.
        const auto* merges = cfgRowIf<ItemGemCfg>([](const ItemGemCfg& gem) { return gem.getUpgradeid() != 0; });
        if (!merges) return std::nullopt;
        // The entity id travels as decimal text, as the factory above reads it with idOf, while
        // gem and slot are plain integers.
        return Value(ValueMap{
            {"entityID", forge::entityText(forge::firstEquipment())}, {"gemBaseID", merges->getId()}, {"slot", 1}});
      }});
  EquipPanel::setTabFactory(Tab::Enhance, [] { return EquipEnhance::create(); });
  EquipPanel::setTabFactory(Tab::Extra, [] { return EquipExtra::create(); });
  EquipPanel::setTabFactory(Tab::Inset, [] { return EquipInset::create(); });
}

VELMORA_VIEWS(registerEquipViews);

}  // namespace velmora
