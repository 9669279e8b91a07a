/*
 * Grows a hero through the hero screens against a test server and checks that the client and the
 * server agree at each stage. A test enters as a role, taps widgets by name, waits for the answers
 * and compares the client's model with what the page, the list cell and the server's saved player
 * say. The stages of a test build on one another: the hero composed first is the one evolved,
 * starred and trained later, and the battle test reads the page's numbers only after its raises
 * are done. Values such as quality, stars, level and gold are noted before the tap that changes
 * them, so that the checks can ask for an exact difference.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/sim/BattleDS.h"
#include "Classes/battle/sim/BattleRole.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/view/common/QualityColors.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/common/widget/label/HeroLabel.h"
#include "Classes/view/hero/growth/HeroEvolve.h"
#include "Classes/view/hero/growth/HeroUpgrade.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/hero/list/HeroPanelEx.h"
#include "Classes/view/hero/skill/HeroSkillCell.h"
#include "Classes/view/shop/gacha/GachaShowHero.h"
#include "engine/core/Services.h"
#include "lumo/widget/RepeatImage.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

// The lookups give null when nothing matches and record no failure themselves, so a test asserts
// on their result before it goes on to use it.
class HeroGrowthJourney : public HeroJourney {
 protected:
  // Searches the cells that exist at this moment, so null means that the list has no cell for the
  // hero now. After a change to the list, call it again instead of keeping the old pointer.
  HeroCellEx* cellOf(uint32_t heroId) {
    for (HeroCellEx* cell : findEvery<HeroCellEx>()) {
      if (cell->getHeroID() == heroId) return cell;
    }
    return nullptr;
  }
  // The cast gives null both when there is no panel and when the panel is of another class, so one
  // null check covers both cases.
  HeroOperatePanel* page() { return dynamic_cast<HeroOperatePanel*>(views().getPanel(PanelType::HeroOperate)); }
  // Passes the null of a missing panel on to the caller, who has to check only the page.
  HeroPage* pageOf(HeroOperatePanel::Page kind) { return page() ? page()->getPageWidget(kind) : nullptr; }
  /// What the hero page says, and what the list says, of the hero's power.
  void expectPowerShown(uint32_t heroId) {
    // Needs the hero's page open and his cell in the list, since the widgets found below are used
    // without a check. The assertion returns from this helper alone; the calling test runs on
    // after a failure here.
    const HeroVO* hero = heroes().findHeroByID(heroId);
    ASSERT_NE(hero, nullptr);
    // The same label name stands on the page and on the cell, so each lookup is given its own root
    // to keep the two apart.
    EXPECT_EQ(number("label_power", page()), hero->getPower());
    EXPECT_EQ(number("label_power", cellOf(heroId)), hero->getPower());
    EXPECT_EQ(find<lumo::RepeatImage>("full_start", page())->getRepeatCnt(), hero->getStars());
    EXPECT_EQ(find<lumo::RepeatImage>("full_start", cellOf(heroId))->getRepeatCnt(), hero->getStars());
    // The card's name is the configured name followed by the text for the hero's quality, so a
    // card that missed an evolve fails here even if its power is right.
    EXPECT_EQ(text("label_name", cellOf(heroId)),
              hero->getCfg()->getName() + getNameWithHeroQuality(hero->getQuality()));
  }
  /// The hero as the server keeps it.
  const auto& savedHero(uint32_t heroId) {
    // Asks the server anew on each call and overwrites the copy of the call before. A reference
    // returned earlier must therefore not be used after the next call.
    saved_ = server().player(kVeteran);
    for (const auto& hero : saved_.heroes()) {
      if (hero.heroid() == heroId) return hero;
    }
    // ADD_FAILURE marks the test as failed without leaving the function, which still has to return
    // a reference. The first hero serves for that, so the player must have at least one.
    ADD_FAILURE() << "the server has no hero " << heroId;
    return saved_.heroes(0);
  }
  // Keeps the fetched player alive behind the reference that savedHero returns; a local copy would
  // be gone by the time the caller read it.
  test::SavedPlayer saved_;
};

// The Compose button on a hero's card takes its tap alone: the card beneath does not also say that the hero is not
// owned yet, nor open his page.
TEST_F(HeroGrowthJourney, ComposeOnACardIsTheButtonsTapAlone) {
  server().createRole("ann", "Ann");
  server().edit("ann", [](test::SavedPlayer& saved) {
    auto& heroes = *saved.mutable_heroes();
    heroes.erase(
        std::remove_if(heroes.begin(), heroes.end(), [](const auto& hero) { return hero.heroid() == guide::kLyra; }),
        heroes.end());
    // She is taken out of the formation as well, so that it does not place a hero whom the player
    // no longer has.
    auto& formation = *saved.mutable_formation();
    formation.erase(std::remove(formation.begin(), formation.end(), guide::kLyra), formation.end());
  });
  enterAs("ann");
  const RoleCfg* lyra = cfgRow<RoleCfg>(guide::kLyra);
  ASSERT_NE(lyra, nullptr);
  // Grants exactly the number of fragments that her row asks for, so composing is possible with
  // none to spare.
  server().grant("ann", {{CommonResourceType::Item, static_cast<uint32_t>(lyra->getDebris_id()),
                          static_cast<uint32_t>(lyra->getDebris_num())}});
  waitForAnswers();
  tap("btn_role");
  ASSERT_TRUE(waitForPanel(PanelType::Hero));
  settle();
  HeroCellEx* cell = cellOf(guide::kLyra);
  ASSERT_NE(cell, nullptr);
  // An owned cell would make the rest of the test meaningless: the card has to be one whose own
  // tap would answer with the toast looked for below.
  ASSERT_FALSE(cell->isOwned());
  tap(find("btn_compound", cell));
  // A short pause, taken before waiting for the server: the toast or the page would come from the
  // tap itself, and a later look could miss a toast that had already gone.
  wait(0.3f);
  EXPECT_FALSE(showsText(Lang::get("view", "hero", "toast", "hero", "result", "noget")));
  EXPECT_FALSE(isOpen(PanelType::HeroOperate));
  waitForAnswers();
  wait(1.5f);
  shot("hero/composed_lyra");
  EXPECT_NE(heroes().findHeroByID(guide::kLyra), nullptr);
  EXPECT_FALSE(findEvery<GachaShowHero>().empty()) << "she is revealed";
}

TEST_F(HeroGrowthJourney, ComposeEvolveAndAddAStar) {
  enterAs();
  open(PanelType::Hero);
  settle();

  // The heroes that can be composed come first.
  HeroCellEx* cell = findEvery<HeroCellEx>().front();
  // The steps below need a hero that is not owned yet but has his fragments, and the first cell is
  // expected to be one.
  ASSERT_FALSE(cell->isOwned());
  const uint32_t heroId = cell->getHeroID();
  tap(find("btn_compound", cell));
  waitForAnswers();
  wait(3);
  shot("hero/composed");
  // The model must hold the hero before the reveal is dismissed, which shows that composing does
  // not depend on the button that closes it.
  ASSERT_NE(heroes().findHeroByID(heroId), nullptr);
  tap("btn_sure");
  wait(1.5f);
  EXPECT_TRUE(findEvery<GachaShowHero>().empty());
  // The cell is looked up again by the hero's id, because the hero has changed from composable to
  // owned and the pointer from before need not stand for him any more.
  cell = cellOf(heroId);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isOwned());

  tap(cell);
  settle();
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->getHeroId(), heroId);
  expectPowerShown(heroId);

  // Evolve.
  const auto quality = static_cast<uint32_t>(heroes().findHeroByID(heroId)->getQuality());
  choosePage(*page(), "btn_evolve");
  HeroPage* evolve = pageOf(HeroOperatePanel::Page::Evolve);
  ASSERT_NE(evolve, nullptr);
  shot("hero/evolve");
  // Only what the step raises is green, on the page and in the result that it opens.
  const auto expectOnlyRisesGreen = [this](engine::Node* shown) {
    for (int attribute = 1; attribute <= 3; ++attribute) {
      const auto* from = find<lumo::Label>("attr_" + std::to_string(attribute) + "_from", shown);
      const auto* to = find<lumo::Label>("attr_" + std::to_string(attribute) + "_to", shown);
      ASSERT_TRUE(from && to);
      const bool rises = std::stoi(to->getString()) > std::stoi(from->getString());
      EXPECT_EQ(to->getTextColor() == from->getTextColor(), !rises) << to->getString();
      // In the result, a value that stays has a dimmed arrow and no burst.
      if (const auto* arrow = find<lumo::Widget>("attr_" + std::to_string(attribute) + "_arrow", shown)) {
        EXPECT_EQ(arrow->getOpacity() == 255, rises) << to->getString();
      }
      if (const auto* burst = find<Armature>("anim_" + std::to_string(attribute), shown)) {
        EXPECT_EQ(isShown(burst), rises) << to->getString();
      }
    }
  };
  expectOnlyRisesGreen(evolve);
  tap(find("btn_evolve", evolve));
  waitForAnswers();
  wait(3.5f);
  shot("hero/evolve_result");
  // The popup names the hero before and after the step; the page behind it has moved on to the next step.
  const std::string name = cfgRow<RoleCfg>(heroId)->getName();
  // Builds the name for a given quality step. If the hero stood at 2 before the tap, the popup
  // must go from the name of 2 to that of 3, while the page behind it already offers 3 to 4.
  const auto named = [&name](uint32_t step) { return name + getNameWithHeroQuality(static_cast<int>(step)); };
  const std::vector<HeroEvolveResult*> results = findEvery<HeroEvolveResult>();
  // Exactly one popup may be open, since the checks below read the first and would overlook a
  // second.
  ASSERT_EQ(results.size(), 1u);
  expectOnlyRisesGreen(results[0]);
  EXPECT_EQ(find<HeroLabel>("name_from", results[0])->getString(), named(quality));
  EXPECT_EQ(find<HeroLabel>("name_to", results[0])->getString(), named(quality + 1));
  EXPECT_EQ(find<HeroLabel>("name_to", results[0])->getString(), text("label_name", cellOf(heroId)))
      << "the name after the arrow is the one the hero's card carries now";
  EXPECT_EQ(find<HeroLabel>("name_from", evolve)->getString(), named(quality + 1));
  EXPECT_EQ(find<HeroLabel>("name_to", evolve)->getString(), named(quality + 2));
  tap("btn_ok");
  settle();
  EXPECT_EQ(static_cast<uint32_t>(heroes().findHeroByID(heroId)->getQuality()), quality + 1);
  // Compares with the server's copy too, because a client that only raised its own model would
  // pass the line above.
  EXPECT_EQ(savedHero(heroId).quality(), quality + 1);
  expectPowerShown(heroId);

  // A star, with fragments won since the hero was composed.
  server().grant(kVeteran,
                 {{CommonResourceType::Item, static_cast<uint32_t>(cfgRow<RoleCfg>(heroId)->getDebris_id()), 100}});
  // The granted fragments have to reach the client before the star page is opened and its button
  // tapped.
  waitForAnswers();
  const uint32_t stars = heroes().findHeroByID(heroId)->getStars();
  choosePage(*page(), "btn_upgrade");
  HeroPage* star = pageOf(HeroOperatePanel::Page::Star);
  ASSERT_NE(star, nullptr);
  shot("hero/star");
  tap(find("btn_upgrade", star));
  waitForAnswers();
  wait(3.5f);
  shot("hero/star_result");
  tap("btn_ok");
  settle();
  EXPECT_EQ(heroes().findHeroByID(heroId)->getStars(), stars + 1);
  EXPECT_EQ(savedHero(heroId).star(), stars + 1);
  expectPowerShown(heroId);

  // A skill.
  choosePage(*page(), "btn_skill");
  HeroPage* skills = pageOf(HeroOperatePanel::Page::Skills);
  ASSERT_NE(skills, nullptr);
  shot("hero/skills");
  HeroSkillCell* raised = nullptr;
  for (HeroSkillCell* cell : findEvery<HeroSkillCell>(skills)) {
    // Keeps the first cell that has an upgrade button; the test on raised stops later cells from
    // replacing it.
    if (!raised && find("btn_upgrade", cell)) raised = cell;
  }
  ASSERT_NE(raised, nullptr);
  const uint32_t skillId = raised->getSkillID();
  // Level, points, gold and price are read before the tap, because the raise changes them.
  const uint32_t level = heroes().getHeroSkillByID(heroId, skillId)->getLevel();
  const uint32_t points = player().getSkillPoint();
  const uint32_t gold = player().getGameCoin();
  // The price is taken from the cell's own label, so the gold checks below also prove that the
  // price shown is the price charged, on the client and on the server.
  const uint32_t cost = number("skill_cost", raised);
  tap(find("btn_upgrade", raised));
  waitForAnswers();
  settle();
  EXPECT_EQ(heroes().getHeroSkillByID(heroId, skillId)->getLevel(), level + 1);
  EXPECT_EQ(player().getSkillPoint(), points - 1);
  EXPECT_EQ(player().getGameCoin(), gold - cost);
  EXPECT_EQ(server().balance(kVeteran, Property::SkillPoint), points - 1);
  EXPECT_EQ(server().balance(kVeteran, Property::GameCoin), gold - cost);
  // Starts as false and is set only when the skill is found, so a skill missing from the saved
  // hero fails just as a wrong level does.
  bool savedLevel = false;
  for (const auto& skill : savedHero(heroId).skills()) {
    if (skill.id() == skillId) savedLevel = skill.level() == level + 1;
  }
  EXPECT_TRUE(savedLevel);
  expectPowerShown(heroId);

  // An upgrade whose answer the connection takes leaves the page usable: the next tap goes out.
  uint32_t next = 0;
  for (HeroSkillCell* cell : findEvery<HeroSkillCell>(skills)) {
    const auto terms = heroes().querySkillUpgradedInfo(heroId, cell->getSkillID());
    // The count comes before at(), which throws on a missing key. The first skill that has a
    // button and a true status is kept, and 0 stands for none found.
    if (!next && find("btn_upgrade", cell) && terms.count("status") && terms.at("status").asBool())
      next = cell->getSkillID();
  }
  ASSERT_NE(next, 0u) << "a skill that may rise";
  // Finds the button anew by skill id on each call, because the page loads again after the
  // reconnect and an earlier button pointer might not outlive that.
  const auto upgradeOf = [&]() -> lumo::Widget* {
    for (HeroSkillCell* cell : findEvery<HeroSkillCell>(skills)) {
      if (cell->getSkillID() == next) return find("btn_upgrade", cell);
    }
    return nullptr;
  };
  const uint32_t nextLevel = heroes().getHeroSkillByID(heroId, next)->getLevel();
  // Holds the answer back, so that the link is dropped while the request is still waiting for it.
  server().delayNext(eMessageHero_SkillUpLevel_C, 20);
  ASSERT_NE(upgradeOf(), nullptr);
  tap(upgradeOf());
  wait(0.2f);
  // This count already includes the tap whose answer will be lost. If it is 2 here, the check at
  // the end wants 3: one request for the new tap and no repeat of the lost one.
  const int asked = server().countRequests(eMessageHero_SkillUpLevel_C);
  // While the link is down the points' countdown stands; back, the page loads again and it runs.
  ASSERT_TRUE(skills->isScheduled("CUDOWN"));
  // Noted before the drop, so that a higher count can only come from entering the game again and
  // not from the first entry.
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  // Waiting for the countdown to stop proves that the page noticed the loss; without it, the check
  // that it runs again could be met by a countdown that had never stopped.
  EXPECT_TRUE(waitUntil([&] { return !skills->isScheduled("CUDOWN"); }, 30)) << describe();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  EXPECT_TRUE(skills->isScheduled("CUDOWN")) << describe();
  ASSERT_NE(upgradeOf(), nullptr) << describe();
  tap(upgradeOf());
  waitForAnswers();
  settle();
  EXPECT_EQ(server().countRequests(eMessageHero_SkillUpLevel_C), asked + 1) << describe();
  // Two taps were made but the level goes up by one, so the raise whose answer was lost has not
  // counted.
  EXPECT_EQ(heroes().getHeroSkillByID(heroId, next)->getLevel(), nextLevel + 1);
}

TEST_F(HeroGrowthJourney, TheNextBattleFightsWithTheNumbersThatThePageShows) {
  // The counter, dodge and energy bubbles look for their pictures among the resources, not where they are drawn.
  expectMissing("image/res/buff_bubble/");
  enterAs();
  uint32_t heroId = 0;
  for (const uint32_t placed : heroes().getFormation()) {
    // Takes the first place that is filled; a 0 in the formation is an empty place and is passed
    // over.
    if (!heroId && placed) heroId = placed;
  }
  ASSERT_NE(heroId, 0u);
  server().grant(kVeteran,
                 {{CommonResourceType::Item, static_cast<uint32_t>(cfgRow<RoleCfg>(heroId)->getDebris_id()), 200}});
  waitForAnswers();
  open(PanelType::Hero);
  settle();
  const auto onScreen = [&] {
    HeroCellEx* cell = cellOf(heroId);
    // A cell can exist beyond the visible part of the list, so its centre must also lie 150 clear
    // of the right edge. In a window 1136 wide, that means left of 986.
    return cell && centreOf(*cell).x < engine::director().getWinSize().width - 150;
  };
  // Pages to the right until the cell can be tapped or the arrow is gone, so the loop ends even if
  // the hero is not in the list.
  while (!onScreen() && shows("btn_arrow_right")) {
    tap("btn_arrow_right");
    wait(1);
  }
  ASSERT_NE(cellOf(heroId), nullptr);
  tap(cellOf(heroId));
  settle();

  choosePage(*page(), "btn_evolve");
  tap(find("btn_evolve", pageOf(HeroOperatePanel::Page::Evolve)));
  waitForAnswers();
  wait(3.5f);
  tap("btn_ok");
  settle();
  choosePage(*page(), "btn_upgrade");
  tap(find("btn_upgrade", pageOf(HeroOperatePanel::Page::Star)));
  waitForAnswers();
  wait(3.5f);
  tap("btn_ok");
  settle();
  // The last of the skills that can be raised is one that adds to the attributes.
  choosePage(*page(), "btn_skill");
  HeroSkillCell* raised = nullptr;
  for (HeroSkillCell* cell : findEvery<HeroSkillCell>(pageOf(HeroOperatePanel::Page::Skills))) {
    if (find("btn_upgrade", cell)) raised = cell;
  }
  ASSERT_NE(raised, nullptr);
  const uint32_t skillLevel = heroes().getHeroSkillByID(heroId, raised->getSkillID())->getLevel();
  tap(find("btn_upgrade", raised));
  waitForAnswers();
  settle();
  EXPECT_EQ(heroes().getHeroSkillByID(heroId, raised->getSkillID())->getLevel(), skillLevel + 1);

  choosePage(*page(), "btn_detail");
  // Read only after the three raises and before the battle begins, as these are the numbers that
  // the fighter is held to.
  const uint32_t shownHp = number("label_attr_1");
  const uint32_t shownAttack = number("label_attr_2");
  const uint32_t shownDefence = number("label_attr_3");
  shot("hero/detail_after_growth");
  expectPowerShown(heroId);

  open(PanelType::Level, engine::Value(106));
  waitFor("btn_fight");
  settle();
  tap("btn_fight");
  // The battle manager may not exist yet, so the pointer is tested before its data is asked for.
  // Waiting for a filled role table keeps the search below from running before the fighters have
  // been made.
  ASSERT_TRUE(
      waitUntil([] { return BattleMgr::getInstance() && !BattleMgr::getInstance()->getDS()->getRoleDict().empty(); }));
  const BattleRole* fighter = nullptr;
  for (const auto& [id, role] : BattleMgr::getInstance()->getDS()->getRoleDict()) {
    // The side is checked along with the hero's id, since an enemy could be built from the same
    // configured hero. The raw pointer is borrowed from the table and is used only while the
    // battle lasts.
    if (role->getSide() == BattleSide::Own && role->getCID() == heroId) fighter = role.get();
  }
  ASSERT_NE(fighter, nullptr);
  // The comparison is with the fighter's original attributes, so what happens to him during the
  // fight does not disturb it. The casts drop any fraction, as a label with whole numbers does:
  // 152.7 would compare as 152.
  EXPECT_EQ(fighter->getOriginAttr()->getMaxHP(), shownHp);
  EXPECT_EQ(static_cast<uint32_t>(fighter->getOriginAttr()->getAttack()), shownAttack);
  EXPECT_EQ(static_cast<uint32_t>(fighter->getOriginAttr()->getDefence()), shownDefence);

  // Leave the field as a player would.
  ASSERT_TRUE(waitFor("btnPause"));
  wait(1);
  tap("btnPause");
  ASSERT_TRUE(waitFor("btnQuit"));
  tap("btnQuit");
  ASSERT_TRUE(waitFor("btn_agree"));
  tap("btn_agree");
  wait(3);
}

}  // namespace
}  // namespace velmora
