/*
 * Checks the pages of one hero: leader skills, skill raises, stars, the arrows between heroes and
 * the layout after a resize. Most tests open hero 10001 through openHero, choose a page and then
 * work on the widget that the panel gives for it. Refusals are set on the server before the tap
 * that meets them, and the same button is then used again to show that the page still works.
 * Levels and stars are kept as numbers, since the model may replace its hero objects in between.
 */
#include <iterator>
#include <utility>
#include <vector>

#include "Classes/comm/SocketComm.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/hero/operate/HeroPage.h"
#include "Classes/view/hero/skill/HeroSkillCell.h"
#include "hero.pb.h"
#include "lumo/widget/RepeatImage.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

using HeroPageJourney = HeroJourney;

TEST_F(HeroPageJourney, DetailShowsLeaderSkillsAndAttributes) {
  enterAs();
  HeroOperatePanel* panel = openHero(10001);
  ASSERT_NE(panel, nullptr);
  act("btn_detail");
  shot("hero/detail");
  HeroPage* detail = panel->getPageWidget(HeroOperatePanel::Page::Detail);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(find("skill_3", detail));
  // A skill that wants more stars than the hero has carries its note in brackets, straight after its description.
  const uint32_t stars = heroes().findHeroByID(10001)->getStars();
  const std::vector<int>& leaderSkills = cfgRow<RoleCfg>(10001)->getLeaderskill();
  bool locked = false;
  // Only the first three skills are compared, and a hero with fewer stops the loop earlier. The
  // labels count from 1, so index 0 is checked in skill_1.
  for (size_t i = 0; i < leaderSkills.size() && i < 3; ++i) {
    const auto* skill = cfgRow<RoleLeaderskillCfg>(leaderSkills[i]);
    ASSERT_NE(skill, nullptr);
    const bool held = stars >= static_cast<uint32_t>(skill->getStars());
    locked = locked || !held;
    // For a hero with 2 stars, a skill that needs 3 must end in "(Needs 3 stars)", while one that
    // needs 1 or 2 shows its description alone.
    const std::string note =
        "(Needs " + std::to_string(skill->getStars()) + (skill->getStars() == 1 ? " star)" : " stars)");
    EXPECT_EQ(text("skill_" + std::to_string(i + 1), detail), skill->getDescription() + (held ? "" : note));
  }
  EXPECT_TRUE(locked) << "the veteran's first hero has a skill still to come";

  // A hero with two leader skills after one with three: the third line does not keep the first hero's skill.
  auto* row = const_cast<RoleCfg*>(cfgRow<RoleCfg>(10002));
  const std::vector<int> skills = row->getLeaderskill();
  row->setLeaderskill({skills[0], skills[1]});
  detail->load(10002);
  EXPECT_TRUE(find("skill_2", detail));
  EXPECT_FALSE(find("skill_3", detail));
  row->setLeaderskill(skills);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

class HeroSkillJourney : public HeroJourney {
 protected:
  // The first cell with an upgrade button, or null if no skill on the screen offers one.
  HeroSkillCell* firstRaisable() {
    for (HeroSkillCell* cell : findEvery<HeroSkillCell>()) {
      if (find("btn_upgrade", cell)) return cell;
    }
    return nullptr;
  }
  // Asks the model for hero 10001 whatever the cell, so it is only right for tests that open that
  // hero's page.
  uint32_t levelOf(const HeroSkillCell& cell) {
    return heroes().getHeroSkillByID(10001, cell.getSkillID())->getLevel();
  }
};

TEST_F(HeroSkillJourney, AHeldSkillTellsItsNumbersAndARefusedRaiseLeavesThePageWorking) {
  enterAs();
  HeroOperatePanel* panel = openHero(10001);
  ASSERT_NE(panel, nullptr);
  act("btn_skill");
  HeroSkillCell* cell = firstRaisable();
  ASSERT_NE(cell, nullptr);

  // The finger stays down until release(), because the tips are shown only while the cell is held.
  press(centreOf(*cell));
  wait(0.3f);
  ASSERT_NE(HeroSkillCell::getSharedTips(), nullptr);
  const std::string told = text("rlabel_desc");
  EXPECT_EQ(told, cell->describe());
  EXPECT_EQ(told.find("##"), std::string::npos) << told;
  shot("hero/skill_tips");
  release();
  wait(0.2f);
  EXPECT_FALSE(shows("rlabel_desc"));

  const uint32_t level = levelOf(*cell);
  server().refuseNext(eMessageHero_SkillUpLevel_C, msg::hero::eErrorcodeHero_SkillNotReachLevel);
  tap(find("btn_upgrade", cell));
  expectRefusal(msg::hero::eErrorcodeHero_SkillNotReachLevel);
  // The refused raise must leave the model's level alone; the next tap then goes to the same
  // button, which shows that the refusal did not block it.
  EXPECT_EQ(levelOf(*cell), level);
  wait(1);

  tap(find("btn_upgrade", cell));
  waitForAnswers();
  wait(0.6f);
  EXPECT_EQ(levelOf(*cell), level + 1);
  // The model and the cell's label are checked separately, since the level could rise without the
  // cell being redrawn.
  EXPECT_EQ(number("skill_level", cell), level + 1);

  panel->hide();
  wait(0.5f);
  // The cells share one tips widget through a static accessor, so it must be null again once the
  // panel has closed, or the next page would be handed a widget that is gone.
  EXPECT_EQ(HeroSkillCell::getSharedTips(), nullptr);
}

TEST_F(HeroSkillJourney, WithoutPointsTheRaiseOffersARefill) {
  // The role is created and emptied of skill points before entering, so that the client starts
  // with 0 and not with a balance that changes later.
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    (*saved.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::SkillPoint)] = 0;
  });
  enterAs();
  openHero(10001);
  act("btn_skill");
  EXPECT_TRUE(shows("buy_skill_point"));
  EXPECT_FALSE(shows("full_skill_point"));
  shot("hero/skill_no_points");

  HeroSkillCell* cell = firstRaisable();
  ASSERT_NE(cell, nullptr);
  act(std::string_view("btn_upgrade"));
  waitFor("btn_positive");
  shot("hero/skill_refill");
  act("btn_positive");
  // The refill brings the points up to the configured limit. As they started at 0, this tells a
  // full refill from a smaller one.
  EXPECT_EQ(player().getSkillPoint(),
            static_cast<uint32_t>(CfgMgr::getInstance()->getGameOptionInt("skillpointlimit")));
  EXPECT_TRUE(shows("full_skill_point"));
}

TEST_F(HeroSkillJourney, AStarThatTheServerRefusesChangesNothing) {
  enterAs();
  HeroOperatePanel* panel = openHero(10001);
  choosePage(*panel, "btn_upgrade");
  HeroPage* page = panel->getPageWidget(HeroOperatePanel::Page::Star);
  ASSERT_NE(page, nullptr);
  // Serves both halves of the test: the refusal must leave this number as it is, and the accepted
  // tap must add one to it.
  const uint32_t stars = heroes().findHeroByID(10001)->getStars();
  server().refuseNext(eMessageHero_Upgrade_C, msg::hero::eErrorcodeHero_StarConfigNotFound);
  tap(find("btn_upgrade", page));
  expectRefusal(msg::hero::eErrorcodeHero_StarConfigNotFound);
  EXPECT_EQ(heroes().findHeroByID(10001)->getStars(), stars);
  wait(1);

  // A new hero list replaces every hero of the model; the pages know theirs by its id.
  SocketComm::getInstance()->send(eMessageHero_HeroList_C, false);
  waitForAnswers();
  // Uses the page widget from before the new list arrived. A page that had kept a pointer to its
  // old hero would fail here.
  tap(find("btn_upgrade", page));
  waitForAnswers();
  wait(1.5f);
  EXPECT_EQ(heroes().findHeroByID(10001)->getStars(), stars + 1);
  EXPECT_TRUE(waitFor("btn_ok"));
  EXPECT_EQ(find<lumo::RepeatImage>("full_start", panel)->getRepeatCnt(), stars + 1);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(HeroPageJourney, TheArrowsFollowTheListAndWaitForAResult) {
  enterAs();
  open(PanelType::Hero);
  wait(0.5f);
  const auto& order = heroes().getSortedHeroList();
  ASSERT_GE(order.size(), 2u);
  // The ids are copied out at once, because order refers to the model's own list, which may be
  // sorted again when the star is added.
  const uint32_t first = order[0]->getHeroId();
  const uint32_t second = order[1]->getHeroId();
  HeroOperatePanel* panel = openHero(first);
  // The first hero has nobody before him, so the left arrow must be hidden; after the step to the
  // second it must appear.
  EXPECT_FALSE(shows("btn_arrow_left"));
  tap("btn_arrow_right");
  wait(0.3f);
  EXPECT_EQ(panel->getHeroId(), second);
  EXPECT_TRUE(shows("btn_arrow_left"));

  // While the star's result plays, the page keeps its hero.
  server().grant(kVeteran,
                 {{CommonResourceType::Item, static_cast<uint32_t>(cfgRow<RoleCfg>(second)->getDebris_id()), 200}});
  waitForAnswers();
  choosePage(*panel, "btn_upgrade");
  HeroPage* star = panel->getPageWidget(HeroOperatePanel::Page::Star);
  ASSERT_NE(star, nullptr);
  tap(find("btn_upgrade", star));
  waitForAnswers();
  // Short enough for the result still to be playing when the arrow is tapped. Waiting longer would
  // test the wrong moment.
  wait(0.2f);
  tap("btn_arrow_left");
  wait(0.2f);
  EXPECT_EQ(panel->getHeroId(), second);
  wait(2);
  tap("btn_ok");
  wait(0.5f);
  // The same tap, repeated after the result is closed, must now work. This shows that the arrow
  // was only held back and not switched off for good.
  tap("btn_arrow_left");
  wait(0.3f);
  EXPECT_EQ(panel->getHeroId(), first);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Each page of a hero, made in a narrower window, stands in the box beside the hero once the window has widened as a
// page made at that width does: as large as its layout, in the middle of the box or at its right.
TEST_F(HeroPageJourney, EveryPageMadeInANarrowWindowStandsInAWideOneAsOneMadeThere) {
  enterAs();
  constexpr HeroOperatePanel::Page kPages[] = {HeroOperatePanel::Page::Equipment, HeroOperatePanel::Page::Detail,
                                               HeroOperatePanel::Page::Evolve, HeroOperatePanel::Page::Star,
                                               HeroOperatePanel::Page::Skills};
  // Runs parallel to kPages: the button at an index opens the page at the same index, so a new
  // page needs an entry in both.
  constexpr const char* kButtons[] = {"btn_equip", "btn_detail", "btn_evolve", "btn_upgrade", "btn_skill"};
  // Sets the window's size before opening the panel, so that the pages are laid out for that size
  // from the start. If the panel does not open, the loop is skipped and the caller sees the null.
  const auto madeAt = [&](Size window) {
    resize(window);
    step();
    HeroOperatePanel* panel = openHero(10001);
    std::vector<HeroPage*> pages;
    for (size_t i = 0; panel && i < std::size(kPages); ++i) {
      choosePage(*panel, kButtons[i]);
      pages.push_back(panel->getPageWidget(kPages[i]));
    }
    return std::pair(panel, pages);
  };
  const auto boundsOf = [](const std::vector<HeroPage*>& pages) {
    std::vector<Rect> bounds;
    for (const HeroPage* page : pages) {
      // A missing page gives an empty rectangle at the origin instead of being left out, which
      // keeps the results in step with kButtons.
      const Size size = page ? page->getContentSize() : Size();
      bounds.emplace_back(page ? page->convertToWorldSpace({}) : Vec2(), size);
    }
    return bounds;
  };
  const auto [narrow, made] = madeAt({960, 640});
  ASSERT_NE(narrow, nullptr);
  resize({1136, 640});
  step();
  // Measured before the panel is hidden, because the page pointers belong to it and may not
  // outlive it.
  const std::vector<Rect> resized = boundsOf(made);
  // The first panel has to be closed so that the second is made afresh at the wide size and is not
  // the resized one again.
  narrow->hide();
  settle();
  const auto [wide, fresh] = madeAt({1136, 640});
  ASSERT_NE(wide, nullptr);
  const std::vector<Rect> opened = boundsOf(fresh);
  // Both lists have one entry for each page, as madeAt adds one for each once its panel is there.
  // The tolerance of half a unit lets rounding pass, so 700.3 against 700.0 is accepted and 701 is
  // not.
  for (size_t i = 0; i < std::size(kPages); ++i) {
    EXPECT_NEAR(resized[i].getMinX(), opened[i].getMinX(), 0.5f) << kButtons[i];
    EXPECT_NEAR(resized[i].getMinY(), opened[i].getMinY(), 0.5f) << kButtons[i];
    EXPECT_NEAR(resized[i].size.width, opened[i].size.width, 0.5f) << kButtons[i];
    EXPECT_NEAR(resized[i].size.height, opened[i].size.height, 0.5f) << kButtons[i];
  }
}

}  // namespace
}  // namespace velmora
