/*
 * Drives the view manager through opening, closing and replacing scenes and panels, and checks
 * what stays on the stage. Each test starts on a settled Home scene. Spy screens leave a trace of
 * focus, blur and day events under their type numbers, and takeTrace hands over that trace and
 * empties it. A replaced screen is hidden at once but released with the next frame, so the place
 * of stage_.step() in a test matters.
 */
#include <set>

#include "Classes/app/SceneCallback.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;

class Views : public test::AppFixture {
 protected:
  // The step lets the first scene change finish, and the discarded trace keeps its events out of
  // what the tests compare.
  Views() {
    views().showScene(SceneType::Home);
    stage_.step();
    takeTrace();
  }
};

/// A panel that is opened on its subject.
class Note : public ViewPanel {
 public:
  static Note* create(int subject) { return engine::makeWith<Note>(&Note::init, subject); }
  // The subject is stored before the base class is set up, so it is already there for whatever
  // that setup calls.
  bool init(int subject) {
    this->subject = subject;
    return ViewPanel::init(Options{});
  }
  int subject = 0;
};

TEST_F(Views, APanelOpensOnItsSubjectAndTheToolsFindItByName) {
  views().add<Note>(PanelType::Rule, "Note", [](const Value& subject) { return Note::create(subject.asInt()); });
  Note* note = views().open<Note>(7);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->subject, 7);
  EXPECT_EQ(views().getPanel(PanelType::Rule), note);
  // Opening a type that is already open returns the existing panel instead of making a second one
  // for subject 8.
  EXPECT_EQ(views().open<Note>(8), note);
  note->hide();
  // Leaves time for the panel to close, after which the manager no longer finds it.
  stage_.wait(0.5f);
  EXPECT_EQ(views().getPanel<Note>(PanelType::Rule), nullptr);
  EXPECT_EQ(views().getPanel<Note>(PanelType::Rule), views().showPanel(PanelType::Rule, 9));
  EXPECT_EQ(views().getPanel<Note>(PanelType::Rule)->subject, 9);

  // Each name once, and the same list without a running manager.
  const std::vector<ViewMgr::Registered> all = ViewMgr::listRegistered();
  std::set<std::string> names;
  for (const ViewMgr::Registered& view : all) EXPECT_TRUE(names.insert(view.name).second) << view.name;
  EXPECT_TRUE(names.contains("Home") && names.contains("MailDetail"));
  EXPECT_EQ(views().findRegistered("Note")->id, static_cast<int32_t>(PanelType::Rule));
  // Lookup goes by the name given at registration, not by the enumerator, so "Rule" finds nothing.
  EXPECT_EQ(views().findRegistered("Rule"), nullptr);
  EXPECT_EQ(views().getRegistered().size(), all.size());
}

TEST_F(Views, FocusFollowsTheTop) {
  ViewPanel* bag = views().showPanel(PanelType::Bag, 1);
  ViewPanel* shop = views().showPanel(PanelType::Shop);
  // 1005 is Home, 4002 the Bag and 4019 the Shop. Opening a new panel blurs the panel below it and
  // the scene again, while raising an open one blurs just the former top.
  EXPECT_EQ(takeTrace(), (Lines{"1005 blur", "4002 focus", "4002 blur", "1005 blur", "4019 focus"}));

  // Showing an open panel again raises it but keeps its first argument, so the 2 is ignored.
  EXPECT_EQ(views().showPanel(PanelType::Bag, 2), bag);
  EXPECT_EQ(views().getPanel<test::SpyPanel>(PanelType::Bag)->argument, Value(1));
  EXPECT_EQ(takeTrace(), (Lines{"4019 blur", "4002 focus"}));
  EXPECT_GT(bag->getLocalZOrder(), shop->getLocalZOrder());

  bag->hide();
  shop->hide();
  EXPECT_EQ(takeTrace(), (Lines{"4019 focus", "1005 focus"}));
}

TEST_F(Views, ADayChangeReachesEachScreenAsItComesToTheTop) {
  ViewPanel* bag = views().showPanel(PanelType::Bag);
  ViewPanel* shop = views().showPanel(PanelType::Shop);
  takeTrace();
  views().crossDay();
  shop->hide();
  bag->hide();
  // The day change goes to the top screen at once and waits in those below until they regain
  // focus. It comes after the focus event.
  EXPECT_EQ(takeTrace(), (Lines{"4019 day", "4002 focus", "4002 day", "1005 focus", "1005 day"}));

  views().showPanel(PanelType::Mail)->hide();
  views().crossDay();
  // The day event belongs to the second crossDay. Home does not get the first one again when it
  // regains focus, and the Mail panel, opened after that change, gets none.
  EXPECT_EQ(takeTrace(), (Lines{"1005 blur", "4035 focus", "1005 focus", "1005 day"}));
}

TEST_F(Views, EveryReplacedScreenIsGoneAFrameLater) {
  // Weak handles let the test see the release without delaying it.
  const WeakHandle<ViewScene> home = views().getRunningScene();
  const WeakHandle<ViewPanel> bag = views().showPanel(PanelType::Bag);
  const WeakHandle<ViewScene> arena = views().showSceneWithPanel(SceneType::Arena, PanelType::Rank);
  const WeakHandle<ViewScene> story = views().showScene(SceneType::Story);
  EXPECT_FALSE(home->isVisible() || bag->isVisible() || arena->isVisible());

  takeTrace();
  stage_.step();
  EXPECT_FALSE(home || bag || arena);
  EXPECT_TRUE(stage_.isShown(story));
  EXPECT_THAT(ViewPanel::getPanels(), testing::IsEmpty());
  // Tearing the old screens down must not send late focus or blur events.
  EXPECT_EQ(takeTrace(), Lines{});
}

// The panels here bypass the manager and show themselves. Both scenes change within one frame, so
// the cleanup must tell a panel shown before the change from one shown after it.
TEST_F(Views, APopupThatShowedItselfGoesWithTheSceneItWasShownOver) {
  const WeakHandle<ViewPanel> over = Note::create(1);
  over->show();
  views().showScene(SceneType::Story);
  const WeakHandle<ViewPanel> after = Note::create(2);
  after->show();
  stage_.step();
  EXPECT_FALSE(over);
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->isRunning()) << "one shown over the new scene stays";
}

TEST_F(Views, ShowingTheRunningTypeKeepsTheSceneAndClosesItsPanels) {
  ViewScene* home = views().getRunningScene();
  views().showPanel(PanelType::Bag);
  EXPECT_EQ(views().showScene(SceneType::Home), home);
  stage_.step();
  EXPECT_TRUE(stage_.isShown(home));
  EXPECT_EQ(views().getTopPanel(), nullptr);
}

TEST_F(Views, ASceneTakenBackInTheSameFrameStays) {
  ViewScene* home = views().getRunningScene();
  views().showScene(SceneType::Arena);
  // The old scene must come back before the next step, which would release it. Taking it back has
  // to cancel that pending release.
  views().showScene(home);
  stage_.step();
  EXPECT_TRUE(stage_.isShown(home));
}

TEST_F(Views, WhatCannotBeMadeChangesNothing) {
  // A maker that returns null and type numbers that cannot be made must fail before anything is
  // closed, so that Home and the Bag remain.
  views().add(SceneType::Arena, [](const Value&) { return nullptr; });
  ViewPanel* bag = views().showPanel(PanelType::Bag);
  EXPECT_EQ(views().showScene(SceneType::Arena), nullptr);
  EXPECT_EQ(views().showScene(SceneType{1001}), nullptr);
  EXPECT_EQ(views().showPanel(PanelType{2003}), nullptr);
  EXPECT_TRUE(stage_.log().contains("2003"));
  stage_.step();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home);
  EXPECT_TRUE(stage_.isShown(bag));
}

TEST_F(Views, AnEmptySceneCarriesAPanelAndThenReturns) {
  views().showPanel(PanelType::Bag);
  views().showSceneWithPanel(SceneType::Empty, PanelType::Tower, SceneType::Arena);
  // While Tower is up, the empty scene refuses a second panel and a tap does not dismiss it.
  EXPECT_EQ(views().showPanel(PanelType::Shop), nullptr);
  stage_.tap(Vec2{10, 10});
  ASSERT_THAT(ViewPanel::getPanels(), testing::ElementsAre(views().getPanel(PanelType::Tower)));
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Empty);

  views().getTopPanel()->hide();
  // Closing the carried panel leads to the scene named as the third argument, without waiting for
  // a frame.
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Arena);

  views().showScene(SceneType::Empty);
  stage_.tap(Vec2{10, 10});
  // With no panel and no scene to return to, a tap leads Home, although Arena was the scene
  // before.
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home);
}

TEST_F(Views, AStoredCallbackLapsesWithTheSceneThatGaveIt) {
  SceneCallback givenWhileBuilding;
  views().add(SceneType::Story, [&](const Value&) {
    // The callback is made while the old scene is still running, yet must belong to the scene
    // being built.
    givenWhileBuilding = SceneCallback([](int) {});
    return ViewScene::create();
  });
  const SceneCallback givenAtHome([](int) {});
  // Neither showing the running type again nor a failed change ends the scene, so its callbacks
  // stay valid.
  views().showScene(SceneType::Home);
  views().showScene(SceneType{1001});
  EXPECT_TRUE(givenAtHome.ifStillValid());

  views().showScene(SceneType::Story);
  EXPECT_TRUE(givenWhileBuilding.ifStillValid());
  views().showScene(SceneType::Home);
  // This Home is a new scene, so a callback from the earlier Home does not revive with the type.
  EXPECT_FALSE(givenAtHome.ifStillValid() || givenWhileBuilding.ifStillValid());
}

}  // namespace
