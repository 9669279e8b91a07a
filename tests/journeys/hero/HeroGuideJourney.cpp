/*
 * Leads the player through the hero screens under four newbie guides: adding a star, raising a
 * skill, composing a hero and evolving one. A test enters the game, feeds its own rows to the
 * Newbie table, starts the guide with skipTo and then opens the list, in that order, because the
 * screens must find the rows and a running guide when they open. Rows are chained by their next
 * attribute, and the step number is a row's place in the chain. After the taps the tests check
 * that the step has moved on, or that it has stayed where the tap missed the hole.
 */
#include <algorithm>
#include <vector>

#include "Classes/app/guide/Guides.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/reward/CommonResult.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/operate/HeroPage.h"
#include "Classes/view/hero/skill/HeroSkillCell.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

/// The star guide through the hero screens, with its rows pointing where the hero page's layout puts the buttons.
class HeroGuideJourney : public HeroJourney {
 protected:
  // The id of the guide's first row, which is also the id that the server lists among the finished
  // guides.
  static constexpr int kStarGuide = 11501;

  HeroGuideJourney() {
    // Fragments only of the heroes owned, so that the owned ones lead the list.
    server().createRole(kVeteran);
    server().edit(kVeteran, [](test::SavedPlayer& saved) {
      std::set<uint32_t> owned;
      for (const auto& hero : saved.heroes()) owned.insert(hero.heroid());
      // A hero's fragments are item 100000 + its id (Role.table); the tables are not loaded yet.
      constexpr uint32_t kFragments = 100000;
      auto& items = *saved.mutable_items();
      // Runs from the back because deleting an item moves the later ones down by one; going
      // forwards, the item after each deleted one would be skipped.
      for (int i = items.size() - 1; i >= 0; --i) {
        const uint32_t item = items[i].base().baseid();
        // Item 110001 belongs to hero 10001 and goes if he is not owned, while 100000 and 200000
        // lie outside the range and stay. The lower bound is tested first, so the unsigned
        // subtraction cannot wrap round.
        if (item > kFragments && item < 2 * kFragments && !owned.contains(item - kFragments))
          items.DeleteSubrange(i, 1);
      }
    });
  }

  // To be called after enterAs, since the tables are not loaded before it. The ids 11501 to 11506
  // are steps 1 to 6, and the last row has no next, so the guide ends there.
  static void addGuide() {
    // Step 3 is the star button of the hero page, step 4 the button of the star page, step 6 the back button.
    CfgMgr::getInstance()->getXmlMgr()->parseTable(
        "Newbie.xml",
        "<t><r id='11501' next='11502' mask='2' position='[0,0]' position_type='1' text='Home'/>"
        "<r id='11502' next='11503' mask='1' position='[1,1]' text='This hero is ready for a star.'/>"
        "<r id='11503' next='11504' mask='1' position='[416,-145]' position_type='8' text='Open the stars.'/>"
        "<r id='11504' next='11505' mask='1' position='[710,64]' position_type='0' text='Add a star.'/>"
        "<r id='11505' next='11506' mask='1' position='[1,1]' text='Well done.'/>"
        "<r id='11506' savepoint='1' mask='2' position='[55,31]' position_type='1' text='Back to the heroes.'/></t>");
  }
  // Shares its name with the namespace guide. guide::kLyra still compiles inside the tests,
  // because a name before :: is looked up only among namespaces, types and templates.
  static NewbieMgr& guide() { return *NewbieMgr::getInstance(); }
};

TEST_F(HeroGuideJourney, TheStarGuideLeadsFromTheListToTheResultAndTapsOutsideItsHoleDoNothing) {
  enterAs();
  addGuide();
  guide().skipTo(kStarGuide, NewbieMgr::kStarted);
  open(PanelType::Hero);
  settle();
  // The guide was started at its first row, the one for the home screen, so opening the list alone
  // must have moved it to step 2.
  ASSERT_EQ(guide().getNewbieStep(), 2);
  const std::vector<HeroCellEx*> cells = findEvery<HeroCellEx>();
  // Both cells are needed: the first lies outside the hole and the second inside it.
  ASSERT_GE(cells.size(), 2u);
  ASSERT_TRUE(cells[1]->isOwned());
  shot("hero/guide_list");

  // The wrong cell goes first. Were the order reversed, the page would already be open and a tap
  // that got through could not be told from one that was held back.
  tap(cells[0]);
  settle();
  EXPECT_FALSE(isOpen(PanelType::HeroOperate)) << "a tap outside the hole";
  tap(cells[1]);
  settle();
  auto* panel = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(panel, nullptr);
  // Shows that the tap reached the very cell under the hole and opened that hero.
  EXPECT_EQ(panel->getHeroId(), cells[1]->getHeroID());
  EXPECT_EQ(guide().getNewbieStep(), 3);
  shot("hero/guide_page");

  // The row points at the star button at either height.
  choosePage(*panel, "btn_evolve");
  // Equipment is the page that the panel opened on, so finding it still there means that the
  // evolve button did not get the tap.
  EXPECT_EQ(panel->getPage(), HeroOperatePanel::Page::Equipment) << "a tap outside the hole";
  choosePage(*panel, "btn_upgrade");
  settle();
  ASSERT_EQ(panel->getPage(), HeroOperatePanel::Page::Star);
  EXPECT_EQ(guide().getNewbieStep(), 4);
  shot("hero/guide_star");

  HeroPage* star = panel->getPageWidget(HeroOperatePanel::Page::Star);
  const uint32_t stars = heroes().findHeroByID(panel->getHeroId())->getStars();
  tap(find("btn_upgrade", star));
  waitForAnswers();
  wait(3.5f);
  EXPECT_EQ(heroes().findHeroByID(panel->getHeroId())->getStars(), stars + 1);
  // Step 5 belongs to the result popup, so the guide must have moved on by itself once the star
  // was added, before OK is tapped.
  EXPECT_EQ(guide().getNewbieStep(), 5);
  shot("hero/guide_result");
  tap(find("btn_ok"));
  settle();
  EXPECT_EQ(guide().getNewbieStep(), 6);

  tap(find("btn_back", panel));
  settle();
  EXPECT_FALSE(guide().isRunning());
  bool finished = false;
  // The player is kept in a named variable because finished_guides() refers into it; a temporary
  // in the loop's header could be destroyed before the loop reads the list.
  const test::SavedPlayer saved = server().player(kVeteran);
  // Looks through the whole list, as other guides may be finished too and the order is not relied
  // on.
  for (const uint32_t id : saved.guidance().finished_guides()) finished = finished || id == kStarGuide;
  EXPECT_TRUE(finished);
}

TEST_F(HeroGuideJourney, TheSkillGuideRaisesTheFirstSkillAndEndsOnTheListsBackButton) {
  enterAs();
  // Step 1 is the skill button of the hero page, step 2 the first skill's button, step 3 the back buttons.
  CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Newbie.xml",
      "<t><r id='10501' next='10502' mask='1' position='[416,-256]' position_type='8' text='Open the skills.'/>"
      "<r id='10502' next='10503' mask='1' position='[831,367]' position_type='0' text='Raise this skill.'/>"
      "<r id='10503' savepoint='1' mask='1' position='[55,31]' position_type='1' text='Back to the heroes.'/></t>");
  guide().skipTo(10501, NewbieMgr::kStarted);
  open(PanelType::Hero);
  settle();
  HeroCellEx* first = findEvery<HeroCellEx>().front();
  const uint32_t heroId = first->getHeroID();
  // Opens the page directly and not through the cell. This guide has no row for the list, so step
  // 1 is still waiting when the page appears.
  HeroOperatePanel* panel = openHero(heroId);
  settle();
  ASSERT_EQ(guide().getNewbieStep(), 1);
  choosePage(*panel, "btn_detail");
  EXPECT_EQ(panel->getPage(), HeroOperatePanel::Page::Equipment) << "a tap outside the hole";
  choosePage(*panel, "btn_skill");
  settle();
  ASSERT_EQ(panel->getPage(), HeroOperatePanel::Page::Skills);
  EXPECT_EQ(guide().getNewbieStep(), 2);
  shot("hero/guide_skill");

  const auto& spells = cfgRow<RoleCfg>(static_cast<int>(heroId))->getSpelllist();
  // The level is read for the first skill in the hero's row while the tap goes to the first cell
  // on the page. The check after it therefore also proves that the two are the same skill.
  const auto skillId = static_cast<uint32_t>(spells.front());
  const uint32_t level = heroes().getHeroSkillByID(heroId, skillId)->getLevel();
  HeroSkillCell* cell = findEvery<HeroSkillCell>(panel->getPageWidget(HeroOperatePanel::Page::Skills)).front();
  tap(find("btn_upgrade", cell));
  waitForAnswers();
  wait(0.8f);
  EXPECT_EQ(heroes().getHeroSkillByID(heroId, skillId)->getLevel(), level + 1);
  EXPECT_EQ(guide().getNewbieStep(), 3);

  // The first of two taps on a back button: this one leaves the hero page, and the guide has to
  // stay at step 3 until the list is left as well.
  tap(find("btn_back", panel));
  settle();
  // The step points at the list's back button too, and the player may look at the list for a while first.
  wait(8.f);
  ASSERT_TRUE(guide().isRunning()) << "the guide gave way on the list";
  EXPECT_EQ(guide().getNewbieStep(), 3);
  tap(find("btn_back", views().getPanel(PanelType::Hero)));
  settle();
  EXPECT_FALSE(guide().isRunning());
}

TEST_F(HeroGuideJourney, TheComposeGuidePointsAtLyrasComposeButtonWhereverSheStands) {
  // Lyra is not the veteran's yet, and another hero that can be composed comes before her.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    for (auto& hero : *saved.mutable_heroes()) {
      // Giving her entry another hero's id takes her away while the player keeps that entry in the
      // list.
      if (hero.heroid() == guide::kLyra) hero.set_heroid(30007);
    }
    auto& heroes = *saved.mutable_heroes();
    // Hero 10002 is removed outright, so that he can be composed and takes the place before her.
    heroes.erase(std::remove_if(heroes.begin(), heroes.end(), [](const auto& hero) { return hero.heroid() == 10002; }),
                 heroes.end());
  });
  enterAs();
  const auto fragments = [](uint32_t heroId) { return static_cast<uint32_t>(cfgRow<RoleCfg>(heroId)->getDebris_id()); };
  server().grant(kVeteran, {{CommonResourceType::Item, fragments(guide::kLyra), 60},
                            {CommonResourceType::Item, fragments(10002), 60}});
  waitForAnswers();
  // The fragments must be in the bag before the list opens, because they decide which heroes can
  // be composed and therefore come first.
  ASSERT_TRUE(waitUntil([&] { return bag().getItemNum(fragments(guide::kLyra)) >= 60; }));
  CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Newbie.xml",
      "<t><r id='10901' next='10902' mask='2' position='[0,0]' position_type='1' text='Home'/>"
      "<r id='10902' next='10903' mask='1' position='[1,1]' text='Put this hero together.'/>"
      "<r id='10903' next='10904' mask='0' text='A new hero!'/>"
      "<r id='10904' savepoint='1' mask='1' position='[55,31]' position_type='1' text='Back.'/></t>");
  guide().skipTo(10901, NewbieMgr::kStarted);
  open(PanelType::Hero);
  settle();
  ASSERT_EQ(guide().getNewbieStep(), 2);
  const std::vector<HeroCellEx*> cells = findEvery<HeroCellEx>();
  ASSERT_GE(cells.size(), 2u);
  // With another composable hero in front, a hole that merely followed the first cell would miss
  // her button and fail below.
  EXPECT_EQ(cells[0]->getHeroID(), 10002u);
  HeroCellEx* first = cells[1];
  ASSERT_EQ(first->getHeroID(), guide::kLyra);
  // The rectangle comes from the guide's own layer; at(0) throws if there is none, which ends the
  // test instead of reading past the end.
  const engine::Rect hole = findEvery<NewbieLayer>().at(0)->getFocusRect();
  EXPECT_TRUE(hole.containsPoint(centreOf(*first->getCompoundButton())));
  shot("hero/guide_compose");
  tap(first->getCompoundButton());
  waitForAnswers();
  wait(4);
  // Exactly one request, so the tap that passed through the hole was not delivered twice.
  EXPECT_EQ(server().countRequests(eMessageHero_Compound_C), 1);
  EXPECT_NE(heroes().findHeroByID(guide::kLyra), nullptr);
  tap("btn_sure");
  wait(1.5f);
  // The reveal's step is not the list's; the list ends the guide when it closes.
  guide().nextNewbie(3);
  guide().completeNewbie(3);
  guide().nextNewbie(4);
  tap(find("btn_back", views().getPanel(PanelType::Hero)));
  settle();
  EXPECT_FALSE(guide().isRunning());
}

TEST_F(HeroGuideJourney, TheEvolveGuideEndsOnTheResultsButton) {
  enterAs();
  // Step 3 is the evolve button of the hero page, step 4 the button of the evolve page.
  CfgMgr::getInstance()->getXmlMgr()->parseTable(
      "Newbie.xml",
      "<t><r id='10401' next='10402' mask='2' position='[0,0]' position_type='1' text='Home'/>"
      "<r id='10402' next='10403' mask='1' position='[1,1]' text='Your first hero.'/>"
      "<r id='10403' next='10404' mask='1' position='[416,-34]' position_type='8' text='Open evolving.'/>"
      "<r id='10404' next='10405' mask='1' position='[710,64]' position_type='0' text='Evolve.'/>"
      "<r id='10405' savepoint='1' mask='1' position='[1,1]' text='Stronger already.'/></t>");
  guide().skipTo(10401, NewbieMgr::kStarted);
  open(PanelType::Hero);
  settle();
  ASSERT_EQ(guide().getNewbieStep(), 2);
  HeroCellEx* first = findEvery<HeroCellEx>().front();
  tap(first);
  settle();
  auto* panel = dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate));
  ASSERT_NE(panel, nullptr);
  // Opening the hero's page is what moves the guide from the list's step to the evolve button's
  // step.
  EXPECT_EQ(guide().getNewbieStep(), 3);

  choosePage(*panel, "btn_upgrade");
  EXPECT_EQ(panel->getPage(), HeroOperatePanel::Page::Equipment) << "a tap outside the hole";
  choosePage(*panel, "btn_evolve");
  settle();
  ASSERT_EQ(panel->getPage(), HeroOperatePanel::Page::Evolve);
  EXPECT_EQ(guide().getNewbieStep(), 4);
  shot("hero/guide_evolve");

  const auto quality = static_cast<int>(heroes().findHeroByID(panel->getHeroId())->getQuality());
  tap(find("btn_evolve", panel->getPageWidget(HeroOperatePanel::Page::Evolve)));
  waitForAnswers();
  // Asserted, because the popup's button is looked for next and would not be there before step 5.
  ASSERT_TRUE(waitUntil([] { return guide().getNewbieStep() == 5; }, 5));
  // The step comes once the popup has drawn its OK, and its hole lies on it.
  const lumo::Widget* ok = find("btn_ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(findEvery<NewbieLayer>().at(0)->getFocusRect().containsPoint(centreOf(*ok)));
  // The pause shows that the guide stays at step 5 by itself; only the tap on OK may end it.
  wait(2);
  shot("hero/guide_evolve_ok");
  EXPECT_EQ(static_cast<int>(heroes().findHeroByID(panel->getHeroId())->getQuality()), quality + 1);
  EXPECT_EQ(guide().getNewbieStep(), 5);
  tap(find("btn_ok"));
  settle();
  EXPECT_FALSE(guide().isRunning());
  // The result must have closed with the same tap that ended the guide, so the hole let the tap
  // through to the button.
  EXPECT_FALSE(findEvery<CommonResult>().size());
}

}  // namespace
}  // namespace velmora
