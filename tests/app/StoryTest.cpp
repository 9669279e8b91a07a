/*
 * Runs dialogues, newbie guides and task jumps through their managers, with overlays that draw
 * nothing and only note the row they were given. Rows come from small tables that the fixtures
 * add, and tests move on by completing the row shown, as a player's tap would. Server replies are
 * fed in as protobuf messages, and reports are read back from the requests sent. Guides and
 * dialogues share the variable shownRow, so it tells of whichever overlay loaded last. Destroying
 * a manager stands for a new session: what is still known afterwards came from the settings, the
 * server's reply or other models.
 */
#include "Classes/app/Lang.h"
#include "Classes/app/TaskMgr.h"
#include "Classes/app/ViewRoles.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/DialogueOverlay.h"
#include "Classes/view/common/NewbieOverlay.h"
#include "engine/platform/Settings.h"
#include "level.pb.h"
#include "role.pb.h"
#include "tests/app/AppFixture.h"

namespace {

using namespace velmora;
using test::Lines;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// The row that an overlay shows, or 0.
uint32_t shownRow = 0;

// Never resets shownRow, so after a chain its last row stays there; isDialogue tells whether one
// is still running.
struct Speech : DialogueOverlay {
  void load(uint32_t rowId) override { shownRow = rowId; }
};

// showsStep answers from the variable that load sets and fadeOut clears, so the guide manager sees
// a step as shown from its load until it fades.
struct Pointer : NewbieOverlay {
  void load(uint32_t rowId, Node*) override { shownRow = rowId; }
  void fadeOut() override { shownRow = 0; }
  bool showsStep() const override { return shownRow != 0; }
};

class StoryFixture : public test::AppFixture {
 protected:
  StoryFixture() {
    static constexpr ViewPanel::Options kOverlay{.modalType = ViewPanel::ModalType::Guide};
    DialogueMgr::setLayerFactory([]() -> DialogueOverlay* { return engine::make<Speech>(kOverlay); });
    NewbieMgr::setLayerFactory([]() -> NewbieOverlay* { return engine::make<Pointer>(kOverlay); });
    // Row 11 leads to 12, 21 stands alone, and 31 names a next row 99 that the table does not
    // have.
    addRows("Dialogue", "<r id='11' next='12'/><r id='12'/><r id='21'/><r id='31' next='99'/>");
    connect();
  }

  static DialogueMgr& dialogue() { return *DialogueMgr::getInstance(); }

  /// Dismisses rows until the chain ends, and returns them.
  static std::vector<uint32_t> readOn() {
    // Completing a row loads the next one into shownRow, so each round reads a new id: 11, then
    // 12, then the chain is over. A chain that led back to itself would never end here.
    std::vector<uint32_t> rows;
    while (dialogue().isDialogue()) dialogue().completeDialogue(rows.emplace_back(shownRow));
    return rows;
  }

  std::vector<int> calls_;
  std::function<void(int)> callback_ = [this](int value) { calls_.push_back(value); };
};

class Dialogue : public StoryFixture {};

TEST_F(Dialogue, AReportedChainIsRememberedUnderItsFirstRow) {
  player().setRoleID(77);
  ASSERT_TRUE(dialogue().showDialogue(11, 5, callback_, -1, true, true));
  EXPECT_THAT(readOn(), ElementsAre(11, 12));
  // With the last flag false the chain is remembered only in the manager's memory. That is enough
  // to refuse the second showing and its callback 7, but nothing is sent, and 21 is forgotten once
  // the manager is destroyed.
  ASSERT_TRUE(dialogue().showDialogue(21, 6, callback_, -1, true, false));
  readOn();
  EXPECT_FALSE(dialogue().showDialogue(21, 7, callback_, -1, true, false));
  EXPECT_THAT(calls_, ElementsAre(5, 6));

  const auto requests = takeRequests<msg::role::MessageUpdateDialogueRequest>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].dialogue(), 11u);

  msg::role::MessageGetDialogueResponse fromServer;
  fromServer.add_list(40);
  dialogue().proProtocolDialogueInfo(fromServer);
  // Dropping the manager and reloading the settings makes the checks below read what was saved
  // under the role's id, 77. The server's 40 has joined the reported 11; row 12 is not listed,
  // since a chain goes by its first row.
  DialogueMgr::destroy();
  engine::Settings::getInstance().reload();
  EXPECT_EQ(engine::Settings::getInstance().getString("DialogueCacheList_77"), "11,40");
  EXPECT_TRUE(dialogue().hasDoneDialogue(11));
  EXPECT_FALSE(dialogue().hasDoneDialogue(12) || dialogue().hasDoneDialogue(21));
  EXPECT_EQ(dialogue().lastDialogueId(), 40u);
}

TEST_F(Dialogue, ACallbackMayStartTheNextChain) {
  // The callback starts a chain with another callback while it is itself running. Reading the
  // captured vector afterwards works only if the manager keeps the running function alive until it
  // returns; the 8 comes first, and the 2 follows when row 31 ends.
  const auto goOn = [this, heldByTheCallback = std::vector{8}](int) {
    dialogue().showDialogue(31, 2, callback_, -1, false, false);
    calls_.push_back(heldByTheCallback.front());
  };
  dialogue().showDialogue(21, 1, goOn, -1, false, false);
  EXPECT_THAT(readOn(), ElementsAre(21, 31)) << "a dangling next row ends the chain";
  EXPECT_THAT(calls_, ElementsAre(8, 2));
}

TEST_F(Dialogue, NoCallbackFollowsAHideOrASceneChange) {
  dialogue().showDialogue(21, 1, callback_, -1, true, true);
  // Hiding drops the chain altogether: completing its row afterwards neither marks it as done nor
  // calls back.
  dialogue().hide();
  dialogue().completeDialogue(21);
  EXPECT_FALSE(dialogue().hasDoneDialogue(21));

  dialogue().showDialogue(21, 2, callback_, -1, true, true);
  // A scene change drops only the callback. The rows can still be read to their end, and the chain
  // then counts as done.
  views().showScene(SceneType::Arena);
  readOn();
  EXPECT_TRUE(dialogue().hasDoneDialogue(21));
  EXPECT_THAT(calls_, IsEmpty());
}

TEST_F(Dialogue, ScreensPlayTheirsOnceButRoleCreationEveryTime) {
  addRows("Openfun", "<r id='100' dialogue='11'/><r id='80' dialogue='21'/>");
  for (const bool first : {true, false}) {
    EXPECT_EQ(dialogue().onOpenView(ViewFunc::Home, callback_), first);
    readOn();
    EXPECT_TRUE(dialogue().onOpenView(ViewFunc::CreateRole, nullptr));
    readOn();
  }
  EXPECT_FALSE(dialogue().onOpenView(ViewFunc::Story, callback_));
  // -1 comes when Home's dialogue has been read to its end; the zeros come at once, from Home's
  // second opening and from Story, which has no row.
  EXPECT_THAT(calls_, ElementsAre(-1, 0, 0));
  // The one frame is Home's report; role creation sends none, which is why its dialogue plays
  // again.
  EXPECT_EQ(takeFrames().size(), 1u);
}

TEST_F(Dialogue, AScreenGoesOnWhenItsDialogueIsMissing) {
  addRows("Openfun", "<r id='100' dialogue='55'/>");
  EXPECT_FALSE(dialogue().onOpenView(ViewFunc::Home, callback_));
  // The callback still runs, with 0, so a screen waiting for it is not held up by a missing row.
  EXPECT_THAT(calls_, ElementsAre(0));
  EXPECT_TRUE(test::isTextShown("Dialogue 55 dose not Exsits!"));
}

class Guide : public StoryFixture {
 protected:
  Guide() {
    // Guides go by their first row: 10101 runs over 10102, its save point, to 10103. At level 5 a
    // condition [1,5] or [1,2] holds while [1,9] and [1,99] do not. One complete condition is
    // enough, so guide 300 ends on [1,2] despite [1,99].
    addRows("Newbie", R"(
      <r id='10101' next='10102' trigger_type='[[1,1]]' open_func='100'/>
      <r id='10102' next='10103' savepoint='1'/>
      <r id='10103' goal_id='100'/>
      <r id='200' trigger_type='[[1,1]]' battle_guide='1'/>
      <r id='300' trigger_type='[[1,1]]' complete_cond='[[1,99],[1,2]]'/>
      <r id='400' trigger_type='[[6,1]]'/>
      <r id='500' trigger_type='[[5,10101],[1,5]]' open_func='6' complete_cond='[[6,101]]'/>
      <r id='600' next='601' savepoint='1' open_func='100' complete_cond='[[1,9]]'/>
      <r id='601'/>)");
    player().setLv(5);
  }

  static NewbieMgr& guide() { return *NewbieMgr::getInstance(); }

  // Stands for the server's answer at login: the last guide, its state, and the guides already
  // finished.
  static void logIn(int guideId, int state, std::initializer_list<uint32_t> finished = {}) {
    msg::role::MessageGetTiroGuideInfoResponse reply;
    reply.set_guideid(guideId);
    reply.set_state(state);
    reply.mutable_finishlist()->Add(finished.begin(), finished.end());
    guide().proProtocolNewbieInfo(reply);
  }

  /// Guide and state.
  std::vector<std::pair<int, int>> takeReports() {
    // State 0 is reported when a guide starts and 1 when it is done. Reports are taken out, so
    // each check sees only those since the one before.
    std::vector<std::pair<int, int>> reports;
    for (const auto& request : takeRequests<msg::role::MessageUpdateTiroGuideRequest>()) {
      reports.emplace_back(request.guideid(), request.state());
    }
    return reports;
  }
};

TEST_F(Guide, LeadsANewPlayerFromOneGuideToTheNext) {
  logIn(0, NewbieMgr::kStarted);
  EXPECT_THAT(takeReports(), ElementsAre(Pair(10101, 0)));
  EXPECT_FALSE(guide().onOpenView(ViewFunc::Bag));
  ASSERT_TRUE(guide().onOpenView(ViewFunc::Home));

  // None of these three calls moves the guide: step 1 is still on show, so there is no going on,
  // and completeNewbie(2) names a step that is not the current one.
  guide().nextNewbie(1);
  guide().nextNewbie();
  guide().completeNewbie(2);
  EXPECT_EQ(shownRow, 10101u);
  // Here the number is the step to arrive at, whereas completeNewbie takes the step to end.
  guide().completeAndNextNewbie(2);
  EXPECT_TRUE(isGuideRunning(10101, 2));
  // A step past the end gives the last row: the guide has three, and 6 yields 10103.
  EXPECT_EQ(guide().getSubNewbieIdByStep(6), 10103);

  // Ending the save point reports the guide as done although a step remains. Guide 300 is reported
  // right after it, its condition being met already, without ever being shown.
  guide().completeNewbie();
  EXPECT_EQ(shownRow, 0u);
  EXPECT_THAT(takeReports(), ElementsAre(Pair(10101, 1), Pair(300, 1)));
  // Now it goes on, because the step before has faded out.
  guide().nextNewbie();
  EXPECT_EQ(shownRow, 10103u);
  guide().completeNewbie(3);
  EXPECT_FALSE(isGuideRunning(10101));
  EXPECT_THAT(ViewPanel::getPanels(), IsEmpty());
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Home);

  // Guide 500 waited for its own screen, open_func 6, and is reported as started only when that
  // opens.
  EXPECT_TRUE(guide().onOpenView(ViewFunc::Bag));
  EXPECT_THAT(takeReports(), ElementsAre(Pair(500, 0)));
}

TEST_F(Guide, ResumesWhereTheServerLeftOff) {
  // A waiting guide stays pending until its screen opens, a started one runs at once, and after a
  // finished one the next guide starts and is reported.
  const struct {
    int guide, state;
    std::vector<std::pair<int, int>> reports;
    int running, pending;
  } cases[] = {
      {500, NewbieMgr::kWaiting, {}, 0, 500},
      {500, NewbieMgr::kStarted, {}, 500, 0},
      {10101, NewbieMgr::kFinished, {{500, 0}}, 500, 0},
      // Without conditions it counts as done, and starts again; one whose conditions hold ends, at whatever step its
      // save point lies.
      {400, NewbieMgr::kStarted, {{400, 1}}, 400, 500},
      {300, NewbieMgr::kStarted, {{300, 1}}, 0, 500},
  };
  for (const auto& expected : cases) {
    // A fresh manager for each case, so that no guide of the case before is still running or
    // pending.
    NewbieMgr::destroy();
    logIn(expected.guide, expected.state, {10101, 300});
    EXPECT_EQ(takeReports(), expected.reports);
    EXPECT_EQ(guide().isRunning() ? guide().getNewbieId() : 0, expected.running);
    EXPECT_EQ(guide().getNextNewbieId(), expected.pending);
  }
}

// Saved at its first step, as a guide is whose battle begins there, and left before that battle was won.
TEST_F(Guide, AGuideSavedShortOfItsGoalRunsAgainWhenNoneFollows) {
  logIn(600, NewbieMgr::kFinished, {10101, 300, 500, 600});
  EXPECT_THAT(takeReports(), ElementsAre(Pair(600, 0)));
  EXPECT_TRUE(isGuideRunning(600));
  EXPECT_TRUE(guide().onOpenView(ViewFunc::Home));

  NewbieMgr::destroy();
  // Level 9 meets guide 600's complete condition [1,9], which level 5 did not, so the same reply
  // now starts nothing.
  player().setLv(9);
  logIn(600, NewbieMgr::kFinished, {10101, 300, 500, 600});
  EXPECT_THAT(takeReports(), IsEmpty()) << "its goal is reached";
  EXPECT_FALSE(guide().isRunning());
}

// A star box's guide is done once its box has been drawn, which the chapter's record tells when it comes: at the
// login, or on the map.
TEST_F(Guide, AStarBoxGoalHoldsOnceTheChapterTellsOfTheBoxDrawn) {
  addRows("Area", "<r id='1' type='1'/>");
  addRows("Newbie", "<r id='700' next='701' open_func='16' complete_cond='[[61701,1,0]]'/><r id='701' savepoint='1'/>");
  msg::level::MessageAllChapterList chapters;
  chapters.add_list(1);
  story().sync(chapters);
  msg::level::MessageChapterInfo chapter;
  chapter.set_chapter(1);

  logIn(700, NewbieMgr::kStarted, {10101, 300, 500});
  EXPECT_TRUE(isGuideRunning(700)) << "the chapter has not come";
  chapter.set_gotreward(0b110);  // the other two boxes
  story().sync(chapter);
  EXPECT_THAT(takeReports(), IsEmpty());
  // The lowest bit alone decides: 0b110 leaves the guide running, 0b001 ends it.
  chapter.set_gotreward(0b001);
  story().sync(chapter);
  EXPECT_THAT(takeReports(), ElementsAre(Pair(700, 1)));

  // The chapter record lives outside the guide manager and survives this, so the goal already
  // holds when the login is handled.
  NewbieMgr::destroy();
  logIn(700, NewbieMgr::kStarted, {10101, 300, 500});
  EXPECT_THAT(takeReports(), ElementsAre(Pair(700, 1)));
  EXPECT_FALSE(guide().isRunning()) << "done at login";
}

TEST_F(Guide, ASingleRowCallsBack) {
  guide().showNewbie(200, callback_);
  guide().completeNewbie();
  EXPECT_THAT(calls_, ElementsAre(200));
}

TEST_F(Guide, SkippingEndsAllOfThem) {
  logIn(500, NewbieMgr::kWaiting, {10101});
  guide().showNewbie(10101);
  guide().skip();
  // Guide 10101 is left out as already finished, 200 is a battle guide, and 600 has no trigger;
  // 400 is reported though it never started.
  EXPECT_THAT(takeReports(), ElementsAre(Pair(300, 1), Pair(400, 1), Pair(500, 1)));
  // The overlay is still in the list of panels, only hidden.
  EXPECT_FALSE(ViewPanel::getPanels().back()->isVisible());
  EXPECT_FALSE(guide().onOpenView(ViewFunc::Bag));
}

class Jumps : public StoryFixture {
 protected:
  struct Town : ViewScene, NpcWalker {
    void gotoNPC(uint32_t npcId, const Value& argument, Arrival onArrival) override {
      // The walk is held back until the test calls arrive. The copies are needed because the
      // parameters are gone by then.
      arrive = [=] { onArrival(npcId, argument); };
    }
    std::function<void()> arrive;
  };

  Jumps() {
    // Every feature is open except Tower, which serves as the closed one.
    for (int id = 1; id <= 37; ++id) features().setViewFuncIsOpen(ViewFunc{id}, ViewFunc{id} != ViewFunc::Tower);
    addRows("Task", R"(<r id='1' npc='7' story='[21]' interface='[6]'/><r id='2' story='[11]'/>
                       <r id='3' interface='[6,1,2]'/><r id='4' npc='7'/>)");
  }

  static TaskMgr& tasks() { return *TaskMgr::getInstance(); }
};

TEST_F(Jumps, FeaturesOpenTheirScreensWithTheirArguments) {
  const std::tuple<ViewFunc, PanelType, Value> cases[] = {
      {ViewFunc::HeroStar, PanelType::Hero, {}},
      {ViewFunc::Shop, PanelType::Shop, 2},
      {ViewFunc::TreasureAwaken, PanelType::Equip, ValueMap{{"heroid", 0}, {"itemid", 0}, {"type", 6}}},
  };
  for (const auto& [feature, type, argument] : cases) {
    tasks().jumpOperation(feature);
    ASSERT_NE(views().getPanel(type), nullptr);
    EXPECT_EQ(views().getPanel<test::SpyPanel>(type)->argument, argument);
  }
  // Interface 17 opens a scene rather than a panel, and the scene receives the argument.
  tasks().gotoInterface({17});
  EXPECT_EQ(dynamic_cast<test::SpyScene&>(*views().getRunningScene()).argument.get("chaptertype"), Value(2));
}

TEST_F(Jumps, TheExchangeIsToldToLoad) {
  struct Exchange : ViewPanel, LoadablePanel {
    // The name is set nowhere else, so finding it proves that the jump called load.
    void load() override { setName("loaded"); }
  };
  views().add(PanelType::Exchange, [](const Value&) { return engine::make<Exchange>(); });
  tasks().jumpOperation(ViewFunc::Exchange);
  EXPECT_EQ(views().getTopPanel()->getName(), "loaded");
}

TEST_F(Jumps, WhatIsClosedGivesAToast) {
  tasks().jumpOperation(ViewFunc::Tower);
  EXPECT_TRUE(test::isTextShown(Lang::get("view", "comm", "tips", "no_func")));
  // An open feature can still refuse what its argument asks for, and says so with a different text
  // than a closed one.
  tasks().gotoInterface({16, 10101});
  EXPECT_TRUE(test::isTextShown(Lang::get("view", "comm", "tips", "no_level")));
  EXPECT_EQ(views().getTopPanel(), nullptr);
}

TEST_F(Jumps, ATaskWalksTalksAndOpens) {
  auto* town = engine::make<Town>();
  views().showScene(town);
  // A step of the stage lets the new scene take over before the task looks for someone to walk.
  stage_.step();

  tasks().gotoFunc(1);
  // The order is walk, talk, open: the dialogue waits for the arrival, and the bag for the last
  // row read.
  EXPECT_FALSE(dialogue().isDialogue());
  town->arrive();
  EXPECT_THAT(readOn(), ElementsAre(21));
  EXPECT_NE(views().getPanel(PanelType::Bag), nullptr);
}

TEST_F(Jumps, AwayFromTownATaskOnlyJumps) {
  // In turn a task with only a story, one whose interface [6,1,2] has three numbers, one with only
  // an NPC, and one without a row.
  for (const uint32_t leadsNowhere : {2, 3, 4, 99}) tasks().gotoFunc(leadsNowhere);
  EXPECT_THAT(ViewPanel::getPanels(), IsEmpty());
  // Without a walker the NPC and the dialogue are both passed over and the bag opens straight
  // away.
  tasks().gotoFunc(1);
  EXPECT_THAT(ViewPanel::getPanels(), ElementsAre(views().getPanel(PanelType::Bag)));
}

}  // namespace
