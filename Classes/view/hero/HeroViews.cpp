#include "Classes/app/ViewMgr.h"
#include "Classes/view/hero/growth/HeroEvolve.h"
#include "Classes/view/hero/growth/HeroUpgrade.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/operate/HeroDetail.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"
#include "Classes/view/hero/skill/HeroSkillEx.h"

namespace velmora {

void registerHeroViews(ViewMgr& views) {
  views.add<HeroPanelEx>(PanelType::Hero);
  views.add<HeroOperatePanel>(PanelType::HeroOperate);

  using Page = HeroOperatePanel::Page;
  HeroOperatePanel::setPageFactory(Page::Detail, []() -> HeroPage* { return HeroDetail::create(); });
  HeroOperatePanel::setPageFactory(Page::Evolve, []() -> HeroPage* { return HeroEvolve::create(); });
  HeroOperatePanel::setPageFactory(Page::Star, []() -> HeroPage* { return HeroUpgrade::create(); });
  HeroOperatePanel::setPageFactory(Page::Skills, []() -> HeroPage* { return HeroSkillEx::create(); });
}

}  // namespace velmora
