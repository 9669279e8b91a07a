/*
 * Registers the equipment card, list and replacement panels, and gives the workshop its upgrade
 * and treasure tabs. The factories unpack maps into typed ids, and the examples build maps with
 * the same keys, so a key changed on one side must change on the other. Tab factories go to
 * EquipPanel directly and not through the view manager.
 */
#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/vo/item/DressItemVO.h"
#include "Classes/view/common/OpeningValue.h"
#include "Classes/view/equip/common/ForgeValues.h"
#include "Classes/view/equip/info/EquipmentPanels.h"
#include "Classes/view/equip/panel/EquipPanel.h"
#include "Classes/view/equip/treasure/EquipTreasureUpgrade.h"
#include "Classes/view/equip/treasure/ForgeTreasureAwake.h"
#include "Classes/view/equip/upgrade/EquipUpgrade.h"

namespace velmora {

/// The equipment card and lists, and the workshop's upgrade and treasure tabs.
void registerForgingViews(ViewMgr& views) {
  // Opened by type they take maps; entity ids are decimal text.
  const auto number = [](const Value& argument, const char* key) {
    // Map values are signed integers while the panels take unsigned ids, hence the cast in one
    // place.
    return static_cast<uint32_t>(opening::intOf(opening::entry(argument, key)));
  };
  views.add<EquipmentInfoPanel>(PanelType::EquipmentInfo, "EquipmentInfo", [](const Value& argument) -> ViewPanel* {
    return EquipmentInfoPanel::create(opening::idOf(opening::entry(argument, "itemID")));
  });
  // The helper is captured by copy, so the factory keeps no reference to a local of this function.
  views.add<EquipmentListPanel>(
      PanelType::EquipmentList, "EquipmentList", [number](const Value& argument) -> ViewPanel* {
        // Both ids come out of the map, so an argument of another type opens nothing.
        if (argument.getType() != Value::Type::Map) return nullptr;
        return EquipmentListPanel::create(number(argument, "heroID"), number(argument, "palceID"));
      });
  views.add<EquipReplacePanel>(PanelType::EquipReplace, "EquipReplace", [number](const Value& argument) -> ViewPanel* {
    return EquipReplacePanel::create(number(argument, "heroID"), opening::idOf(opening::entry(argument, "itemID")),
                                     number(argument, "palceID"));
  });
  // The tools open them on the first piece of equipment in the bag, for the formation's first hero.
  const auto leader = [] {
    const std::vector<uint32_t>& formation = heroes().getFormation();
    // An empty formation gives hero 0, since front() must not be called on an empty vector.
    return static_cast<int>(formation.empty() ? 0 : formation.front());
  };
  views.addExample(PanelType::EquipmentInfo, {[] {
                     // With no equipment in the bag the id is the text "0".
                     return Value(ValueMap{{"itemID", forge::entityText(forge::firstEquipment())}});
                   }});
  views.addExample(PanelType::EquipmentList, {[leader] {
                     // The spelling "palceID" is the key that the factory reads; "version" is not
                     // read there.
                     return Value(ValueMap{{"heroID", leader()}, {"palceID", 1}, {"version", 0}});
                   }});
  views.addExample(PanelType::EquipReplace, {[leader]() -> std::optional<Value> {
                     const DressItemVO* piece = bag().getDressItem(forge::firstEquipment());
                     // Without a piece there is no place to name either, so no example is offered.
                     if (!piece) return std::nullopt;
                     // The place is taken from the piece itself, so item and place in the example
                     // agree.
                     return Value(ValueMap{{"heroID", leader()},
                                           {"itemID", forge::entityText(piece->getEntityID())},
                                           {"palceID", static_cast<int>(piece->getDressPlace())}});
                   }});

  using Tab = EquipPanel::OperateType;
  EquipPanel::setTabFactory(Tab::Upgrade, [] { return EquipUpgrade::create(); });
  EquipPanel::setTabFactory(Tab::TreasureUpgrade, [] { return EquipTreasureUpgrade::create(); });
  EquipPanel::setTabFactory(Tab::TreasureAwake, [] { return ForgeTreasureAwake::create(); });
}

VELMORA_VIEWS(registerForgingViews);

}  // namespace velmora
