#include <cmath>

#include "Classes/app/guide/NewbieMgr.h"
#include "Classes/base/NotifyMgr.h"
#include "Classes/battle/display/result/ResultAvatarFrame.h"
#include "Classes/battle/display/result/ResultLoosePanel.h"
#include "Classes/battle/display/result/ResultUtil.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/battle/display/result/ResultWinRobPanel.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/dataInfo/role/OpenFuncInfo.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/common/widget/icon/PropIcon.h"
#include "hero.pb.h"
#include "lumo/widget/ListView.h"
#include "lumo/widget/ScaleImage.h"
#include "tests/view/battle/BattleViewTest.h"

namespace velmora {
namespace {

/// The screens that a battle leads back to, as empty stand-ins that remember what they were opened with.
class ResultPanels : public BattleViewTest {
 protected:
  // The factories capture the fixture itself, so they may only run while it is alive. Registering
  // one under a type that is already taken replaces it, which a later test uses to make a screen
  // fail.
  ResultPanels() {
    for (const SceneType type : {SceneType::Story, SceneType::Arena, SceneType::WorldBoss, SceneType::Home}) {
      game_.views().add(type, [this, type](const Value&) {
        scenes_.push_back(type);
        return ViewScene::create();
      });
    }
    for (const PanelType type :
         {PanelType::ActivityStory, PanelType::Tower, PanelType::Rich, PanelType::Guard, PanelType::Escort,
          PanelType::Teamwar, PanelType::Gacha, PanelType::Level, PanelType::AccountUpgrade}) {
      game_.views().add(type, [this, type](const Value& argument) {
        // An opening without an argument is recorded as -1. That stays distinct from the arguments
        // the tests pass, which are all positive.
        panels_.emplace_back(type, argument.isNull() ? -1 : argument.asInt());
        return engine::make<ViewPanel>(ViewPanel::Options{});
      });
    }
  }

  /// Closes every panel and forgets what was opened.
  void reset() {
    game_.views().showScene(ViewScene::create());
    // The frames run before the lists are emptied, so that anything opened during the change of
    // scene is forgotten too.
    game_.step(2);
    scenes_.clear();
    panels_.clear();
  }

  // Scene types in the order of opening. Their arguments are not kept.
  std::vector<SceneType> scenes_;
  // Panel type and integer argument in the order of opening, with -1 for no argument.
  std::vector<std::pair<PanelType, int>> panels_;
};

// Each row names the scene expected to run after doQuit and the panel expected on it. In the scene
// column None means that the running scene stays; in the panel column it means that no panel
// opens, and the value is then ignored. The last two rows are battle types that lead nowhere.
TEST_F(ResultPanels, LeavingGoesBackToTheScreenOfTheBattleType) {
  constexpr int kValue = 7;
  const struct {
    EnumBattleType type;
    SceneType scene;
    PanelType panel;
    int value;
  } cases[] = {
      {EnumBattleType::Story, SceneType::Story, PanelType::None, 0},
      {EnumBattleType::Arena, SceneType::Arena, PanelType::None, 0},
      {EnumBattleType::Warrior, SceneType::Empty, PanelType::ActivityStory, kValue},
      {EnumBattleType::GoldBall, SceneType::Empty, PanelType::ActivityStory, kValue},
      {EnumBattleType::Tower, SceneType::Empty, PanelType::Tower, -1},
      {EnumBattleType::TowerRob, SceneType::Empty, PanelType::Tower, -1},
      {EnumBattleType::Rich, SceneType::Empty, PanelType::Rich, -1},
      {EnumBattleType::Guard, SceneType::Empty, PanelType::Guard, -1},
      {EnumBattleType::WorldBoss, SceneType::WorldBoss, PanelType::None, 0},
      {EnumBattleType::EscortRob, SceneType::Empty, PanelType::Escort, -1},
      {EnumBattleType::EscortRevenge, SceneType::Empty, PanelType::Escort, -1},
      {EnumBattleType::Team, SceneType::Empty, PanelType::Teamwar, -1},
      {EnumBattleType::Tutorial, SceneType::None, PanelType::None, 0},
      {EnumBattleType::None, SceneType::None, PanelType::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    reset();
    // Read after reset, because reset itself replaces the running scene.
    const SceneType before = game_.views().getRuningSceneType();
    // A scale other than 1 is set for each case, so the check below passes only if doQuit restores
    // normal speed, even for the types that open nothing.
    engine::director().setTimeScale(3.25f);
    // Every type is given 7, but only Warrior and GoldBall are expected to pass it on. Tower, for
    // one, must open its panel without an argument, recorded as -1.
    ResultUtil::doQuit(c.type, EnumBattleResult::Lose, Value(kValue));
    game_.step(2);
    EXPECT_EQ(engine::director().getTimeScale(), 1.0f);
    EXPECT_EQ(game_.views().getRuningSceneType(), c.scene == SceneType::None ? before : c.scene);
    if (c.panel == PanelType::None) {
      EXPECT_TRUE(panels_.empty());
    } else {
      // The size is asserted, not just expected, since the next line reads the first entry.
      ASSERT_EQ(panels_.size(), 1u);
      EXPECT_EQ(panels_[0], std::make_pair(c.panel, c.value));
    }
  }
}

// Both flags start out false and the defeat runs first: it has to leave them alone, and the win
// after it has to raise them. In the opposite order the defeat would find them already true.
TEST_F(ResultPanels, OnlyAWonWorldBossBattleTellsTheHallOfTheKill) {
  worldBoss().setShowKill(false);
  worldBoss().setBattleResult(false);
  ResultUtil::doQuit(EnumBattleType::WorldBoss, EnumBattleResult::Lose, {});
  EXPECT_FALSE(worldBoss().getShowKill());
  EXPECT_FALSE(worldBoss().getBattleResult());

  ResultUtil::doQuit(EnumBattleType::WorldBoss, EnumBattleResult::Win, {});
  EXPECT_TRUE(worldBoss().getShowKill());
  EXPECT_TRUE(worldBoss().getBattleResult());
}

TEST_F(ResultPanels, AScreenThatCannotOpenGivesWayToTheTown) {
  game_.views().add(PanelType::Guard, [](const Value&) -> ViewPanel* { return nullptr; });
  game_.views().add(SceneType::Arena, [](const Value&) -> ViewScene* { return nullptr; });
  for (const EnumBattleType type : {EnumBattleType::Guard, EnumBattleType::Arena}) {
    reset();
    ResultUtil::doQuit(type, EnumBattleResult::Win, {});
    game_.step(2);
    EXPECT_EQ(game_.views().getRuningSceneType(), SceneType::Home);
  }
}

// The replay button needs both conditions. Story without permission shows that the type is not
// enough, and Arena and Guard with permission show that the permission is not enough either.
TEST_F(ResultPanels, TheDefeatOffersASecondTryInStoryAndTowerBattlesOnly) {
  const struct {
    EnumBattleType type;
    bool allowed, shown;
  } cases[] = {{EnumBattleType::Story, true, true},
               {EnumBattleType::Tower, true, true},
               {EnumBattleType::Story, false, false},
               {EnumBattleType::Arena, true, false},
               {EnumBattleType::Guard, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    reset();
    ResultLoosePanel::showResult(c.type, c.allowed, Value(7));
    // After 0.6 seconds the entrance of the defeat panel is over, so a missing button is really
    // absent and not just late.
    game_.wait(0.6f);
    EXPECT_TRUE(game_.shows("btnQuit"));
    EXPECT_EQ(game_.shows("btnReplay"), c.shown);
  }
  // Taken after the loop, so the picture shows the last case, a Guard defeat without the replay
  // button.
  game_.shot("battle/result_defeat");
}

TEST_F(ResultPanels, TheAdviceLeadsOnlyToOpenFeatures) {
  // One feature is closed and two are open. Of the three advice buttons checked below, only
  // btnRecruit may be missing.
  features().setViewFuncIsOpen(ViewFunc::Gacha, false);
  features().setViewFuncIsOpen(ViewFunc::Hero, true);
  features().setViewFuncIsOpen(ViewFunc::EquipUpgrade, true);
  ResultLoosePanel::showResult(EnumBattleType::Arena, false, {});
  // The banner drops into place, the advice box fades in later.
  auto* banner = game_.find("imgLoose");
  ASSERT_TRUE(banner);
  // Read before any time passes, so it is the height from which the banner falls. It has to end 50
  // lower.
  const float raised = banner->getPositionY();
  game_.wait(0.2f);
  // Measured from the opening, the box is still fading at 0.2 seconds and fully opaque at 0.6.
  EXPECT_LT(game_.find("boxAdvice")->getOpacity(), 255);
  game_.wait(0.4f);
  EXPECT_EQ(game_.find("boxAdvice")->getOpacity(), 255);
  EXPECT_NEAR(banner->getPositionY(), raised - 50, 0.01f);
  EXPECT_FALSE(game_.shows("btnRecruit"));
  EXPECT_TRUE(game_.shows("btnUpgrade"));
  EXPECT_TRUE(game_.shows("btnForge"));
  game_.shot("battle/result_defeat_advice");
}

// A second try opens two things: the Story scene, and on it the Level panel, which receives the
// value given to showResult.
TEST_F(ResultPanels, ASecondTryOfAStoryBattleOpensItsStage) {
  ResultLoosePanel::showResult(EnumBattleType::Story, true, Value(130101));
  game_.wait(0.6f);
  game_.tap("btnReplay");
  game_.step(2);
  EXPECT_EQ(game_.views().getRuningSceneType(), SceneType::Story);
  ASSERT_EQ(panels_.size(), 1u);
  EXPECT_EQ(panels_[0], std::make_pair(PanelType::Level, 130101));
}

TEST_F(ResultPanels, DuringAGuideOnlyTheWayBackWorks) {
  // Recruiting is opened so that its button is there to tap. What keeps the tap from working must
  // then be the guide, not a closed feature.
  features().setViewFuncIsOpen(ViewFunc::Gacha, true);
  NewbieMgr::getInstance()->skipTo(NewbieMgr::kFirstGuide, NewbieMgr::kStarted);
  // Without a running guide both buttons would work and the checks below would say nothing about
  // it.
  ASSERT_TRUE(NewbieMgr::getInstance()->isRunning());
  ResultLoosePanel::showResult(EnumBattleType::Story, true, Value(130101));
  game_.wait(0.6f);
  for (const char* button : {"btnRecruit", "btnReplay"}) {
    game_.tap(button);
    // Two frames give a screen the time to open, so lists that are still empty mean that the tap
    // was ignored.
    game_.step(2);
    EXPECT_TRUE(panels_.empty()) << button;
    EXPECT_TRUE(scenes_.empty()) << button;
  }

  // The victory's way back waits for its entrance to end.
  reset();
  installBattle({kAren});
  confirm(1, 1, 10, 10, 10);
  ResultWinPanel::showResult(EnumBattleType::Story, 1, {});
  auto* quit = game_.views().getTopPanel()->find("btnQuit");
  ASSERT_TRUE(quit);
  // The button exists from the start but is disabled. With one star the entrance is over within
  // the 1.5 seconds waited next.
  EXPECT_FALSE(quit->isEnabled());
  game_.wait(1.5f);
  EXPECT_TRUE(quit->isEnabled());
  game_.tap("btnQuit");
  game_.step(2);
  // The guide has not been ended, so this also shows that it does not block leaving. Comparing the
  // whole list rules out a second scene.
  EXPECT_EQ(scenes_, std::vector<SceneType>{SceneType::Story});
}

TEST_F(ResultPanels, TheVictoryShowsTheHeroesAndTheRewards) {
  installBattle({kAren, kMira, kOrrin});
  // Of these amounts, 450 is expected in labelGold and 120 in labelExp further down.
  confirm(1, 3, 450, 120, 60, {{kTea, 2}, {kUnknownItem, 1}, {kEmblem, 1}});
  ResultWinPanel::showResult(EnumBattleType::Story, 3, Value(7));
  auto* panel = dynamic_cast<ResultWinPanel*>(game_.views().getTopPanel());
  ASSERT_TRUE(panel);

  auto* roles = panel->find("boxRoles");
  std::vector<float> xs;
  for (Node* child : roles->getChildren()) {
    // The box may hold other children, so only avatar frames are counted. The three stand 100
    // apart around 320.
    if (dynamic_cast<ResultAvatarFrame*>(child)) xs.push_back(child->getPositionX());
  }
  EXPECT_EQ(xs, (std::vector<float>{220, 320, 420}));
  const auto* items = panel->getUIReader()->findListViewByID("lvItems");
  std::vector<int> shown;
  for (const auto* icon : game_.findEvery<ItemIcon>(items)) shown.push_back(icon->getCid());
  // The unknown item gets no icon, and the remaining two keep the order in which they were won.
  EXPECT_EQ(shown, (std::vector<int>{kTea, kEmblem}));

  game_.wait(3);
  EXPECT_EQ(game_.text("labelExp"), "120");
  EXPECT_EQ(game_.text("labelGold"), "450");
  const Size window = engine::director().getWinSize();
  // The landing stars shake the panel by moving it. The comparison is exact because no shake may
  // leave it displaced.
  EXPECT_EQ(panel->getPosition(), Vec2(window.width / 2, window.height / 2));
  game_.shot("battle/result_victory");

  game_.tap("btnQuit");
  game_.step(2);
  EXPECT_EQ(game_.views().getRuningSceneType(), SceneType::Story);
}

TEST_F(ResultPanels, TheStarsSetThePaceOfTheVictory) {
  installBattle({kAren});
  confirm(1, 0, 10, 10, 10);
  const struct {
    int stars;
    float before, after;  // the moments around the entrance of the first box
  } cases[] = {{0, 0.25f, 0.35f}, {3, 1.0f, 1.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    reset();
    ResultWinPanel::showResult(EnumBattleType::Story, c.stars, {});
    game_.wait(c.before);
    EXPECT_FALSE(game_.shows("boxPrizeAttr"));
    // Only the difference is waited, 0.1 seconds in both cases, because the first part has already
    // passed.
    game_.wait(c.after - c.before);
    EXPECT_TRUE(game_.shows("boxPrizeAttr"));
    game_.wait(1);
    EXPECT_EQ(game_.shows("star1"), c.stars > 0);
    EXPECT_EQ(game_.shows("star3"), c.stars > 2);
  }
}

TEST_F(ResultPanels, AStarLandsInItsSlotAndShakesThePanel) {
  installBattle({kAren});
  confirm(1, 1, 10, 10, 10);
  ResultWinPanel::showResult(EnumBattleType::Story, 1, {});
  auto* panel = dynamic_cast<ResultWinPanel*>(game_.views().getTopPanel());
  ASSERT_TRUE(panel);
  // Taken before the star lands, as the position that every shake has to return to.
  const Vec2 centre = panel->getPosition();
  game_.wait(1);
  const auto* star = panel->find("star1");
  const auto* slot = panel->find("imgStar1");
  // The star and its slot may hang under different parents, so their positions can only be
  // compared in world coordinates.
  const Vec2 landed = star->getParent()->convertToWorldSpace(star->getPosition());
  const Vec2 target = slot->getParent()->convertToWorldSpace(slot->getPosition());
  EXPECT_NEAR(landed.x, target.x, 0.5f);
  EXPECT_NEAR(landed.y, target.y, 0.5f);
  EXPECT_EQ(panel->getPosition(), centre);

  // Eight frames stray by no more than 4, 4, 3, 3, 2, 2, 1 and 1; the ninth puts the panel back.
  panel->shake();
  const int amplitudes[] = {4, 4, 3, 3, 2, 2, 1, 1};
  bool strayed = false;
  for (const int amplitude : amplitudes) {
    game_.step();
    const Vec2 offset = panel->getPosition() - centre;
    // The limit holds for each axis on its own. In the first frame the panel may stray by 4 both
    // ways, a distance of about 5.7.
    EXPECT_LE(std::fabs(offset.x), static_cast<float>(amplitude)) << amplitude;
    EXPECT_LE(std::fabs(offset.y), static_cast<float>(amplitude)) << amplitude;
    // A single frame may happen to have no offset, so it is enough that one of the eight moves the
    // panel.
    strayed = strayed || offset != Vec2{};
  }
  EXPECT_TRUE(strayed);
  game_.step();
  EXPECT_EQ(panel->getPosition(), centre);
}

// Four panel classes share one showResult signature, so a table of function pointers runs them all
// against the same rewards. The columns named and rewarded say whether the opponent's name and the
// reward icons are expected.
TEST_F(ResultPanels, TheRobVictoriesShowTheOpponentAndTheRewards) {
  confirm(1, 0, 0, 50, 0, {{kTea, 3}}, {{2, 30}});
  const struct {
    void (*show)(EnumBattleType, const Value&);
    EnumBattleType type;
    const char* shot;
    bool named, rewarded;
  } cases[] = {
      {&ResultWinRobPanel::showResult, EnumBattleType::EscortRob, "battle/result_rob", true, true},
      {&ResultWinChallengePanel::showResult, EnumBattleType::Arena, "battle/result_challenge", false, true},
      {&ResultWinRevengePanel::showResult, EnumBattleType::EscortRevenge, "battle/result_revenge", true, true},
      {&ResultWinTowerRobPanel::showResult, EnumBattleType::TowerRob, "battle/result_towerrob", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    reset();
    c.show(c.type, Value(12345));
    game_.wait(0.6f);
    EXPECT_EQ(game_.shows("labelName"), c.named);
    if (c.named) {
      // The name shown for the opponent is the number passed to showResult, written out as text.
      EXPECT_EQ(game_.text("labelName"), "12345");
    }
    // The search covers everything on screen, so icons left over from the previous case would be
    // counted. The reset at the top of the loop prevents that.
    const std::vector<ItemIcon*> items = game_.findEvery<ItemIcon>();
    const std::vector<PropIcon*> properties = game_.findEvery<PropIcon>();
    if (c.rewarded) {
      // No coins and no hero exp were won: only the tea and the diamonds show.
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0]->getNum(), 3);
      ASSERT_EQ(properties.size(), 1u);
      EXPECT_EQ(properties[0]->getPropType(), PropertyTypeEnum::Money);
    } else {
      EXPECT_TRUE(items.empty());
      EXPECT_TRUE(properties.empty());
    }
    game_.shot(c.shot);
    game_.tap("btnQuit");
    game_.step(2);
  }
}

TEST_F(ResultPanels, ADueLevelUpHoldsTheWayOutUntilItsPanelOpens) {
  confirm(1, 0, 100, 0, 0);
  // Notices are paused before this one is pushed, so that it is still waiting when the result
  // panel opens.
  NotifyMgr::getInstance()->pauseNotify();
  NotifyMgr::getInstance()->pushNotify({NotifyMgr::Type::LevelUp, Value(31)});
  ResultWinChallengePanel::showResult(EnumBattleType::Arena, {});
  game_.wait(0.5f);
  auto* quit = game_.find("btnQuit");
  ASSERT_TRUE(quit);
  // At 0.5 seconds the way out is still closed. By 2.5 seconds the level-up panel has opened with
  // its level, 31, and the button works.
  EXPECT_FALSE(quit->isEnabled());
  game_.wait(2);
  EXPECT_TRUE(quit->isEnabled());
  ASSERT_EQ(panels_.size(), 1u);
  EXPECT_EQ(panels_[0], std::make_pair(PanelType::AccountUpgrade, 31));

  reset();
  // The notice has been used up by now, so the same panel enables its button within the first 0.5
  // seconds.
  ResultWinChallengePanel::showResult(EnumBattleType::Arena, {});
  game_.wait(0.5f);
  EXPECT_TRUE(game_.find("btnQuit")->isEnabled());
  game_.tap("btnQuit");
  game_.step(2);
  EXPECT_EQ(game_.views().getRuningSceneType(), SceneType::Arena);
}

/// A hero of the victory panel, at level 1 with no exp.
class HeroGain : public BattleViewTest {
 protected:
  // The level is set before load, because the frame takes its starting level and exp from the role
  // at that moment.
  HeroGain() {
    installBattle({kAren});
    ownRole(0)->setLevel(1);
    frame = place(ResultAvatarFrame::create());
    frame->load(ownRole(0));
  }

  // The config holds running totals, so the difference between two levels is the exp needed to
  // climb from one to the other.
  static int levelStart(int level) { return cfgRow<ExpLvCfg>(level)->getExp_total_partner(); }

  ResultAvatarFrame* frame = nullptr;
};

TEST_F(HeroGain, AGainOfOneLevelLastsHalfASecondAndEndsWithOneLevelUp) {
  // This gain lands exactly on the threshold of level 2, which already counts as level 2. The
  // checks at 0.3 and 0.55 seconds enclose the half second.
  const int span = levelStart(2) - levelStart(1);
  frame->addExp(span);
  game_.wait(0.3f);
  EXPECT_TRUE(frame->isAnimating());
  EXPECT_EQ(frame->getLevel(), 1);
  game_.wait(0.25f);
  EXPECT_FALSE(frame->isAnimating());
  EXPECT_EQ(frame->getLevel(), 2);
  EXPECT_EQ(frame->getExp(), levelStart(2));
  EXPECT_TRUE(game_.showsText("+" + std::to_string(span)));
  game_.shot("battle/result_hero");
}

TEST_F(HeroGain, AGainOverTwoThresholdsLevelsUpTwiceOnTwoFrames) {
  // The extra 5 carries the hero past the threshold of level 3, so the result does not hang on an
  // exact hit.
  frame->addExp(levelStart(3) - levelStart(1) + 5);
  int levelUps = 0;
  int level = frame->getLevel();
  while (frame->isAnimating()) {
    game_.step();
    // However much exp one frame adds, the level may rise by one at most. The sum of the steps
    // then counts the level-ups, here two.
    EXPECT_LE(frame->getLevel() - level, 1);
    levelUps += frame->getLevel() - level;
    level = frame->getLevel();
  }
  EXPECT_EQ(levelUps, 2);
  EXPECT_EQ(frame->getLevel(), 3);
}

TEST_F(HeroGain, AHeroAtTheAccountLevelStopsJustShortOfTheNext) {
  player().setLv(1);
  // This is enough exp for level 3, but with the account at level 1 the hero ends on the last
  // point of level 1, one short of the next threshold.
  frame->addExp(levelStart(3));
  game_.wait(2);
  EXPECT_EQ(frame->getLevel(), 1);
  EXPECT_EQ(frame->getExp(), levelStart(2) - 1);
}

TEST_F(HeroGain, NothingIsGainedOfNothing) {
  for (const int gain : {0, -5}) {
    // Zero and negative gains are both ignored: no animation starts, and no gain text appears a
    // frame later.
    frame->addExp(gain);
    EXPECT_FALSE(frame->isAnimating());
  }
  game_.step();
  EXPECT_FALSE(game_.showsText("+0"));
}

TEST_F(HeroGain, TheBarStartsFromTheExpOfThePlayersOwnHero) {
  // Seven points into level 1, so that a bar starting at the bare threshold would be noticed.
  const int start = levelStart(1) + 7;
  msg::hero::MessageNewHeroNotify notice;
  msg::hero::HeroInfo& owned = *notice.add_hero();
  owned.set_heroid(kAren);
  owned.set_state(msg::hero::eHeroState_Fight);
  owned.set_exp(static_cast<uint64_t>(start));
  owned.set_star(1);
  owned.set_grade(1);
  owned.set_quality(1);
  heroes().processNewHero(notice);
  // The constructor loaded the frame before this hero was known, so it has to be loaded again
  // after processNewHero.
  frame->load(ownRole(0));
  EXPECT_EQ(frame->getExp(), start);
}

TEST_F(HeroGain, TheBarKeepsWithinItsTrackAndHidesWhenTooNarrow) {
  const struct {
    float fraction;
    bool shown;
  } cases[] = {{-0.5f, false}, {0.05f, false}, {0.5f, true}, {2, true}};
  // Fractions beyond both ends are included: -0.5 hides the bar just as 0.05 does, and 2 still
  // shows one bar.
  for (const auto& c : cases) {
    frame->setPercentage(c.fraction);
    game_.step();
    const auto bars = game_.findEvery<lumo::ScaleImage>(frame);
    // A hidden bar is not found by the search, so the count tells whether it shows.
    EXPECT_EQ(bars.size(), c.shown ? 1u : 0u) << c.fraction;
  }
}

}  // namespace
}  // namespace velmora
