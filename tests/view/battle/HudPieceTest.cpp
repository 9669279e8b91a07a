/*
 * Puts single pieces of the battle display on a live stage, drives them with touches, state
 * changes and passing time, and reads back pictures, percentages, texts and positions. The
 * fixtures HeroFrame, Loading and StatusIcon set up what their tests share, while the wave bar and
 * treasure box tests build their piece themselves. Changes on screen run over several frames, so
 * most tests wait for longer than an animation lasts before they check its end, or deliberately
 * less to catch it halfway. The file loader and the description panel are shared objects, so tests
 * that touch them must allow for what others hold or left behind.
 */
#include <map>
#include <set>
#include <string>

#include "Classes/app/armature/ArmatureLoader.h"
#include "Classes/battle/display/hud/AvatarFrame.h"
#include "Classes/battle/display/hud/BattleLoading.h"
#include "Classes/battle/display/hud/BattleProgress.h"
#include "Classes/battle/display/hud/BuffDesc.h"
#include "Classes/battle/display/hud/BuffIcon.h"
#include "Classes/battle/display/hud/DropBox.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/XmlMgr.h"
#include "Classes/config/records/AllRecords.h"
#include "engine/render/Texture.h"
#include "lumo/core/LumoMgr.h"
#include "lumo/lxml/WidgetReader.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "lumo/widget/ProgressTimer.h"
#include "tests/view/battle/BattleViewTest.h"

namespace velmora {
namespace {

using Status = AvatarFrame::Status;

// A missing image or one without a texture gives an empty path. Searching that finds nothing, so a
// check for a picture fails instead of crashing.
std::string pathOf(const lumo::Image* image) {
  const engine::Texture* texture = image ? image->getTexture() : nullptr;
  return texture ? texture->getPath() : "";
}

/// Aren's frame at the bottom of the screen, as the heads-up display puts it.
class HeroFrame : public BattleViewTest {
 protected:
  // The battle is installed first because the role loaded at the end comes from it. The callback
  // only records, so a test can tell how often a spell was asked for and by which role.
  HeroFrame() {
    installBattle({kAren});
    frame = place(AvatarFrame::create(), Vec2{300, 200});
    frame->setCallfunc([this](AvatarFrame* tapped) {
      ++taps;
      tappedId = tapped->getId();
    });
    frame->load(ownRole(0));
  }

  lumo::Image* avatar() const { return frame->getUIReader()->findImageByID("imgAvatar"); }
  // Runs from 0 to 100, whereas the setters of the frame take fractions from 0 to 1.
  float bar(const char* id) const { return frame->getUIReader()->findProgressTimerByID(id)->getPercentage(); }
  // Converted anew on each call from a point in the frame's own coordinates, so it stays on the
  // frame wherever that stands.
  Vec2 inside() const { return frame->convertToWorldSpace({75, 70}); }

  AvatarFrame* frame = nullptr;
  int taps = 0;
  uint32_t tappedId = 0;
};

TEST_F(HeroFrame, ATapOnAReadyFrameAsksForTheSpellAtOnceAndFlips) {
  frame->setStatus(Status::Ready, false);
  game_.wait(0.3f);
  game_.shot("battle/avatar_frame_ready");
  game_.press(inside());
  game_.release();
  // Checked right after the finger lifts, while the frame is still flipping: the request does not
  // wait for the picture to turn.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tappedId, ownRole(0)->getID());
  EXPECT_TRUE(frame->isPressed());

  // A second tap during the flip is not taken.
  game_.tap(inside());
  EXPECT_EQ(taps, 1);
  // Outlasts the flip. Only at its end is the frame casting, with the bust in place of the head
  // and no squeeze left in its horizontal scale.
  game_.wait(0.9f);
  EXPECT_EQ(frame->getStatus(), Status::Casting);
  EXPECT_FALSE(frame->isPressed());
  EXPECT_NE(pathOf(avatar()).find("hero/bust/10001"), std::string::npos);
  EXPECT_EQ(avatar()->getScaleX(), 1.0f);
}

TEST_F(HeroFrame, OnlyAReadyFrameTakesTouchesAndOnlyInside) {
  for (const Status status : {Status::Normal, Status::Casting}) {
    // Forced, so that the frame takes the state whatever it was in before.
    frame->setStatus(status, true);
    game_.tap(inside());
    EXPECT_EQ(taps, 0);
  }
  frame->setStatus(Status::Ready, false);
  game_.tap(frame->convertToWorldSpace({-10, 70}));
  EXPECT_EQ(taps, 0);

  // A touch that begins inside but ends outside starts nothing.
  game_.press(inside());
  // 400 lies far to the right in the frame's own coordinates. The release there must leave the
  // frame ready, so the player can change his mind by sliding off.
  game_.moveTo(frame->convertToWorldSpace({400, 70}));
  game_.release();
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(frame->isPressed());
  EXPECT_EQ(frame->getStatus(), Status::Ready);
}

TEST_F(HeroFrame, AnAutomaticCastFlipsWithoutAsking) {
  // Goes through the same flip to Casting as a tap but never runs the callback, so the count stays
  // at 0.
  frame->click();
  game_.wait(0.9f);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(frame->getStatus(), Status::Casting);

  // The same state again keeps the anger picture.
  frame->setStatus(Status::Casting, false);
  EXPECT_NE(pathOf(avatar()).find("hero/bust/10001"), std::string::npos);
}

TEST_F(HeroFrame, AChangeOfStateCutsAFlipShort) {
  frame->setStatus(Status::Ready, false);
  game_.tap(inside());
  // Stops partway through the flip, which must leave neither a narrowed picture nor the bust
  // behind.
  game_.wait(0.2f);
  frame->setStatus(Status::Normal, false);
  EXPECT_EQ(avatar()->getScaleX(), 1.0f);
  EXPECT_NE(pathOf(avatar()).find("hero/head/10001"), std::string::npos);
  // Longer than the flip would have needed. A step of it that was still pending would turn the
  // state to Casting in this time.
  game_.wait(1);
  EXPECT_EQ(frame->getStatus(), Status::Normal);
}

TEST_F(HeroFrame, ADeadFrameTurnsGreyAndStaysDeadUnlessForced) {
  frame->setStatus(Status::Dead, false);
  // Stops while the grey tint is still under way. Forced out of death now, the frame ends up
  // white.
  game_.wait(0.1f);
  frame->setStatus(Status::Ready, true);
  game_.wait(0.3f);
  EXPECT_EQ(frame->getColor(), Color::kWhite) << "the change cancelled the tint";

  frame->setStatus(Status::Dead, true);
  game_.wait(0.3f);
  EXPECT_EQ(frame->getColor(), Color(130, 130, 130));
  EXPECT_EQ(frame->getOpacity(), 180);
  EXPECT_EQ(bar("progLeft"), 0);
  EXPECT_EQ(bar("progRight"), 0);
  // Without force a dead frame ignores every other state asked of it here.
  for (const Status status : {Status::Normal, Status::Ready}) {
    frame->setStatus(status, false);
    EXPECT_EQ(frame->getStatus(), Status::Dead);
  }
  game_.shot("battle/avatar_frame_dead");
  frame->setStatus(Status::Normal, true);
  EXPECT_EQ(frame->getStatus(), Status::Normal);
  // The tint had finished this time, so the forced change brings back the state but not the
  // colour. Compare the white frame above, which left death after a tenth of a second.
  EXPECT_EQ(frame->getColor(), Color(130, 130, 130));
}

TEST_F(HeroFrame, TheBarsAimAtTheirFractions) {
  // Fractions are clamped: -0.5 gives 0 and 2 gives 100. NaN needs its own case because every
  // ordered comparison with it is false, so a plain clamp may let it through. It follows the case
  // that fills the bars, so its 0 must be reached from 100 and cannot be left over.
  const struct {
    float fraction, percent;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.5f, 50}, {1, 100}, {2, 100}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    frame->setHpPercentage(c.fraction);
    frame->setSpPercentage(c.fraction);
    // The bars travel to their new value, so they are read only after they have had time to
    // arrive.
    game_.wait(0.25f);
    EXPECT_FLOAT_EQ(bar("progLeft"), c.percent) << c.fraction;
    EXPECT_FLOAT_EQ(bar("progRight"), c.percent) << c.fraction;
  }
}

TEST_F(HeroFrame, ARoleWithoutASpellHasAnEmptyBar) {
  BattleRole* role = ownRole(0);
  role->setSp(40);
  // A cost of 0 gives no usable fraction: 40 / 0 is infinite and, once clamped, would show a full
  // bar. With a cost of 80 the same 40 points fill half of it.
  role->setSpCost(0);
  frame->load(role);
  game_.wait(0.25f);
  EXPECT_EQ(bar("progRight"), 0);
  role->setSpCost(80);
  // The role is loaded again so that the frame takes up the changed cost.
  frame->load(role);
  game_.wait(0.25f);
  EXPECT_FLOAT_EQ(bar("progRight"), 50);
}

TEST_F(HeroFrame, TheFrameIsColouredByQualityAndMarkedByPursuit) {
  const struct {
    int quality;
    const char* colour;
  } cases[] = {{0, "white"}, {1, "white"}, {3, "green"}, {6, "blue"}, {10, "purple"}, {11, "orange"}};
  const lumo::Image* colour = frame->getUIReader()->findImageByID("imgColor");
  // The cases run on one frame, so each colour must replace the one before it. Qualities 0 and 1
  // share white.
  for (const auto& c : cases) {
    frame->setQuality(c.quality);
    EXPECT_NE(pathOf(colour).find(std::string("roleframe_color_") + c.colour), std::string::npos) << c.quality;
  }
  // No pursuit shows a picture of its own, not a missing one. The two sides name their pictures
  // differently: make_1 for Float on the left, atk_5 for Brand on the right.
  frame->setLeftSkill(PursueStatus::None);
  frame->setRightSkill(PursueStatus::None);
  EXPECT_NE(pathOf(frame->getUIReader()->findImageByID("imgSkillLeft")).find("skill/none.png"), std::string::npos);
  EXPECT_NE(pathOf(frame->getUIReader()->findImageByID("imgSkillRight")).find("skill/none.png"), std::string::npos);
  frame->setLeftSkill(PursueStatus::Float);
  frame->setRightSkill(PursueStatus::Brand);
  EXPECT_NE(pathOf(frame->getUIReader()->findImageByID("imgSkillLeft")).find("make_1"), std::string::npos);
  EXPECT_NE(pathOf(frame->getUIReader()->findImageByID("imgSkillRight")).find("atk_5"), std::string::npos);
}

/// The loading screen. The game's tips are for levels 1, 10 and 20.
class Loading : public BattleViewTest {
 protected:
  static std::string path(const char* file) { return lumo::LumoMgr::getInstance()->getAnimFullPath(file); }

  /// The level of every tip that some of many loading screens showed.
  static std::set<int> levelsShown() {
    // The screen shows only the text of a tip, so its level is looked up by that text. A text that
    // is not in the table makes at() throw and fails the test.
    std::map<std::string, int> levels;
    for (const TipsBattleCfg* row : cfgRows<TipsBattleCfg>()) levels[row->getContent()] = row->getLevel();
    std::set<int> shown;
    // The tip is drawn at random, so one screen proves little. If three levels came up equally
    // often, 80 draws would miss a given one with a chance of about 1 in 10^14.
    for (int tries = 0; tries < 80; ++tries) {
      // These screens never join the stage. The handle alone keeps each one alive until the end of
      // its turn.
      const Handle<BattleLoading> loading = BattleLoading::create();
      shown.insert(levels.at(loading->getUIReader()->findLabelByID("labelTips")->getString()));
    }
    return shown;
  }
};

TEST_F(Loading, TheTipsSuitThePlayersLevel) {
  // Up to the next multiple of ten above the level.
  const struct {
    uint32_t level;
    std::set<int> shown;
  } cases[] = {{0, {1, 10}}, {9, {1, 10}}, {10, {1, 10, 20}}, {25, {1, 10, 20}}};
  // The limit lies strictly above the level: 9 allows tips up to 10, but 10 already allows those
  // up to 20. At 25 the limit is 30, which lets in all three.
  for (const auto& c : cases) {
    player().setLv(c.level);
    EXPECT_EQ(levelsShown(), c.shown) << c.level;
  }
}

TEST_F(Loading, TheProgressShowsItsWholePercent) {
  BattleLoading* loading = place(BattleLoading::create());
  // The label cuts the fraction off, 45 and not 46, while the bar keeps the exact 45.6.
  loading->updateProgress(0.456f);
  game_.step();
  EXPECT_EQ(game_.text("labelProgress"), "45%");
  EXPECT_FLOAT_EQ(loading->getUIReader()->findProgressTimerByID("ptLoading")->getPercentage(), 45.6f);
  game_.shot("battle/loading");
}

TEST_F(Loading, TheCallbackComesWithEveryCompleteReport) {
  BattleLoading* loading = place(BattleLoading::create());
  int calls = 0;
  // A complete report before any callback is set must do no harm, and it is not made up for later:
  // the count is still 0 after the callback is set.
  loading->handlerLoadProgress(1);
  loading->setCallfunc([&calls] { ++calls; });
  loading->handlerLoadProgress(0.5f);
  EXPECT_EQ(calls, 0);
  loading->handlerLoadProgress(1);
  loading->handlerLoadProgress(1);
  // One call for each complete report, so whoever sets the callback must be ready to be called
  // more than once.
  EXPECT_EQ(calls, 2);
}

TEST_F(Loading, LoadingToTheEndCallsBackAndHoldsTheFiles) {
  const std::vector<std::string> files{path("battle_effect/stigma/data.xml"), path("battle_effect/layground/data.xml")};
  BattleLoading* loading = place(BattleLoading::create());
  bool done = false;
  loading->setCallfunc([&done] { done = true; });
  loading->load(files);
  // Waiting for the worker threads before each frame makes the number of frames needed independent
  // of how fast they run.
  game_.beforeEachFrame([] { ArmatureLoader::getInstance()->waitForWorkers(); });
  EXPECT_TRUE(game_.waitUntil([&done] { return done; }));
  EXPECT_EQ(game_.text("labelProgress"), "100%");
  for (const std::string& file : files) EXPECT_EQ(ArmatureLoader::getInstance()->getHoldCount(file), 1) << file;
  loading->removeFromParent();
  // Gives back the one hold on each file, since the loader outlives this test and its counts would
  // carry over.
  ArmatureLoader::getInstance()->unload(files);
}

TEST_F(Loading, LeavingEarlyLetsGoOfTheFilesOnce) {
  const std::string shared = path("battle_effect/stigma/data.xml");
  ArmatureLoader::getInstance()->load(shared);  // another holder of one of the files
  const std::vector<std::string> files{shared, path("battle_effect/layground/data.xml")};
  BattleLoading* loading = place(BattleLoading::create());
  bool called = false;
  loading->setCallfunc([&called] { called = true; });
  loading->load(files);
  // One frame lets the loading begin, and the screen then leaves before it is done.
  game_.step();
  loading->removeFromParent();
  game_.beforeEachFrame([] { ArmatureLoader::getInstance()->waitForWorkers(); });
  // Holds are counted only once the loader is idle, because work still running could change them.
  EXPECT_TRUE(game_.waitUntil([] { return !ArmatureLoader::getInstance()->isBusy(); }));
  EXPECT_FALSE(called);
  // One hold from the test plus one from the screen, less one on leaving, makes 1. Letting go
  // twice would give 0 and take the file from its other holder; not at all would give 2.
  EXPECT_EQ(ArmatureLoader::getInstance()->getHoldCount(shared), 1);
  EXPECT_EQ(ArmatureLoader::getInstance()->getHoldCount(files[1]), 0);
  ArmatureLoader::getInstance()->unload(shared);
}

TEST_F(BattleViewTest, TheWaveBarSweepsFromPointToPoint) {
  BattleProgress* bar = place(BattleProgress::create(3));
  const float width = bar->getContentSize().width;
  std::vector<float> xs;
  // Collects the grey points in the order of the children and skips everything else the bar is
  // made of. They stand 20 in from either end, with the third halfway.
  for (Node* child : bar->getChildren()) {
    if (const auto* image = dynamic_cast<lumo::Image*>(child);
        image && pathOf(image).find("point_grey") != std::string::npos) {
      xs.push_back(child->getPositionX());
    }
  }
  EXPECT_EQ(xs, (std::vector<float>{20, width / 2, width - 20}));

  bar->progressTo(0);
  const float first = 20 / width * 100;
  // The sweep covers the full width in half a second, so a part takes its share. On a bar 400 wide
  // the first point is at 5 percent and takes 0.025 s; the rest is margin.
  game_.wait(first / 100 * 0.5f + 0.05f);
  EXPECT_FALSE(bar->isAnimating());
  EXPECT_FLOAT_EQ(bar->getPercentage(), first);
  EXPECT_EQ(bar->getReached(), 0);
  // Points count from 0, but the label counts waves from 1.
  EXPECT_TRUE(game_.showsText("1/3"));

  // Asking for the point already reached starts nothing, and neither does point 3 further down,
  // which lies past the last one.
  bar->progressTo(0);
  EXPECT_FALSE(bar->isAnimating());
  bar->progressTo(2);
  game_.wait(0.6f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  EXPECT_TRUE(game_.showsText("3/3"));
  bar->progressTo(3);
  EXPECT_FALSE(bar->isAnimating());
  game_.shot("battle/wave_bar");
}

TEST_F(BattleViewTest, AWaveAskedForAgainDuringItsSweepRestartsFromWhereTheFillIs) {
  BattleProgress* bar = place(BattleProgress::create(3));
  bar->progressTo(1);
  // Half the bar takes about 0.25 s, so the fill is caught at roughly 20 percent on its way to 50.
  game_.wait(0.1f);
  const float midway = bar->getPercentage();
  EXPECT_GT(midway, 0);
  EXPECT_TRUE(bar->isAnimating());
  bar->progressTo(1);
  game_.step();
  // The fill may stand still or grow but must not drop back to empty when the sweep starts over.
  EXPECT_GE(bar->getPercentage(), midway);
  game_.wait(0.5f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
  EXPECT_EQ(bar->getReached(), 1);
}

/// A zone's status of its own: 7, which grows by 25 a round.
class StatusIcon : public BattleViewTest {
 protected:
  static constexpr uint32_t kStatus = 7;

  StatusIcon() {
    // Both rows are added before the icon is made, so that it finds its own. Their texts hold
    // marks that are replaced on loading: ##round## by the rounds, ##7## or ##8## by the value of
    // that status.
    CfgMgr::getInstance()->getXmlMgr()->parseTable(
        "SkillStatus.xml",
        "<t><r status_id='7' effect1='106' effect1_constant1='25' buff_icon='status/6.png' "
        "buff_label_img='status/word/6.png' buff_title='Rallied for ##round## rounds' "
        "description='Attack rises by ##7## for the whole battle.'/>"
        "<r status_id='8' effect1='2' effect1_constant1='25' buff_icon='status/7.png' "
        "buff_label_img='status/word/7.png' buff_title='Weakened' description='Attack falls by ##8##.'/></t>");
    icon = place(BuffIcon::create(kStatus), Vec2{200, 560});
    icon->setRound(3);
  }

  Vec2 middle() const {
    return icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
  }

  BuffIcon* icon = nullptr;
};

TEST_F(StatusIcon, ItTakesNoTouchUntilAnnounced) {
  game_.press(middle());
  game_.step();
  // The panel is shared, so one from an earlier test may still exist. It counts as shown only if
  // it is visible and has a parent.
  EXPECT_FALSE(BuffDesc::findShared() && BuffDesc::findShared()->isVisible() && BuffDesc::findShared()->getParent());
  game_.release();
}

TEST_F(StatusIcon, HoldingItShowsTheDescriptionBelowIt) {
  icon->play();
  // Outlasts the announcement begun by play(), after which the icon takes touches.
  game_.wait(1.3f);
  EXPECT_TRUE(game_.showsText("3"));
  const Vec2 corner = icon->convertToWorldSpace({0, 0});
  game_.press(middle());
  game_.wait(0.1f);
  EXPECT_EQ(game_.text("labelTitle"), "Rallied for 3 rounds");
  // 25 a round for 3 rounds makes 75.
  EXPECT_EQ(game_.text("labelDesc"), "Attack rises by 75 for the whole battle.");
  BuffDesc* description = BuffDesc::findShared();
  ASSERT_TRUE(description);
  const Rect box = description->getWorldBoundingBox();
  // The panel lines up with the left edge of the icon, and its top lies 20 below the icon's lower
  // edge.
  EXPECT_NEAR(box.getMinX(), corner.x, 0.5f);
  EXPECT_NEAR(box.getMaxY(), corner.y - 20, 0.5f);
  EXPECT_FLOAT_EQ(icon->getScale(), 0.9f);
  game_.shot("battle/status_description");
  // A window resized while the finger rests leaves it below the icon, wherever the icon stands then.
  const Size launched = test::Stage::defaultSize();
  game_.resize({launched.width + 200, launched.height});
  game_.step();
  const Vec2 cornerThen = icon->convertToWorldSpace({0, 0});
  const Rect resized = description->getWorldBoundingBox();
  EXPECT_NEAR(resized.getMinX(), cornerThen.x, 0.5f);
  EXPECT_NEAR(resized.getMaxY(), cornerThen.y - 20, 0.5f);
  game_.release();
  game_.wait(0.1f);
  EXPECT_FALSE(game_.shows("labelTitle"));
  EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);

  // Just outside the icon nothing shows.
  game_.press(icon->convertToWorldSpace({-3, 5}));
  game_.wait(0.1f);
  EXPECT_FALSE(game_.shows("labelTitle"));
  game_.release();
}

TEST_F(StatusIcon, ASecondIconReloadsAndMovesTheSamePanel) {
  BuffIcon* other = place(BuffIcon::create(8), Vec2{700, 560});
  icon->play();
  other->play();
  game_.wait(1.3f);
  game_.press(middle());
  game_.wait(0.1f);
  BuffDesc* shown = BuffDesc::findShared();
  ASSERT_TRUE(shown);
  // Read now because the second press moves this very panel.
  const float firstX = shown->getPositionX();
  game_.release();
  game_.press(other->convertToWorldSpace({other->getContentSize().width / 2, other->getContentSize().height / 2}));
  game_.wait(0.1f);
  EXPECT_EQ(BuffDesc::findShared(), shown);
  EXPECT_EQ(shown->getUIReader()->findLabelByID("labelTitle")->getString(), "Weakened");
  // The icons stand at 200 and 700 at the same height, so the panel moves by 500.
  EXPECT_NEAR(shown->getPositionX() - firstX, 500, 1);
  game_.release();
}

TEST_F(StatusIcon, AStatusWithoutARowShowsAnEmptyIconAndNoDescription) {
  BuffIcon* unknown = place(BuffIcon::create(987654), Vec2{700, 560});
  unknown->play();
  game_.wait(1.3f);
  BuffDesc* description = BuffDesc::getShared();
  // A known status is loaded first so that the next call has something to spoil. An id without a
  // row must leave the panel's texts as they were.
  description->load(kStatus, 3);
  description->load(987654, 3);
  EXPECT_EQ(description->getUIReader()->findLabelByID("labelTitle")->getString(), "Rallied for 3 rounds");
  EXPECT_FALSE(picture(unknown, "status/"));
}

TEST_F(StatusIcon, AStatusThatDoesNotGrowShowsNothingForItsValue) {
  BuffDesc* description = BuffDesc::getShared();
  // This row carries the same 25 as status 7 but a different effect1, and its value comes out as 0
  // even after three rounds.
  description->load(8, 3);
  EXPECT_EQ(description->getUIReader()->findLabelByID("labelDesc")->getString(), "Attack falls by 0.");
}

TEST_F(BattleViewTest, TheTreasureBoxHoldsItsEffectForAsLongAsItLives) {
  const std::string effect = lumo::LumoMgr::getInstance()->getAnimFullPath("ui_effect/combattreasure/data.xml");
  // Other holders may exist already, so the count is compared with this one and not with zero.
  const int before = ArmatureLoader::getInstance()->getHoldCount(effect);
  DropBox* box = place(DropBox::create());
  EXPECT_GT(ArmatureLoader::getInstance()->getHoldCount(effect), before);
  box->removeFromParent();
  game_.step(2);
  EXPECT_EQ(ArmatureLoader::getInstance()->getHoldCount(effect), before);
}

TEST_F(BattleViewTest, TheTreasureBoxBouncesAndFliesIntoItsMark) {
  DropBox* box = place(DropBox::create(), Vec2{0, 0});
  const Vec2 start{700, 400};
  const Vec2 end{1000, 560};
  int calls = 0;
  // This fall is cut off by the next one after half a second. Its callback adds 10 and the other
  // adds 1, so a final count of 1 proves that only the second ran.
  box->dropdown({300, 300}, {900, 500}, [&calls] { calls += 10; });
  game_.wait(0.5f);
  box->dropdown(start, end, [&calls] { ++calls; });
  // No frame has passed since the call: place, turn and size are set at once, so nothing of the
  // first fall shows.
  EXPECT_EQ(box->getPosition(), start);
  EXPECT_FLOAT_EQ(box->getRotation(), -15);
  EXPECT_FLOAT_EQ(box->getScale(), 0.2f);
  game_.wait(0.42f);
  // The bounce is measured from the start, here to 700 - 165 = 535 and 400 - 90 = 310.
  EXPECT_NEAR(box->getPositionX(), start.x - 165, 0.5f);
  EXPECT_NEAR(box->getPositionY(), start.y - 90, 0.5f);
  game_.shot("battle/treasure_box");
  game_.wait(1.2f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(box->isVisible());
  // The box ends 10 to the right of its mark, at 1010, and is hidden there.
  EXPECT_NEAR(box->getPositionX(), end.x + 10, 0.5f);
  EXPECT_NEAR(box->getPositionY(), end.y, 0.5f);
  EXPECT_FLOAT_EQ(box->getScale(), 0.2f);
  EXPECT_FLOAT_EQ(box->getRotation(), 25);
}

}  // namespace
}  // namespace velmora
