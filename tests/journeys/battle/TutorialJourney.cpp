// The opening battle of a new account, by real touches, against the stand-in server.
#include <gmock/gmock.h>

#include <string>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "tests/journeys/battle/TutorialPlay.h"
#include "tests/journeys/entry/EntryJourney.h"

namespace velmora {
namespace {

using testing::IsSubsetOf;

// Each test brings its own account name and ends the login at the tap on the button, so what it
// waits for next decides where in the battle it starts: the scene, its loading, or the first
// dialogue.
class TutorialJourney : public EntryJourney {
 protected:
  explicit TutorialJourney(engine::Size pixels = defaultSize()) : EntryJourney(pixels) {}

  /// A new account logs in and meets the battle.
  void logInAsNewcomer(const std::string& user) {
    // The order matters: the login scene must be up before the terms can be agreed to, and the
    // login must be ready before its button is tapped. Nothing here waits for the battle, so
    // callers do that themselves.
    launch(user);
    waitForScene(SceneType::Login);
    agreeToTerms();
    waitForLogin();
    tap("btnLogin");
  }
};

TEST_F(TutorialJourney, StopsForItsDialoguesWaitsForTheGlowingPortraitAndEndsInTheRoleCreation) {
  logInAsNewcomer("nia");
  // The cast gives null while another scene runs. A failed wait ends the test here, before the
  // battle's singleton is dereferenced.
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }));
  EXPECT_EQ(BattleMgr::getInstance()->getBattleType(), EnumBattleType::Tutorial);

  TutorialPlay play(*this, "battle/tutorial");
  // One call plays the whole battle; the checks after it read the notes that `play` gathered on
  // the way.
  ASSERT_TRUE(play.playToRoleCreation()) << describe();
  EXPECT_TRUE(play.heldStill()) << "the battle went on under a dialogue or a guide";
  EXPECT_FALSE(play.numbersCut()) << "a damage number was cut by the window's edge";
  // front() and back() below need at least one entry, hence an assertion that stops the test.
  ASSERT_FALSE(play.getDialogues().empty());
  EXPECT_EQ(play.getDialogues().front(), 5010101u) << "the opening, once both sides stand";
  EXPECT_EQ(play.getDialogues().back(), 5010501u) << "the closing, whatever the outcome";
  // Only the first and last dialogues are required. The three between them may be absent, but no
  // other id may turn up.
  EXPECT_THAT(play.getDialogues(), IsSubsetOf({5010101u, 5010201u, 5010301u, 5010401u, 5010501u}));
  EXPECT_FALSE(play.getGuides().empty()) << "no spell was ever ready";
  // A guide is noted before its portrait is tapped and a cast only once it succeeds, so one failed
  // tap leaves the two counts unequal.
  EXPECT_EQ(play.getCasts(), static_cast<int>(play.getGuides().size()));
  EXPECT_TRUE(play.sawFilmEnd());

  waitFor("btnCreate");
  wait(1);
  shot("battle/tutorial_after");
  EXPECT_EQ(BattleMgr::getInstance(), nullptr) << "the battle goes with its scene";
  EXPECT_EQ(server().countRequests(eMessageBattle_Result_C), 0) << "the tutorial reports no result";
  EXPECT_FALSE(account().hasRoleCurrent());
}

/// The opening battle in the windows of other shapes than the launch's, where the fighters at the ends of the lines
/// stand nearer the window's sides.
class TutorialShapes : public TutorialJourney, public testing::WithParamInterface<engine::Size> {
 protected:
  TutorialShapes() : TutorialJourney(GetParam()) {}
};

TEST_P(TutorialShapes, TheDamageNumbersFlyInsideTheWindow) {
  logInAsNewcomer("nia");
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }));
  TutorialPlay play(*this, "");
  ASSERT_TRUE(play.playToRoleCreation()) << describe();
  EXPECT_FALSE(play.numbersCut()) << "a damage number was cut by the window's edge";
}

INSTANTIATE_TEST_SUITE_P(Wide, TutorialShapes, testing::Values(engine::Size{2400, 1080}, engine::Size{1024, 768}),
                         [](const testing::TestParamInfo<engine::Size>& size) {
                           // A test name may hold only letters, digits and underscores, so the
                           // cast to int keeps a decimal point out: 1024 by 768 becomes
                           // "1024x768".
                           return std::to_string(static_cast<int>(size.param.width)) + "x" +
                                  std::to_string(static_cast<int>(size.param.height));
                         });

TEST_F(TutorialJourney, AConnectionLostWhileItLoadsHoldsNothingUp) {
  logInAsNewcomer("oto");
  BattleScene* scene = nullptr;
  // Waiting for the loading itself, not just the scene, makes the drop below fall before the field
  // is built.
  ASSERT_TRUE(waitUntil([&] {
    scene = dynamic_cast<BattleScene*>(views().getRunningScene());
    return scene && scene->isLoading();
  }));
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return scene->getUI() != nullptr; }, 30)) << "the field is built all the same";
  EXPECT_TRUE(scene->hasLostConnection());

  playTutorial();
  tap("btnRandom");
  tap("btnCreate");
  waitUntilPlaying();
  // The count covers the whole session: one login before the drop and one after it.
  EXPECT_EQ(server().countRequests(eMessageRole_Login_C), 2) << "the login after the loss finds no role again";
  EXPECT_EQ(server().countRequests(eMessageBattle_Result_C), 0);
  // The new role's guide starts where the server keeps it.
  EXPECT_EQ(server().player("oto").guidance().guide(), static_cast<uint32_t>(NewbieMgr::kFirstGuide));
}

TEST_F(TutorialJourney, TheAppMayCloseInTheMiddleOfIt) {
  logInAsNewcomer("pia");
  // An open dialogue marks a point where the battle has begun and is not over.
  ASSERT_TRUE(waitUntil([] { return DialogueMgr::getInstance()->isDialogue(); }, 30));
  quit();
}

}  // namespace
}  // namespace velmora
