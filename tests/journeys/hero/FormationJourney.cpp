/*
 * Edits a formation of six places by taps, drags and the hero picker, and compares the server's
 * save with the client's heroes and the places as drawn. Places are numbered from 0, and a hero id
 * of 0 marks an empty one. Where a gesture must change nothing, the tests also count the requests,
 * since an unchanged save alone would not tell a refused request from one never sent. The last two
 * tests choose another leader and fill the last place of a save that is too short.
 */
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/entry/role/RolePlayerEx.h"
#include "Classes/view/hero/formation/FormationPanel.h"
#include "Classes/view/hero/formation/FormationPosCell.h"
#include "Classes/view/hero/formation/HeroList.h"
#include "Classes/view/hero/order/AttackHead.h"
#include "hero.pb.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

class FormationJourney : public HeroJourney {
 protected:
  void openFormation() {
    open(PanelType::Formation);
    wait(1);
  }
  // The panel has to be open: the pointer is dereferenced unchecked, and place() goes through here
  // too.
  FormationPanel& panel() { return *views().getPanel<FormationPanel>(PanelType::Formation); }
  Vec2 place(int index) { return centreOf(*panel().cellAt(index)); }
  /// Beside every place.
  Vec2 offTheField() { return centreOf(*find("leader_card")); }
  /// The heroes of the attack order's heads, in order.
  std::vector<uint32_t> attackOrder() {
    std::vector<uint32_t> heroIds;
    for (const AttackHead* head : findEvery<AttackHead>(find("attack_link"))) {
      // Heads without a hero carry 0 and are left out, so the list can be shorter than the row of
      // heads.
      if (head->getHeroID() != 0) heroIds.push_back(head->getHeroID());
    }
    return heroIds;
  }
  int formationRequests() { return server().countRequests(eMessageHero_SetFormation_C); }
  void dragAndSettle(Vec2 from, Vec2 to) {
    drag(from, to, 0.5f);
    waitForAnswers();
    settle();
  }
};

TEST_F(FormationJourney, APlaceIsFilledByATapMovedByADragAndEmptiedByADragOut) {
  enterAs();
  openFormation();
  shot("formation/panel");
  const std::vector<uint32_t> before = savedFormation();
  // The test reads places 0, 2 and 5 of this list, so a shorter one has to stop it here.
  ASSERT_GE(before.size(), 6u);
  ASSERT_NE(before[0], 0u);
  ASSERT_EQ(before[5], 0u) << "the veteran keeps the last place free";
  EXPECT_EQ(text("label_battle_mum"), "5/5");
  EXPECT_NE(panel().cellAt(0)->getHeroRole(), nullptr);
  const std::vector<uint32_t> chain = attackOrder();
  EXPECT_FALSE(chain.empty());
  for (const uint32_t heroId : chain) EXPECT_TRUE(heroes().isInTeam(heroId)) << heroId;

  // Out of the formation: the figure follows the finger and goes.
  press(place(0));
  // The way out is made in steps rather than by drag(), which leaves a moment for the shot while
  // the finger still holds the figure.
  moveTo(place(0) + Vec2(40, 40));
  moveTo(offTheField());
  shot("formation/drag");
  release();
  waitForAnswers();
  settle();
  // The save, the client's formation and the drawn cell are checked one by one, since each could
  // lag behind the others.
  EXPECT_EQ(savedFormation()[0], 0u);
  EXPECT_EQ(heroes().getFormation()[0], 0u);
  EXPECT_EQ(panel().cellAt(0)->getType(), FormationPosCell::Type::Empty);
  EXPECT_EQ(text("label_battle_mum"), "4/5");
  EXPECT_FALSE(std::ranges::count(attackOrder(), before[0])) << "the attack order follows";

  // A tap opens the picker, whose heroes outside the formation come first.
  tap(place(5));
  waitFor("grid_view");
  settle();
  shot("formation/picker");
  const std::vector<HeroCell*> cells = findEvery<HeroCell>();
  ASSERT_FALSE(cells.empty());
  const uint32_t picked = cells.front()->getHeroID();
  // The hero just dragged out guarantees at least one outside the formation, so the first cell
  // must be such a hero.
  EXPECT_FALSE(heroes().isInTeam(picked));
  for (size_t i = 1; i < cells.size(); ++i) {
    const uint32_t above = cells[i - 1]->getHeroID();
    const uint32_t below = cells[i]->getHeroID();
    // False sorts before true: flags of 0, 0, 1, 1 pass, while a placed hero above a free one
    // gives 1 <= 0 and fails. Within a group the power may stay equal or fall, but not rise.
    EXPECT_LE(heroes().isInTeam(above), heroes().isInTeam(below)) << "heroes outside the formation first";
    if (heroes().isInTeam(above) == heroes().isInTeam(below)) {
      EXPECT_GE(heroes().findHeroByID(above)->getPower(), heroes().findHeroByID(below)->getPower());
    }
  }
  // The placed heroes, at the end of the list, are refused.
  swipe("grid_view", Vec2(0, 400));
  wait(1);
  // Looked up again, because the grid shows other heroes once it has been scrolled.
  const std::vector<HeroCell*> lower = findEvery<HeroCell>();
  ASSERT_FALSE(lower.empty());
  ASSERT_TRUE(heroes().isInTeam(lower.back()->getHeroID()));
  tap(lower.back());
  EXPECT_TRUE(waitForText("in the formation already", 2));
  EXPECT_FALSE(findEvery<HeroList>().empty()) << "the picker stays";
  swipe("grid_view", Vec2(0, -400));
  wait(1);
  // Back at the top, the first cell must again be the hero noted as picked, which the checks below
  // compare with the save.
  tap(findEvery<HeroCell>().front());
  waitForAnswers();
  settle();
  EXPECT_TRUE(findEvery<HeroList>().empty());
  EXPECT_EQ(savedFormation()[5], picked);
  EXPECT_EQ(panel().cellAt(5)->getHeroID(), picked);

  // A drag onto another place moves the hero there.
  const uint32_t third = before[2];
  // Place 0 was emptied at the start, so this is a move and not an exchange, and place 2 is left
  // with 0.
  dragAndSettle(place(2), place(0));
  EXPECT_EQ(savedFormation()[0], third);
  EXPECT_EQ(savedFormation()[2], 0u);
  EXPECT_EQ(panel().cellAt(0)->getHeroID(), third);
  ASSERT_NE(panel().cellAt(0)->getHeroRole(), nullptr);
  shot("formation/moved");
}

TEST_F(FormationJourney, TheLeaderStaysAndADragBackToItsPlaceChangesNothing) {
  enterAs();
  openFormation();
  const int leaderPlace = heroes().inTeamPos(account().getLeader());
  // A negative place would mean that the leader is not in the formation, and there would be no
  // cell to drag from.
  ASSERT_GE(leaderPlace, 0);
  const std::vector<uint32_t> before = savedFormation();

  dragAndSettle(place(leaderPlace), offTheField());
  EXPECT_TRUE(showsText("The leader cannot leave"));
  // No request at all: the client turns the drag down by itself, unlike the sixth hero below, whom
  // the server refuses.
  EXPECT_EQ(formationRequests(), 0);
  EXPECT_NE(panel().cellAt(leaderPlace)->getHeroRole(), nullptr) << "the figure is back";

  // Far enough to be a drag, and back: the figure returns and nothing is asked.
  press(place(3));
  moveTo(place(3) + Vec2(60, 0));
  // The finger ends where it began, so the 60 units travelled in between must be remembered.
  // Judged by its end point alone, the gesture would be a tap and would open the picker.
  moveTo(place(3));
  release();
  settle();
  EXPECT_FALSE(shows("grid_view")) << "a drag is no tap";
  EXPECT_EQ(formationRequests(), 0);
  EXPECT_EQ(savedFormation(), before);
  EXPECT_NE(panel().cellAt(3)->getHeroRole(), nullptr);

  // A drag from an empty place does nothing either.
  dragAndSettle(place(5), place(0));
  EXPECT_EQ(formationRequests(), 0);

  // Five fight at most: the server refuses a sixth, and the place stays empty.
  tap(place(5));
  waitFor("grid_view");
  settle();
  // The first cell is a hero outside the formation, so the client's own refusal of placed heroes
  // does not step in and the request reaches the server.
  tap(findEvery<HeroCell>().front());
  expectRefusal(msg::hero::eErrorcodeHero_FightFull);
  waitForAnswers();
  EXPECT_EQ(savedFormation(), before);
  EXPECT_EQ(panel().cellAt(5)->getType(), FormationPosCell::Type::Empty);
  EXPECT_EQ(text("label_battle_mum"), "5/5");
}

TEST_F(FormationJourney, TheLeaderIsChosenAmongTheHeroesPlaced) {
  enterAs();
  openFormation();
  const uint32_t leader = account().getLeader();
  act("btn_leader");
  waitFor("grid_view");
  settle();
  shot("formation/leader_picker");
  const std::vector<HeroCell*> cells = findEvery<HeroCell>();
  ASSERT_GE(cells.size(), 2u);
  for (const HeroCell* cell : cells) EXPECT_TRUE(heroes().isInTeam(cell->getHeroID()));
  // Choosing the present leader would prove nothing, so the second cell is taken when the first is
  // the leader's. This is why two cells are needed.
  HeroCell* other = cells.front()->getHeroID() == leader ? cells[1] : cells.front();
  const uint32_t chosen = other->getHeroID();
  hold(other, 1);  // a long press picks as a tap does
  waitForAnswers();
  settle();
  EXPECT_EQ(server().player(kVeteran).leader(), chosen);
  EXPECT_EQ(server().countRequests(eMessageHero_SetLeader_C), 1)
      << "the release after the long press picks nothing more";
  EXPECT_EQ(account().getLeader(), chosen);
}

TEST_F(FormationJourney, AShortSavedFormationStillHasSixPlaces) {
  server().createRole(kVeteran);
  // The role is created first so that there is a save to cut. Three entries remain, places 0 to 2,
  // and the panel has to draw places 3 to 5 without any saved entry behind them.
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.mutable_formation()->Truncate(3); });
  enterAs();
  openFormation();
  EXPECT_EQ(panel().cellAt(5)->getType(), FormationPosCell::Type::Empty);
  EXPECT_EQ(text("label_battle_mum"), "3/5");

  tap(place(5));
  waitFor("grid_view");
  settle();
  const uint32_t picked = findEvery<HeroCell>().front()->getHeroID();
  tap(findEvery<HeroCell>().front());
  waitForAnswers();
  settle();
  // Filling place 5 of a list of three has to lengthen it to six; a hero merely appended would
  // land at index 3.
  ASSERT_EQ(savedFormation().size(), 6u);
  EXPECT_EQ(savedFormation()[5], picked);
  EXPECT_EQ(panel().cellAt(5)->getHeroID(), picked);
}

}  // namespace
}  // namespace velmora
