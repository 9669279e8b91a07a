#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroMenu.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

class HeroListJourney : public HeroJourney {
 protected:
  HeroPanelEx* openList() {
    auto* panel = dynamic_cast<HeroPanelEx*>(open(PanelType::Hero));
    wait(0.5f);
    return panel;
  }
  HeroCellEx* cellOf(uint32_t heroId) {
    for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (cell->getHeroID() == heroId) return cell;
    }
    return nullptr;
  }
};

TEST_F(HeroListJourney, ListsEveryHeroAndOpensAnOwnedOne) {
  enterAs();
  HeroPanelEx* panel = openList();
  ASSERT_NE(panel, nullptr);
  shot("hero/list");
  HeroCellEx* first = nullptr;
  while (!first) {
    for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (cell->isOwned() && !first) first = cell;
    }
    if (first || !shows("btn_arrow_right")) break;
    tap("btn_arrow_right");
    wait(1);
  }
  ASSERT_NE(first, nullptr);
  shot("hero/list_owned");
  tap(first);
  wait(0.5f);
  auto* page = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getHeroId(), first->getHeroID());
  shot("hero/page");
}

}  // namespace
}  // namespace velmora
