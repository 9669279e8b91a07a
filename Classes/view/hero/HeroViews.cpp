/*
 * Tells the view manager how to build each hero screen and which argument it takes. It also hands
 * the operate panel a factory for each of five pages, and gives the hero cells a way to open the
 * experience popup.
 */
#include <cstdlib>

#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/view/hero/equip/HeroEquip.h"
#include "Classes/view/hero/exp/HeroExp.h"
#include "Classes/view/hero/exp/ItemUseToHero.h"
#include "Classes/view/hero/formation/FormationPanel.h"
#include "Classes/view/hero/growth/HeroEvolve.h"
#include "Classes/view/hero/growth/HeroUpgrade.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/operate/HeroDetail.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "Classes/view/hero/skill/HeroSkillEx.h"
#include "Classes/view/hero/soul/SoulPanel.h"

namespace velmora {

void registerHeroViews(ViewMgr& views) {
  views.add<HeroPanelEx>(PanelType::Hero, "Hero");
  views.add<HeroOperatePanel>(PanelType::HeroOperate, "HeroOperate", [](const Value& hero) -> ViewPanel* {
    // Opened without an argument, the panel is created with hero id 0.
    return HeroOperatePanel::create(hero.isNull() ? 0 : hero.asUnsigned());
  });
  views.add<FormationPanel>(PanelType::Formation, "Formation");
  views.add<SoulPanel>(PanelType::Soul, "Soul");
  // The bag opens it by type, on {"entityID": the stack's entity id in decimal}.
  views.add<ItemUseToHero>(PanelType::ItemUseToHero, "ItemUseToHero", [](const Value& argument) -> ViewPanel* {
    // The id stays 0 when the argument is no map or has no such entry, and ItemUseToHero::create()
    // is called with that 0.
    uint64_t entityId = 0;
    if (argument.getType() == Value::Type::Map) {
      const ValueMap& map = argument.asValueMap();
      if (const auto entry = map.find("entityID"); entry != map.end()) {
        // The 64-bit id travels as decimal text: "42" becomes 42, and text that does not start
        // with a number becomes 0.
        entityId = std::strtoull(entry->second.asString().c_str(), nullptr, 10);
      }
    }
    return ItemUseToHero::create(entityId);
  });
  // The tools use the bag's first stack that gives heroes experience.
  views.addExample(PanelType::ItemUseToHero, {[]() -> std::optional<Value> {
                     const auto items = bag().getExpItems();
                     // front() may not be called on an empty list, so a bag without such items
                     // gives no example.
                     if (items.empty()) return std::nullopt;
                     return Value(ValueMap{{"entityID", std::to_string(items.front()->getEntityID())}});
                   }});

  using Page = HeroOperatePanel::Page;
  HeroOperatePanel::setPageFactory(Page::Equipment, []() -> HeroPage* { return HeroEquip::create(); });
  HeroOperatePanel::setPageFactory(Page::Detail, []() -> HeroPage* { return HeroDetail::create(); });
  HeroOperatePanel::setPageFactory(Page::Evolve, []() -> HeroPage* { return HeroEvolve::create(); });
  HeroOperatePanel::setPageFactory(Page::Star, []() -> HeroPage* { return HeroUpgrade::create(); });
  HeroOperatePanel::setPageFactory(Page::Skills, []() -> HeroPage* { return HeroSkillEx::create(); });

  // The cells get the popup as a callback. When create() gives null for a hero, nothing is shown.
  HeroCellEx::setExperienceOpener([](uint32_t heroId) {
    if (HeroExp* feeding = HeroExp::create(heroId)) feeding->show();
  });
}

VELMORA_VIEWS(registerHeroViews);

}  // namespace velmora
