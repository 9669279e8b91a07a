/*
 * Feeds experience items to heroes from two pages, the item's list of heroes and the hero's own
 * experience page, by long presses and by taps. After a gesture settles, the tests compare the
 * recorded use requests with the units expected, and check the server's save and the client's
 * models against them. The requests add up within a test, so each later gesture is read at the
 * next index.
 */
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/hero/exp/HeroExp.h"
#include "Classes/view/hero/exp/HeroFeedCell.h"
#include "Classes/view/hero/exp/ItemUseToHero.h"
#include "item.pb.h"
#include "tests/journeys/hero/HeroJourney.h"

namespace velmora {
namespace {

// The saved readers look at the server's copy of the veteran and give 0 when no record has the id,
// so a missing item reads the same as one with a count of 0.
class FeedingJourney : public HeroJourney {
 protected:
  static constexpr uint32_t kTea = 1001;  // 60 experience a cup
  static constexpr uint32_t kMead = 1002;
  static constexpr uint64_t kTeaExp = 60;
  /// The grid and the button see a long press after 0.6 s, and a unit goes every 0.3 s from then on: three.
  static constexpr float kThreeUnits = 1.65f;

  // Looks in the client's bag, so it has to come after enterAs. An item that the bag lacks gives
  // 0.
  uint64_t entityOf(uint32_t itemId) {
    const BaseItemVO* item = bag().getItemForCID(itemId);
    return item ? item->getEntityID() : 0;
  }
  uint32_t savedCount(uint64_t entityId) {
    const test::SavedPlayer saved = server().player(kVeteran);
    for (const auto& item : saved.items()) {
      if (item.base().entityid() == entityId) return item.base().count();
    }
    return 0;
  }
  uint64_t savedExp(uint32_t heroId) {
    const test::SavedPlayer saved = server().player(kVeteran);
    for (const auto& hero : saved.heroes()) {
      if (hero.heroid() == heroId) return hero.exp();
    }
    return 0;
  }
  std::vector<msg::item::MessageUsePropRequest> uses() { return server().requests<msg::item::MessageUsePropRequest>(); }
  bool showsEffect(const Node* row) {
    // Matched by the effect's source, so another animation within the row does not count as the
    // light.
    return std::ranges::any_of(findEvery<Armature>(row), [](const Armature* effect) {
      return effect->getSource() == "ui_effect/heroLvIncrease/data.xml";
    });
  }
  // Hides the inherited settle. The answers come first, and the second after them lets the page
  // show them and the row's light play out.
  void settle() {
    waitForAnswers();
    wait(1);
  }
};

TEST_F(FeedingJourney, AHeldRowUsesAUnitEachTickAndItsReleaseSpendsNoMore) {
  enterAs();
  const uint64_t tea = entityOf(kTea);
  const uint32_t cups = savedCount(tea);
  // The test uses four cups, three by the hold and one by the tap. The counts are unsigned, so
  // with fewer than four cups - 4 would wrap round.
  ASSERT_GE(cups, 5u);
  open(PanelType::ItemUseToHero, Value(ValueMap{{"entityID", Value(std::to_string(tea))}}));
  waitFor("grid_view");
  wait(0.5f);
  const std::vector<HeroUpgradeCell*> rows = findEvery<HeroUpgradeCell>();
  ASSERT_GE(rows.size(), 2u);
  const uint32_t heroId = rows.front()->getHeroID();
  const uint64_t exp = savedExp(heroId);

  press(centreOf(*rows.front()));
  // Units fall at 0.9, 1.2 and 1.5 s. The release at 1.65 s stands halfway to the fourth at 1.8 s,
  // so a slightly early or late frame does not change the count.
  wait(kThreeUnits);
  EXPECT_EQ(text("upgrade_num", rows.front()), "x3");
  shot("hero/item_use_hold");
  release();
  settle();
  ASSERT_EQ(uses().size(), 1u) << "one request for the hold, and none for the release";
  EXPECT_EQ(uses()[0].count(), 3u);
  EXPECT_EQ(uses()[0].params(), std::to_string(heroId));
  EXPECT_EQ(savedCount(tea), cups - 3);
  EXPECT_EQ(savedExp(heroId), exp + 3 * kTeaExp);
  EXPECT_EQ(bag().getItemForEntityID(tea)->getCount(), cups - 3);

  tap(rows[1]);
  // Looked for before settling, because the light has gone by the time settle returns.
  EXPECT_TRUE(showsEffect(rows[1])) << "each unit lights the row up";
  settle();
  EXPECT_FALSE(showsEffect(rows[1])) << "and the light goes when it has played";
  ASSERT_EQ(uses().size(), 2u);
  EXPECT_EQ(uses()[1].count(), 1u);
  // The row counts its own units: x1, not x4 carried on from the row above.
  EXPECT_EQ(text("upgrade_num", rows[1]), "x1");
  EXPECT_EQ(savedCount(tea), cups - 4);
}

TEST_F(FeedingJourney, AHeroWhoCanTakeNoMoreIgnoresTheHoldAndTheTapsAndTheOthersStillTakeUnits) {
  static constexpr uint32_t kElixir = 1004;  // 7500 experience
  enterAs();
  const uint64_t elixir = entityOf(kElixir);
  open(PanelType::ItemUseToHero, Value(ValueMap{{"entityID", Value(std::to_string(elixir))}}));
  waitFor("grid_view");
  wait(0.5f);
  const std::vector<HeroUpgradeCell*> rows = findEvery<HeroUpgradeCell>();
  ASSERT_GE(rows.size(), 2u);
  const uint32_t heroId = rows.front()->getHeroID();

  press(centreOf(*rows.front()));
  // After the 0.6 s of the press, 7.4 s remain, which is room for 24 ticks of 0.3 s. A count below
  // 20 therefore means that the hero's limit ended the feeding and not the release.
  wait(8);  // far more ticks than the levels up to the role's take
  release();
  settle();
  ASSERT_EQ(uses().size(), 1u);
  const uint32_t used = uses()[0].count();
  EXPECT_GT(used, 0u);
  EXPECT_LT(used, 20u) << "the ticks after the last level use nothing";
  EXPECT_TRUE(shows("box_exp_full")) << "the full mark shows";
  EXPECT_EQ(heroes().findHeroByID(heroId)->getLevel(), player().getLv());
  // The veteran starts with 60 elixirs, more than the hold has ticks, so the stock cannot be what
  // stops it.
  EXPECT_EQ(savedCount(elixir), 60 - used);
  shot("hero/item_use_full");

  tap(rows.front());
  settle();
  EXPECT_EQ(uses().size(), 1u) << "a tap on a full hero does nothing";
  tap(rows[1]);
  settle();
  EXPECT_EQ(uses().size(), 2u);
}

TEST_F(FeedingJourney, TheExperiencePageFeedsItsHeroByHoldingAndByTapsOfTheChosenItem) {
  enterAs();
  const uint32_t heroId = heroes().getHeroList().front()->getHeroId();
  const uint64_t exp = savedExp(heroId);
  const uint64_t tea = entityOf(kTea);
  const uint64_t mead = entityOf(kMead);
  HeroExp* page = HeroExp::create(heroId);
  ASSERT_NE(page, nullptr);
  page->show();
  wait(1);
  shot("hero/exp_page");

  hold("hero_only", kThreeUnits);
  settle();
  ASSERT_EQ(uses().size(), 1u) << "no tap after the hold";
  EXPECT_EQ(uses()[0].entityid(), tea) << "the first item of the strip is chosen";
  EXPECT_EQ(uses()[0].count(), 3u);
  EXPECT_EQ(savedExp(heroId), exp + 3 * kTeaExp);

  const std::vector<ExpItemCell*> items = findEvery<ExpItemCell>();
  ASSERT_GE(items.size(), 2u);
  // The choice lasts beyond one feeding: the tap on the hero uses whichever item of the strip was
  // tapped last.
  tap(items[1]);
  tap("hero_only");
  settle();
  ASSERT_EQ(uses().size(), 2u);
  EXPECT_EQ(uses()[1].entityid(), mead);
  EXPECT_EQ(uses()[1].count(), 1u);

  // Units that cross levels: the prediction agrees with what the server made of them.
  const uint32_t level = heroes().findHeroByID(heroId)->getLevel();
  ASSERT_GE(items.size(), 4u);
  tap(items[3]);
  // Two taps with no wait for answers between them, so the second unit can be counted on top of a
  // first that the server may not have confirmed yet.
  tap("hero_only");
  tap("hero_only");
  settle();
  wait(1);
  const uint32_t reached = heroes().findHeroByID(heroId)->getLevel();
  EXPECT_GT(reached, level);
  EXPECT_EQ(text("item_level"), "LV " + std::to_string(reached));
  // A level crossed wrongly on the client would show here as experience that differs from the
  // save.
  EXPECT_EQ(savedExp(heroId), heroes().findHeroByID(heroId)->getExp());
  shot("hero/exp_levels");

  act("btn_more");
  wait(0.5f);
  shot("hero/exp_all");
  EXPECT_FALSE(shows("hero_only"));
  EXPECT_FALSE(findEvery<HeroExpCell>().empty());
}

}  // namespace
}  // namespace velmora
