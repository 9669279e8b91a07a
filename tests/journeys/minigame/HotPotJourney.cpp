// The veteran plays the hot pot from the adventures, skips a play, and is turned away, all by touches.
#include <gtest/gtest.h>

#include "Classes/config/CfgMgr.h"
#include "Classes/model/rules/HotPotRules.h"
#include "Classes/model/vo/PrizeRes.h"
#include "Classes/view/minigame/HotPotPanel.h"
#include "Classes/view/minigame/HotPotResultPanel.h"
#include "Classes/view/minigame/HotpotFood.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "activity.pb.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

namespace activity = msg::activity;

// The tests hold no panel between steps: game() and result() look it up on each call, so a panel
// that has closed comes back as null instead of a stale pointer.
class HotPotJourney : public testing::Test, protected test::Journey {
 protected:
  HotPotPanel* game() { return dynamic_cast<HotPotPanel*>(views().getPanel(PanelType::HotPot)); }
  // Looks only at the topmost panel, so it is null while a panel of another type is in front.
  // Tests wait for it to become non-null before they read from it.
  HotPotResultPanel* result() { return dynamic_cast<HotPotResultPanel*>(views().getTopPanel()); }

  /// From the town, through the adventures' card.
  void openFromTheAdventures(Where where = Where::current()) {
    // A failed ASSERT leaves this helper only, not the test that called it. That is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    tap("btn_entrust", where);
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10, where));
    waitForAnswers(where);
    settle();
    openTheCard(where);
  }

  // Separate from the way in from the town, because the adventures are still open after the game
  // closes and its card can be tapped again from there.
  void openTheCard(Where where = Where::current()) {
    ActivityStoryCell* card = nullptr;
    for (ActivityStoryCell* cell : findEvery<ActivityStoryCell>()) {
      // The card is known by the reward it shows. The check for null keeps the first match when
      // several cards offer the same.
      if (!card && text("text_can_get", cell, where) == "Stamina") card = cell;
    }
    ASSERT_TRUE(card) << describe();
    tap(card, where);
    ASSERT_TRUE(waitForPanel(PanelType::HotPot, 10, where)) << describe();
    settle();
  }

  /// The dropped foods in the pot; the decorative ones have no uid.
  std::vector<HotpotFood*> droppedFoods() {
    std::vector<HotpotFood*> dropped;
    for (HotpotFood* food : findEvery<HotpotFood>(find("foodContainer"))) {
      // Hidden foods are passed over too, since a tap needs something on show to land on.
      if (food->getUid() != 0 && isShown(food)) dropped.push_back(food);
    }
    return dropped;
  }

  std::vector<activity::MessageHotPotReportRequest> reports() {
    return server().requests<activity::MessageHotPotReportRequest>();
  }
};

TEST_F(HotPotJourney, APlayIsEatenToTheEndAndItsScoreEarnsStamina) {
  server().createRole(kVeteran);
  // Read before the play, so that the final balance can be checked as this amount plus what the
  // score earned.
  const uint32_t strength = server().balance(kVeteran, PropertyTypeEnum::Strength);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  // Counts the decorative foods as well, which droppedFoods() would leave out.
  EXPECT_EQ(findEvery<HotpotFood>(find("foodContainer")).size(), 7u) << "the pot is laid before the play";
  shot("minigame/hotpot");

  tap("btnStart");
  waitForAnswers();
  ASSERT_TRUE(waitUntil([this] { return game() && game()->getGame().isClockRunning(); }, 10)) << describe();
  EXPECT_TRUE(shows("boxLeft"));
  EXPECT_FALSE(shows("btnStart"));
  // Nothing may have dropped yet at this moment, so an empty pot passes. Only a food that is there
  // must have its config id.
  EXPECT_TRUE(droppedFoods().empty() || droppedFoods().front()->getFoodCfgId() != 0);

  // Eat whatever comes, as a hungry player would, until the time is up.
  int eaten = 0;
  bool pictured = false;
  // The condition plays the game as it polls. Each poll taps one food at most and returns false,
  // so the next one gathers the foods anew and never taps a pointer kept from before.
  const bool over = waitUntil(
      [&] {
        // A stopped clock is not enough to end the loop: the time must be used up as well, so a
        // halt in mid-play only holds back the taps.
        if (!game()->getGame().isClockRunning() && game()->getGame().getTimeLeft() <= 0) return true;
        const auto foods = droppedFoods();
        if (!foods.empty() && game()->getGame().isClockRunning() && game()->getGame().areTapsAllowed()) {
          tap(foods.front());
          ++eaten;
          if (!pictured && eaten == 6) {
            shot("minigame/hotpot_play");
            pictured = true;
          }
        }
        return false;
      },
      90);
  ASSERT_TRUE(over) << describe();
  // The picture of the play is taken at the sixth tap, so this also makes sure that it was taken.
  EXPECT_GT(eaten, 5);
  // Copied here, so that the report, the result panel and the balance are all held against the
  // same number.
  const uint16_t score = game()->getGame().getScore();
  EXPECT_GT(score, 0u);
  EXPECT_EQ(text("labelTime"), "00:00");
  int listed = 0;
  // Adds up the count of each kind of food. Six taps, one of them on two overlapping foods, make
  // eaten 6 and listed 7.
  for (const auto& [food, count] : game()->getGame().getEaten()) listed += count;
  // Foods may overlap, and a touch eats all that it lies on.
  EXPECT_GE(listed, eaten);

  ASSERT_TRUE(waitUntil([this] { return result() != nullptr; }, 10)) << describe();
  wait(1.5f);
  shot("minigame/hotpot_result");
  ASSERT_EQ(reports().size(), 1u);
  // A play carried to its end reports type 2 with its score; a skipped one reports type 1 with a
  // score of 0.
  EXPECT_EQ(reports().front().type(), 2u);
  EXPECT_EQ(reports().front().score(), score);
  const uint32_t earned = rules::hotPotStrength(score);
  EXPECT_EQ(result()->getStrength(), static_cast<int>(earned));
  EXPECT_EQ(text("labelScore", result()), std::to_string(score));
  EXPECT_EQ(server().balance(kVeteran, PropertyTypeEnum::Strength), strength + earned);

  tap(find("btnClose", result()));
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::HotPot) && !result(); }, 5)) << describe();
}

TEST_F(HotPotJourney, ASkippedPlayReportsNoScoreAndShowsTheFirstStep) {
  server().createRole(kVeteran);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  tap("btnHelp");
  ASSERT_TRUE(waitForText("How to Play", 2));
  settle();
  shot("minigame/hotpot_help");
  // The help has to be answered before the skip button beneath it is tapped.
  tap("btn_positive");
  settle();
  tap("btnSkip");
  waitForAnswers();
  ASSERT_TRUE(waitFor("boxSkip", 5));
  wait(0.4f);  // as it fades in
  shot("minigame/hotpot_skip");
  ASSERT_TRUE(waitUntil([this] { return result() != nullptr; }, 10)) << describe();
  wait(1.5f);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports().front().type(), 1u);
  EXPECT_EQ(reports().front().score(), 0u);
  // The report says 0, yet the panel shows the score that the rules grant for a skip, and the
  // stamina worked out from that score.
  EXPECT_EQ(text("labelScore", result()), std::to_string(rules::hotPotSkipScore()));
  EXPECT_EQ(text("labelStrength", result()), std::to_string(rules::hotPotStrength(rules::hotPotSkipScore())));
  tap(find("btnClose", result()));
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::HotPot); }, 5));
}

TEST_F(HotPotJourney, ARefusedStartClosesTheGameAndARefusedReportLetsThePlayerLeave) {
  server().createRole(kVeteran);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  // Armed before the tap, because the refusal meets the next request of this id.
  server().refuseNext(eMessageActivity_HotPotReportStart_C, activity::eErrorcodeActivity_HotPotStartNotTimes);
  tap("btnStart");
  waitForAnswers();
  EXPECT_TRUE(
      waitForText(CfgMgr::getInstance()->getErrorcodeDesc(activity::eErrorcodeActivity_HotPotStartNotTimes), 2));
  EXPECT_TRUE(waitUntil([this] { return !isOpen(PanelType::HotPot); }, 5));

  ASSERT_NO_FATAL_FAILURE(openTheCard());
  server().refuseNext(eMessageActivity_HotPotReport_C, activity::eErrorcodeActivity_HotPotNotGoing);
  tap("btnSkip");
  waitForAnswers();
  // The report does not follow the skip at once. Waiting for it to be sent first makes the next
  // waitForAnswers() cover its refusal.
  ASSERT_TRUE(waitUntil([this] { return !reports().empty(); }, 10));
  waitForAnswers();
  ASSERT_TRUE(waitFor("btnClose", 5)) << "shown again to leave by";
  EXPECT_FALSE(result());
  tap("btnClose");
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
}

TEST_F(HotPotJourney, AReportThatTheConnectionTakesLeavesTheWayOut) {
  server().createRole(kVeteran);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  // Holds the answer back long enough for the connection to go while the report is sent but
  // unanswered.
  server().delayNext(eMessageActivity_HotPotReport_C, 20);
  tap("btnSkip");
  ASSERT_TRUE(waitUntil([this] { return !reports().empty(); }, 10)) << describe();
  ASSERT_TRUE(dropAndReturn()) << describe();
  ASSERT_TRUE(waitFor("btnClose", 5)) << "shown again to leave by: " << describe();
  tap("btnClose");
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
}

}  // namespace
}  // namespace velmora
