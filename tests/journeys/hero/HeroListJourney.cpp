/*
 * Checks the hero list: opening an owned hero's page from his cell, a compose that the server
 * refuses, and the tabs that filter by force. The fixture opens the list and finds cells by hero
 * id, and both tests begin by entering as the veteran. Cells are looked up among those that exist
 * at the moment, so a hero further along is reached by paging first. The filter is judged by the
 * panel's list of shown rows, not by its cells.
 */
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroMenu.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "hero.pb.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

class HeroListJourney : public HeroJourney {
 protected:
  HeroPanelEx* openList() {
    auto* panel = dynamic_cast<HeroPanelEx*>(open(PanelType::Hero));
    settle();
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
  // Pages to the right until a page has an owned hero. It stops without one when the arrow is
  // gone, and the assertion below then reports it.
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
  settle();
  auto* page = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getHeroId(), first->getHeroID());
  shot("hero/page");
}

TEST_F(HeroListJourney, ARefusedComposeLeavesTheCellAsItWasAndATabFiltersByForce) {
  enterAs();
  openList();
  HeroCellEx* cell = findEvery<HeroCellEx>().front();
  const uint32_t heroId = cell->getHeroID();
  ASSERT_FALSE(cell->isOwned());
  // Set before the tap, as it applies to the next compose request that the server receives.
  server().refuseNext(eMessageHero_Compound_C, msg::hero::eErrorcodeHero_HeroNotOpen);
  tap(find("btn_compound", cell));
  expectRefusal(msg::hero::eErrorcodeHero_HeroNotOpen);
  EXPECT_EQ(heroes().findHeroByID(heroId), nullptr);
  // Looked up anew by id: the hero must still have a cell, and that cell must still offer the
  // button.
  EXPECT_TRUE(find("btn_compound", cellOf(heroId)));

  // The tabs: all forces, then one for each force of an offered hero.
  const auto* panel = dynamic_cast<HeroPanelEx*>(views().getPanel(PanelType::Hero));
  // The size is copied before any tab is chosen, so that the return to all forces can be compared
  // with it.
  const size_t everyone = panel->getShownList().size();
  tapText("Wild");
  settle();
  EXPECT_LT(panel->getShownList().size(), everyone);
  // Force 2 is the one behind the Wild tab. The smaller size alone would not show that the right
  // heroes were kept.
  for (const RoleCfg* row : panel->getShownList()) EXPECT_EQ(row->getForce(), 2);
  EXPECT_EQ(panel->getMenu()->getSelected(), 2u);
  shot("hero/list_wild");
  tapText("All");
  settle();
  EXPECT_EQ(panel->getShownList().size(), everyone);
}

}  // namespace
}  // namespace velmora
