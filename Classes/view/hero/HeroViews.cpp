#include "Classes/app/ViewMgr.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/operate/HeroDetail.h"
#include "Classes/view/hero/operate/HeroOperatePanel.h"

namespace velmora {

void registerHeroViews(ViewMgr& views) {
  views.add<HeroPanelEx>(PanelType::Hero);
  views.add<HeroOperatePanel>(PanelType::HeroOperate);

  using Page = HeroOperatePanel::Page;
  HeroOperatePanel::setPageFactory(Page::Detail, []() -> HeroPage* { return HeroDetail::create(); });
}

}  // namespace velmora
