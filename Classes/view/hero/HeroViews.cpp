#include "Classes/app/ViewFolders.h"
#include "Classes/app/ViewMgr.h"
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
  views.add<HeroOperatePanel>(PanelType::HeroOperate, "HeroOperate");
  views.add<FormationPanel>(PanelType::Formation, "Formation");
  views.add<SoulPanel>(PanelType::Soul, "Soul");
  views.add<ItemUseToHero>(PanelType::ItemUseToHero, "ItemUseToHero");

  using Page = HeroOperatePanel::Page;
  HeroOperatePanel::setPageFactory(Page::Equipment, []() -> HeroPage* { return HeroEquip::create(); });
  HeroOperatePanel::setPageFactory(Page::Detail, []() -> HeroPage* { return HeroDetail::create(); });
  HeroOperatePanel::setPageFactory(Page::Evolve, []() -> HeroPage* { return HeroEvolve::create(); });
  HeroOperatePanel::setPageFactory(Page::Star, []() -> HeroPage* { return HeroUpgrade::create(); });
  HeroOperatePanel::setPageFactory(Page::Skills, []() -> HeroPage* { return HeroSkillEx::create(); });

  HeroCellEx::setExperienceOpener([](uint32_t heroId) {
    HeroExp* feeding = HeroExp::create();
    if (!feeding) return;
    feeding->load(heroId);
    feeding->show();
  });
}

VELMORA_VIEWS(registerHeroViews);

}  // namespace velmora
