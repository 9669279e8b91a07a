// Controls that look live to a new player: each acts when tapped, or says why it cannot, also while a guide's step
// holds the touches beside its hole.
#include <gtest/gtest.h>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/base/Lang.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/view/common/popup/ToastView.h"
#include "Classes/view/hero/growth/HeroUpgrade.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "lumo/widget/GridView.h"
#include "role.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

constexpr const char* kNew = "mira";
/// In the order of play.
constexpr uint32_t kGuidesInOrder[] = {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301,
                                       11101, 11201, 10901, 11001, 11501, 11601, 12101, 11401, 12201,
                                       11701, 11801, 11901, 12001, 12511, 12601, 12401, 12501, 12701};

class DeadControlsJourney : public testing::Test, protected test::Journey {
 protected:
  /// A new account that has played the guides before that one; at level 8, where the adventures open, with what the
  /// levels up to it open.
  void newcomerAt(int guide, bool atLevel8 = true) {
    server().createNewcomer(kNew);
    server().edit(kNew, [guide, atLevel8](test::SavedPlayer& saved) {
      auto& guidance = *saved.mutable_guidance();
      for (const uint32_t earlier : kGuidesInOrder) {
        if (std::cmp_equal(earlier, guide)) break;
        guidance.add_finished_guides(earlier);
      }
      guidance.set_guide(guidance.finished_guides(guidance.finished_guides_size() - 1));
      guidance.set_state(NewbieMgr::kFinished);
      if (!atLevel8) return;
      constexpr uint32_t kExpOfLevel8 = 500;
      (*saved.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Exp)] = kExpOfLevel8;
      for (auto& hero : *saved.mutable_heroes()) hero.set_exp(kExpOfLevel8);
      for (const uint32_t feature : {8, 12, 9, 21, 27, 17, 25, 13, 19}) saved.add_features(feature);
    });
  }

  NewbieLayer* step() {
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }
  int stepRow() { return step() ? static_cast<int>(step()->getRow()->getId()) : 0; }

  /// Follows the guide through its holes, reading the dialogues, until that row shows.
  bool followTo(int row) {
    for (float played = 0; played < 30; played += 0.25f) {
      if (stepRow() == row) return true;
      if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front())) {
        Stage::tap(windowCentre());
      } else if (NewbieLayer* layer = step(); layer && layer->getRow()->getMask() != 0) {
        const engine::Rect hole = layer->getFocusRect();
        Stage::tap(hole.size.width > 0 ? Vec2{hole.getMidX(), hole.getMidY()} : windowCentre());
        for (float waited = 0; waited < 3 && step() == layer && stepRow() != row; waited += 0.25f) wait(0.25f);
      }
      wait(0.25f);
    }
    ADD_FAILURE() << "row " << row << " never shows; " << describe();
    return false;
  }

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }

  /// A tap at the widget's middle, whatever lies over it; true when a toast came of it, and that toast's text.
  std::optional<std::string> toastOfTap(const engine::Node& widget) {
    const unsigned before = ToastView::lastShown().count;
    Stage::tap(centreOf(widget));
    wait(0.3f);
    waitForAnswers();
    if (ToastView::lastShown().count == before) return std::nullopt;
    return ToastView::lastShown().text;
  }

  static std::string heldWords() { return Lang::get("view", "story", "guide", "held"); }
};

// The paged strips that a new account meets in the adventures: each arrow shows while there is more on its side and
// moves the strip when tapped; a card that is still closed shows why on its face, and a tap on it opens nothing.
TEST_F(DeadControlsJourney, TheAdventuresArrowsMoveTheirStripAndAClosedCardShowsWhy) {
  newcomerAt(guide::kTreasureTrail);  // the adventures' guides done, the trail's still to come at level 12
  enterAs(kNew);
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  waitForAnswers();
  settle();
  ASSERT_FALSE(NewbieMgr::getInstance()->isRunning()) << describe();

  auto* grid = find<lumo::GridView>("grid_view");
  ASSERT_TRUE(grid);
  const auto walk = [&](const char* arrow, const char* other) {
    EXPECT_FALSE(shows(other)) << "at the end it leaves";
    for (int page = 0; page < 10 && shows(arrow); ++page) {
      const float was = grid->getContainer()->getPositionX();
      tap(arrow);
      waitUntil([&] { return !grid->isScrolling(); }, 5);
      settle();
      EXPECT_NE(grid->getContainer()->getPositionX(), was) << arrow << " does nothing on page " << page;
      EXPECT_TRUE(shows(other)) << "there is more behind";
    }
    EXPECT_FALSE(shows(arrow)) << "at the end";
  };
  walk("btn_arrow_right", "btn_arrow_left");

  // The closed cards at the end of the strip: the tower, the trail, the escort and the world bosses.
  int closed = 0;
  for (ActivityStoryCell* card : findEvery<ActivityStoryCell>()) {
    const engine::Rect seen = shownPart(*card);
    if (!find("box_tips", card) || seen.size.width < card->getContentSize().width / 2) continue;
    const std::string reason = text("text_tips", card);
    EXPECT_TRUE(find("text_tips", card) && !reason.empty()) << "a closed card does not say why";
    toastOfTap(*card);
    EXPECT_TRUE(isOpen(PanelType::ActivityStory));
    EXPECT_FALSE(isOpen(PanelType::Level));
    ++closed;
  }
  EXPECT_GT(closed, 0) << describe();
  shot("story/adventures_closed_card");
  walk("btn_arrow_left", "btn_arrow_right");

  // The piglet chase's difficulties, the harder two of which open later.
  const auto cards = findEvery<ActivityStoryCell>();
  ActivityStoryCell* piglets = nullptr;
  for (ActivityStoryCell* card : cards) {
    if (text("text_can_get", card) == "Gold" && shownPart(*card).size.width > 0) piglets = card;
  }
  ASSERT_TRUE(piglets) << describe();
  tap(piglets);
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStoryDifficulty));
  waitForAnswers();
  settle();
  int locked = 0;
  for (ActivityStoryDifficultyCell* card : findEvery<ActivityStoryDifficultyCell>()) {
    if (!find("status_lock", card) || shownPart(*card).size.width <= 0) continue;
    const std::string reason = text("tips", card);
    EXPECT_TRUE(find("tips", card) && !reason.empty()) << "a locked difficulty does not say why";
    toastOfTap(*card);
    EXPECT_FALSE(isOpen(PanelType::Level));
    ++locked;
  }
  EXPECT_GT(locked, 0) << describe();
}

// While a step holds the touches beside its hole, a tap on a control there is told why it does nothing, and the
// step stays: the strip's arrow, a card that is not the step's, the back button.
TEST_F(DeadControlsJourney, AStepThatHoldsTheTouchesSaysWhyATapBesideItsHoleDoesNothing) {
  newcomerAt(guide::kGoldDungeon);
  enterAs(kNew);
  ASSERT_TRUE(followTo(guide::kGoldDungeon + 1));
  ASSERT_TRUE(isOpen(PanelType::ActivityStory));
  settle();
  auto* grid = find<lumo::GridView>("grid_view");
  ASSERT_TRUE(grid && shows("btn_arrow_right"));
  const float was = grid->getContainer()->getPositionX();
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 2u);
  const std::vector<const engine::Node*> controls{find("btn_arrow_right"), cards[0], find("btn_back")};
  for (const engine::Node* control : controls) {
    ASSERT_TRUE(control);
    const auto said = toastOfTap(*control);
    EXPECT_EQ(said.value_or("nothing"), heldWords()) << control->getName();
    EXPECT_EQ(stepRow(), guide::kGoldDungeon + 1) << "the step stays";
  }
  shot("story/guide_holds_the_arrow");
  EXPECT_EQ(grid->getContainer()->getPositionX(), was);
  EXPECT_TRUE(isOpen(PanelType::ActivityStory));
  // Nothing is said of a tap on the bare screen, which nothing takes.
  const unsigned before = ToastView::lastShown().count;
  Stage::tap({windowCentre().x, 4});
  wait(0.3f);
  EXPECT_EQ(ToastView::lastShown().count, before);
  // The step's own card leads on.
  ASSERT_TRUE(followTo(guide::kGoldDungeon + 2));
}

// Aren's first star, as its guide gives it: Add a Star, tapped again at 0/25 while the last step points at the back
// button, says why it does nothing.
TEST_F(DeadControlsJourney, AddAStarAfterTheGuidesStarSaysWhyItDoesNothing) {
  newcomerAt(guide::kStarUp, false);
  // The fragments of the first star box, which this guide spends: the table gives a hero's the id 100000 + its own.
  constexpr uint32_t kArensFragments = 100000 + guide::kFirstHero;
  server().grant(kNew, {{CommonResourceType::Item, kArensFragments, 10}});
  enterAs(kNew);
  ASSERT_TRUE(followTo(guide::kStarUp + 5)) << "the last step, over the back button";
  const auto pages = findEvery<HeroUpgrade>();
  ASSERT_EQ(pages.size(), 1u);
  lumo::Widget* add = find("btn_upgrade", pages.front());
  ASSERT_TRUE(add && isShown(add));
  EXPECT_EQ(text("debris_num", pages.front()), "0/25");
  const auto said = toastOfTap(*add);
  EXPECT_EQ(said.value_or("nothing"), heldWords());
  shot("hero/star_held_by_its_guide");
  EXPECT_EQ(stepRow(), guide::kStarUp + 5) << "the step stays";
}

}  // namespace
}  // namespace velmora
