// A newcomer led through the first level by the guide, against the stand-in server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/app/ViewMgr.h"
#include "Classes/app/guide/Guides.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/hero/HeroInfo.h"
#include "Classes/model/dataInfo/item/ItemInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/view/common/ViewPanel.h"
#include "Classes/view/daily/task/TaskItem.h"
#include "Classes/view/hero/formation/FormationPosCell.h"
#include "Classes/view/hero/formation/HeroList.h"
#include "Classes/view/hero/list/HeroCellEx.h"
#include "Classes/view/shop/gacha/GachaField.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/story/activity/ActivityStoryDifficultyCell.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/guide/GuidePlacement.h"
#include "Classes/view/story/guide/NewbieLayer.h"
#include "engine/core/Services.h"
#include "hero.pb.h"
#include "role.pb.h"
#include "tests/support/Journey.h"
#include "tests/support/LogCapture.h"

namespace velmora {
namespace {

constexpr const char* kNewcomer = "mira";

// Tests write the saved player on the server first, with prepare or newcomerAt, and enter
// afterwards, so that the game starts at the guide in question. From there they either tap step by
// step, checking with waitForStep and expectPointsAt, or leave the rest to followGuide, and ask
// serverFinished whether the guide was saved as done.
class GuideJourney : public testing::Test, protected test::Journey {
 protected:
  /// The overlay, while a step is on screen.
  NewbieLayer* step() {
    // An overlay can exist without a step on it, so one that is inactive or has no row is passed
    // over. The result is null between steps; callers fetch it anew on each poll and do not hold
    // on to it.
    for (NewbieLayer* layer : findEvery<NewbieLayer>()) {
      if (layer->isActive() && layer->getRow()) return layer;
    }
    return nullptr;
  }

  // Polls for up to 10 seconds and reports a miss itself, at the caller's line, because the
  // default argument is evaluated where the call stands. The false it returns lets an ASSERT
  // around it stop the test as well.
  bool waitForStep(int rowId, Where where = Where::current()) {
    const bool shown = waitUntil([&] { return step() && step()->getRow()->getId() == rowId; }, 10, where);
    if (!shown) ADD_FAILURE_AT(where.file_name(), where.line()) << "step " << rowId << " not shown; " << describe();
    return shown;
  }

  /// Where the step points lies on the widget as laid out, near enough to its centre for a touch there to pass the
  /// hole. A step on screen points where its hole stands: on the widget that its screen names, which a window of any
  /// shape may place where no row's own position could follow (a grid that spreads its cells over a wide window), or
  /// else on the row's own position. A row not on screen is told by its own position.
  void expectPointsAt(int rowId, std::string_view path, Where where = Where::current()) {
    // Looks the widget up by its path and hands it on with the caller's place, so that a failure
    // in the other overload still names the test's line.
    const engine::Node* target = find(path);
    if (!target) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "no " << path;
      return;
    }
    expectPointsAt(rowId, *target, path, where);
  }

  void expectPointsAt(int rowId, const engine::Node& target, std::string_view path = "the widget",
                      Where where = Where::current()) {
    // The row comes from the config table, so a step can be checked whether or not it is being
    // shown.
    const NewbieCfg* row = cfgRow<NewbieCfg>(rowId);
    if (!row) {
      ADD_FAILURE_AT(where.file_name(), where.line()) << "no row " << rowId;
      return;
    }
    const NewbieLayer* shown = step();
    // Counts as on screen when the overlay shows this very row and has something to point at: a
    // widget, or a position of the row's own. A row with neither is measured by its own position
    // like one not shown.
    const bool onScreen = shown && shown->getRow() == row && (shown->getFocusNode() || row->getPosition() != Vec2());
    const Vec2 point = onScreen ? Vec2{shown->getFocusRect().getMidX(), shown->getFocusRect().getMidY()}
                                : NewbieLayer::translatePos(*row);
    const engine::Rect bounds = worldBounds(target);
    const Vec2 centre{bounds.getMidX(), bounds.getMidY()};
    // Applies to x and y apart and is strict: with the centre at 400, a point at 429 passes and
    // one at 430 does not. The point must lie on the widget too, which is the tighter limit for
    // small buttons.
    constexpr float kHoleReach = 30;  // within the overlay's hole, with a margin
    if (bounds.containsPoint(point) && std::abs(point.x - centre.x) < kHoleReach &&
        std::abs(point.y - centre.y) < kHoleReach)
      return;
    // The message turns the widget's centre back into the coordinates of the row's own position
    // kind. Its last pair of numbers is thus the position at which the row would hit the widget's
    // centre.
    const Size window = engine::director().getWinSize();
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "row " << rowId << (onScreen ? "'s hole stands at (" : " points at (") << point.x << ", " << point.y
        << "), off " << path << " at (" << centre.x << ", " << centre.y << "); as its kind " << row->getPosition_type()
        << ": " << guide::fromWindow(centre, guide::Origin{row->getPosition_type()}, window).x << ", "
        << guide::fromWindow(centre, guide::Origin{row->getPosition_type()}, window).y;
  }

  // Converts both corners, so the scale of the parents is counted in: a width of 100 under a scale
  // of 0.5 comes out as 50. It suits nodes that are moved and scaled, not turned, since two
  // corners cannot describe a turned box.
  static engine::Rect worldBounds(const engine::Node& node) {
    const Vec2 low = node.convertToWorldSpace({0, 0});
    const Vec2 high = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    return {low, Size{high.x - low.x, high.y - low.y}};
  }

  /// In the order of play.
  static constexpr uint32_t kGuides[] = {10101, 10201, 10301, 10401, 10501, 10601, 10701, 10801, 11301,
                                         11101, 11201, 10901, 11001, 11501, 11601, 12101, 11401, 12201,
                                         11701, 11801, 11901, 12001, 12511, 12601, 12401, 12501, 12701};

  /// The veteran, with the guides before this one done and the first chapter's levels before this one won.
  void prepare(guide::Id guide, uint32_t level) {
    // Rewrites the save on the server, so it has to run before enterAs. An edit of the same save
    // by a test must follow this call, or the clearing here would undo it.
    server().createRole(kVeteran);
    server().edit(kVeteran, [&](test::SavedPlayer& saved) {
      auto& guidance = *saved.mutable_guidance();
      guidance.clear_finished_guides();
      // Goes by the place in kGuides and not by number: 11301 is played before 11101, so a
      // comparison of the ids would mark the wrong ones. A guide missing from the list would have
      // all the others marked as done.
      for (const uint32_t earlier : kGuides) {
        // Compares an unsigned number with a signed one by value, without the conversion that a
        // plain == would make.
        if (std::cmp_equal(earlier, static_cast<int>(guide))) break;
        guidance.add_finished_guides(earlier);
      }
      // The last guide marked becomes the current one, in the finished state, which leaves the
      // wanted guide as the next. At least one must have been marked, so the first of kGuides,
      // 10101, cannot be prepared this way.
      guidance.set_guide(guidance.finished_guides(guidance.finished_guides_size() - 1));
      guidance.set_state(NewbieMgr::kFinished);
      auto& story = *saved.mutable_story();
      story.clear_completed_chapters();
      story.clear_star_boxes();
      auto& grades = *story.mutable_grades();
      for (auto it = grades.begin(); it != grades.end();) {
        // Keeps the grades below the given level and within the first chapter, up to 199. For 104,
        // levels 101 to 103 stay; for 1000, the whole first chapter stays, while 201 or 1101 goes.
        // erase returns the next entry, so the loop steps forward by itself only when it keeps
        // one.
        it = it->first >= level || it->first > 100 + 99 ? grades.erase(it) : std::next(it);
      }
    });
  }

  /// Waits for the guide's report to reach the server, which is not awaited.
  bool serverFinished(uint32_t guide, const std::string& account = kVeteran) {
    // Fetches the saved player again on each poll for up to 5 seconds; a single look could come
    // before the report.
    return waitUntil([&] { return rules::contains(server().player(account).guidance().finished_guides(), guide); }, 5);
  }

  /// A newcomer who has done the guides before that one.
  void newcomerAt(guide::Id guide) {
    // Like prepare, this belongs before enterAs and needs a guide that has another before it in
    // kGuides. The rest of the newcomer's save, his levels and bag, stays as it was created.
    server().createNewcomer(kNewcomer);
    server().edit(kNewcomer, [guide](test::SavedPlayer& saved) {
      auto& guidance = *saved.mutable_guidance();
      for (const uint32_t earlier : kGuides) {
        if (std::cmp_equal(earlier, static_cast<int>(guide))) break;
        guidance.add_finished_guides(earlier);
      }
      guidance.set_guide(guidance.finished_guides(guidance.finished_guides_size() - 1));
      guidance.set_state(NewbieMgr::kFinished);
    });
  }

  /// Taps through every dialogue that shows.
  void readDialogues(float seconds = 3) {
    // The count starts again at each dialogue tapped, so the seconds are the quiet that must
    // follow the last one, not the total. It returns normally when no dialogue comes at all.
    for (float waited = 0; waited < seconds; waited += 0.5f) {
      if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front())) {
        Stage::tap(windowCentre());
        waited = 0;
      }
      wait(0.5f);
    }
  }

  /// Plays the running guide as a player would, until it closes: a tap on the hole, which must stand on the widget
  /// that the step names, or on the row's own point, which must lie in the hole, or anywhere when the step has
  /// neither. Dialogues are read on the way. Returns the rows shown, in order.
  std::vector<int> followGuide(guide::Id guide, float seconds = 30, Where where = Where::current()) {
    std::vector<int> rows;
    bool offHole = false;
    // Time is counted by rounds of kStep, so 30 seconds allow 120 of them. The waiting for a step
    // to change further down is not counted, and the real time can be longer.
    for (float played = 0; played < seconds && isGuideRunning(guide); played += kStep) {
      // A dialogue is read before the step is looked at, for it stands over the screen and would
      // take the tap meant for the hole.
      if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front())) {
        Stage::tap(windowCentre());
      } else if (NewbieLayer* layer = step(); layer && layer->getRow()->getMask() != 0) {
        // Reached for steps with a mask. One without asks for no tap, so the loop merely lets time
        // pass until the game ends it.
        const NewbieCfg& row = *layer->getRow();
        // A row still showing in a later round is noted once. One that comes back after another
        // row is noted again, so the result tells the true order.
        if (rows.empty() || rows.back() != row.getId()) rows.push_back(row.getId());
        const engine::Rect hole = layer->getFocusRect();
        const Vec2 point = NewbieLayer::translatePos(row);
        // The middle of the hole is the first choice; a step whose hole has no width takes a tap
        // in the middle of the window.
        Vec2 at = hole.size.width > 0 ? Vec2{hole.getMidX(), hole.getMidY()} : windowCentre();
        // A step that names a widget is judged by that widget. exchange returns the old flag, so a
        // hole found off its target is reported once in the whole guide and not on each round.
        if (const engine::Node* named = layer->getFocusNode()) {
          if (!worldBounds(*named).containsPoint(at) && !std::exchange(offHole, true)) {
            ADD_FAILURE_AT(where.file_name(), where.line())
                << "row " << row.getId() << "'s hole at (" << at.x << ", " << at.y << ") is beside its widget";
          }
        } else if (point != Vec2{} && hole.containsPoint(point)) {
          // Without a widget, the row's own point is tapped if the hole covers it, which proves
          // that the point itself works and not just the middle of the hole.
          at = point;
        } else if (point != Vec2{} && !std::exchange(offHole, true)) {
          // The tap still goes to the hole after this report, so one misplaced row does not also
          // make the guide look stuck.
          ADD_FAILURE_AT(where.file_name(), where.line()) << "row " << row.getId() << " points beside its hole at ("
                                                          << hole.getMidX() << ", " << hole.getMidY() << ")";
        }
        Stage::tap(at);
        // The next touch waits for the step to change, as a player waits for the screen to answer.
        for (float waited = 0; waited < 3 && step() == layer && layer->isActive() && layer->getRow() == &row;
             waited += kStep)
          wait(kStep);
      }
      wait(kStep);
    }
    // Running out of time is reported without ending the test, and the rows seen so far are
    // returned, which shows where the guide stopped.
    if (isGuideRunning(guide)) ADD_FAILURE_AT(where.file_name(), where.line()) << "the guide stops; " << describe();
    return rows;
  }

  // The interval in seconds between two looks at the screen, and the unit in which followGuide
  // counts its time.
  static constexpr float kStep = 0.25f;

  Vec2 windowCentre() const {
    const Size window = engine::director().getWinSize();
    return {window.width / 2, window.height / 2};
  }
};

// Plays the first two guides by hand, row after row: six steps that draw a hero and return to
// town, then four that put him in the team. Both must be saved as done, and the first level's
// guide must follow.
TEST_F(GuideJourney, ANewcomerRecruitsAHeroAndPutsItInTheTeam) {
  server().createNewcomer(kNewcomer);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kRecruit));
  shot("story/guide_welcome");
  Stage::tap(windowCentre());
  ASSERT_TRUE(waitForStep(guide::kRecruit + 1));
  expectPointsAt(guide::kRecruit + 1, "btn_recruit");
  tap("btn_recruit");
  ASSERT_TRUE(waitForPanel(PanelType::Gacha));
  ASSERT_TRUE(waitForStep(guide::kRecruit + 2));
  const auto pools = findEvery<GachaField>();
  // The step points at the second pool, so there must be two. The button is searched beneath that
  // pool because the id is not enough to tell the pools' buttons apart.
  ASSERT_GT(pools.size(), 1u);
  expectPointsAt(guide::kRecruit + 2, *find("btn_buy_one", pools[1]));
  shot("story/guide_recruit_pool");
  // The text stands by the pool that the arrow points at, and not on the other, which speaks of a free draw too.
  EXPECT_FALSE(worldBounds(*step()->find("boxDialogue")).intersectsRect(worldBounds(*pools[0])));
  tap(find("btn_buy_one", pools[1]));
  ASSERT_TRUE(waitForStep(guide::kRecruit + 3));
  wait(0.6f);
  shot("story/guide_recruit_drag");
  // The drag runs 160 along y, from 80 below the panel's centre to 80 above it, and so passes over
  // the middle where the cards are.
  const Vec2 cards = centreOf(*views().getPanel(PanelType::Gacha)) - Vec2(0, 80);
  drag(cards, cards + Vec2(0, 160));
  ASSERT_TRUE(waitForStep(guide::kRecruit + 4)) << describe();
  expectPointsAt(guide::kRecruit + 4, "btn_sure");
  tap("btn_sure");
  ASSERT_TRUE(waitForStep(guide::kRecruit + 5));
  expectPointsAt(guide::kRecruit + 5, "btn_back");
  tap("btn_back");
  ASSERT_TRUE(waitForScene(SceneType::Home));
  EXPECT_TRUE(serverFinished(guide::kRecruit, kNewcomer));

  ASSERT_TRUE(waitForStep(guide::kFormation));
  expectPointsAt(guide::kFormation, "btn_team");
  tap("btn_team");
  ASSERT_TRUE(waitForPanel(PanelType::Formation));
  ASSERT_TRUE(waitForStep(guide::kFormation + 1));
  // The place is found by the hole and not by its index: the cell that contains the hole's middle
  // is the one the step means.
  FormationPosCell* place = nullptr;
  for (FormationPosCell* cell : findEvery<FormationPosCell>()) {
    const engine::Rect hole = step()->getFocusRect();
    if (!place && worldBounds(*cell).containsPoint({hole.getMidX(), hole.getMidY()})) place = cell;
  }
  // Lists the type and position of the places there are, in the frame's coordinates, before the
  // assertion below ends the test. This tells a moved row from a moved panel.
  if (!place) {
    for (FormationPosCell* cell : findEvery<FormationPosCell>()) {
      const engine::Rect bounds = worldBounds(*cell);
      const Vec2 at = guide::fromWindow({bounds.getMidX(), bounds.getMidY()}, guide::Origin::Frame,
                                        engine::director().getWinSize());
      ADD_FAILURE() << "a place of type " << static_cast<int>(cell->getType()) << " at " << at.x << ", " << at.y;
    }
  }
  ASSERT_TRUE(place) << "the step points at no place";
  EXPECT_EQ(place->getType(), FormationPosCell::Type::Empty);
  expectPointsAt(guide::kFormation + 1, *place);
  shot("story/guide_formation_place");
  // A player who looks a while before the touch is not given up on: the panel takes the touch on its places itself.
  wait(3);
  ASSERT_TRUE(step() && step()->getRow()->getId() == guide::kFormation + 1) << "the step gave way";
  tap(place);
  ASSERT_TRUE(waitForStep(guide::kFormation + 2));
  // The new hero stands first, before the one already placed.
  HeroCell* recruit = nullptr;
  // A cell without the "battle" mark holds a hero who is not in the team yet, and that is the
  // recruit.
  for (HeroCell* cell : findEvery<HeroCell>()) {
    if (!find("battle", cell)) recruit = cell;
  }
  ASSERT_TRUE(recruit);
  expectPointsAt(guide::kFormation + 2, *recruit);
  shot("story/guide_formation_hero");
  tap(recruit);
  ASSERT_TRUE(waitForStep(guide::kFormation + 3));
  // The list of heroes has to be gone before the back button is measured and tapped on the panel
  // beneath.
  ASSERT_TRUE(waitUntil([this] { return findEvery<HeroList>().empty(); }, 5));
  expectPointsAt(guide::kFormation + 3, "btn_back");
  shot("story/guide_formation_back");
  tap("btn_back");
  ASSERT_TRUE(waitForScene(SceneType::Home));
  EXPECT_TRUE(serverFinished(guide::kFormation, kNewcomer));
  // Empty places are stored as 0, so the places less the zeros are the heroes in the team: the one
  // already placed and the recruit.
  EXPECT_EQ(
      server().player(kNewcomer).formation().size() - std::ranges::count(server().player(kNewcomer).formation(), 0u),
      2);
  EXPECT_TRUE(waitForStep(guide::kFirstLevel)) << "the story's guide comes next";
}

// Takes the guide as far as the fight button and tries, at two of its steps, that a touch beside
// the hole has no effect. The battle itself is left to LevelGuides.
TEST_F(GuideJourney, LeadsANewcomerToTheFirstLevelAndOnlyThroughItsHole) {
  newcomerAt(guide::kFirstLevel);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  expectPointsAt(guide::kFirstLevel, "btn_explore");
  shot("story/guide_town");

  // A touch beside the hole reaches nothing beneath.
  Stage::tap(centreOf(*find("btn_role")));
  wait(1);
  EXPECT_FALSE(isOpen(PanelType::Hero));
  EXPECT_TRUE(step());

  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  // The chapter's dialogue comes before the guide's step on the map, so it is read first.
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  expectPointsAt(guide::kFirstLevel + 1, "level_101");
  shot("story/guide_level");

  // The next touch beside the hole changes nothing either; the level's own opens its panel.
  Stage::tap(centreOf(*find("btn_back")));
  wait(1);
  // The back button would have left the map, so the level still showing proves that the touch was
  // held back.
  EXPECT_TRUE(views().getRunningScene() && isShown(find("level_101")));
  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 2));
  expectPointsAt(guide::kFirstLevel + 2, "btn_fight");
  shot("story/guide_fight");
}

// A step that asks for no tap, as those that stand over a battle, keeps its text while it is read; then the text
// leaves what it stood over, and the step stays for its screen to end.
TEST_F(GuideJourney, AStepThatAsksForNoTapLetsItsTextGoOnceRead) {
  newcomerAt(guide::kFirstLevel);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  const int battleStep = guide::kSecondLevel + 3;
  ASSERT_EQ(cfgRow<NewbieCfg>(battleStep)->getMask(), 0);
  // Shown straight through the manager, so the text can be timed without a battle being fought.
  NewbieMgr::getInstance()->showNewbie(battleStep);
  // False when the overlay is gone, when it shows another row, or when its text is hidden. The
  // checks on step() at the end tell the last case, which is the wanted one, from the others.
  const auto textShows = [this, battleStep] {
    const NewbieLayer* layer = step();
    return layer && layer->getRow()->getId() == battleStep && isShown(layer->find("boxDialogue"));
  };
  // The two waits enclose the time the text stays: it must still be there after 2 seconds and gone
  // within 10 more.
  wait(2);
  EXPECT_TRUE(textShows()) << "read first";
  EXPECT_TRUE(waitUntil([&] { return !textShows(); }, 10)) << "gone once read";
  ASSERT_TRUE(step());
  EXPECT_EQ(step()->getRow()->getId(), battleStep);
}

TEST_F(GuideJourney, AfterARestartTheGuideResumesAndSeenDialoguesStayAway) {
  newcomerAt(guide::kFirstLevel);
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kFirstLevel));
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  ASSERT_TRUE(waitUntil([this] { return !findEvery<DialogueLayer>().empty(); }, 10)) << "the chapter's dialogue";
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  waitForAnswers();
  int seen = 0;
  // The dialogue has to be saved as seen before quit(), or the second session would rightly show
  // it again. The predicate also keeps the number found, for the comparison after the restart.
  EXPECT_TRUE(waitUntil([&] { return (seen = server().player(kNewcomer).guidance().seen_dialogues_size()) > 0; }, 5));
  quit();

  enterAs(kNewcomer);
  // The player left at the second step, but the unfinished guide begins again at its first row.
  ASSERT_TRUE(waitForStep(guide::kFirstLevel)) << "the guide starts again from the town";
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  ASSERT_TRUE(waitForStep(guide::kFirstLevel + 1));
  EXPECT_TRUE(findEvery<DialogueLayer>().empty() || !isShown(findEvery<DialogueLayer>().front()));
  // An equal count means that the second visit neither showed nor noted a dialogue anew.
  EXPECT_EQ(server().player(kNewcomer).guidance().seen_dialogues_size(), seen);
  EXPECT_EQ(server().player(kNewcomer).guidance().guide(), static_cast<uint32_t>(guide::kFirstLevel));
}

TEST_F(GuideJourney, TheEvolveGuideSpendsTheFirstLevelsEssenceAndHandsOnToTheSkillGuide) {
  newcomerAt(guide::kEvolve);
  // What the first level's first win leaves in the bag.
  server().grant(kNewcomer, {{CommonResourceType::Item, 2001, 1}});
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kEvolve));
  expectPointsAt(guide::kEvolve, "btn_role");
  // Quality, and further down the skill points, are read before their guide is played, so that the
  // change can be put down to that guide.
  const auto quality = static_cast<int>(heroes().findHeroByID(10001)->getQuality());
  const std::vector<int> evolve = followGuide(guide::kEvolve);
  // The exact list proves that no step was skipped, repeated out of turn or added, which the
  // guide's mere end would not show.
  EXPECT_EQ(evolve, (std::vector<int>{10401, 10402, 10403, 10404, 10405}));
  EXPECT_EQ(static_cast<int>(heroes().findHeroByID(10001)->getQuality()), quality + 1);
  EXPECT_TRUE(serverFinished(guide::kEvolve, kNewcomer));

  // Nothing is tapped in between: the second guide must start from the page where the first one
  // ended.
  ASSERT_TRUE(waitUntil([] { return isGuideRunning(guide::kSkill); }, 5)) << "the skills' guide starts on the page";
  const uint32_t points = player().getSkillPoint();
  const std::vector<int> skill = followGuide(guide::kSkill);
  EXPECT_EQ(skill, (std::vector<int>{10501, 10502, 10503}));
  EXPECT_LT(player().getSkillPoint(), points);
  EXPECT_TRUE(serverFinished(guide::kSkill, kNewcomer));
  EXPECT_TRUE(waitForScene(SceneType::Home));
  EXPECT_TRUE(waitForStep(guide::kSecondLevel)) << "the story goes on";
}

TEST_F(GuideJourney, AnEvolveRefusedByTheServerEndsItsGuideAndTheSkillsGuideComes) {
  newcomerAt(guide::kEvolve);
  server().grant(kNewcomer, {{CommonResourceType::Item, 2001, 1}});
  enterAs(kNewcomer);
  // Taps the first three holes by hand and stops before the step that evolves, because the refusal
  // must be in place before that request goes out.
  for (const int row : {10401, 10402, 10403}) {
    ASSERT_TRUE(waitForStep(row));
    const engine::Rect hole = step()->getFocusRect();
    Stage::tap(Vec2{hole.getMidX(), hole.getMidY()});
    settle();
  }
  ASSERT_TRUE(waitForStep(10404));
  // The evolve is refused: the guide gives way at once, and says why.
  test::LogCapture log;
  // Armed right before the tap, so it meets the evolve. The log has been captured since before
  // this, and therefore holds the line that the guide writes as it gives way.
  server().refuseNext(eMessageHero_Evolve_C, msg::hero::eErrorcodeHero_NotEnoughMaterials);
  tap("btn_evolve");
  waitForAnswers();
  wait(0.1f);
  EXPECT_FALSE(isGuideRunning(guide::kEvolve));
  EXPECT_EQ(step(), nullptr);
  // Rows count from the guide's own number: 10401 is step 1, so row 10404 is step 4. The reason is
  // taken from the config's error text and follows a change of wording there.
  EXPECT_TRUE(log.contains("guide 10401 gives way at step 4 (row 10404): what its hole asked for was refused: " +
                           CfgMgr::getInstance()->getErrorcodeDesc(msg::hero::eErrorcodeHero_NotEnoughMaterials)));
  // Giving way counts as done on the server too, so the refused guide does not come back.
  EXPECT_TRUE(serverFinished(guide::kEvolve, kNewcomer));
  // Every touch reaches the game again; the way back to the town leads to the skills guide, which the heroes' list
  // starts.
  for (int back = 0; back < 3 && (views().getRuningSceneType() != SceneType::Home || views().getTopPanel()); ++back) {
    // Goes back until the town shows with no panel over it, three times at most, so that a button
    // that leads nowhere cannot hang the test.
    tap("btn_back");
    settle();
  }
  ASSERT_EQ(views().getRuningSceneType(), SceneType::Home);
  // The evolve guide is finished, yet its first row shows again: the town uses it as the signpost
  // to the heroes for the guide that follows.
  ASSERT_TRUE(waitForStep(guide::kEvolve)) << "the town points at the heroes for the skills guide";
  expectPointsAt(guide::kEvolve, "btn_role");
  tap("btn_role");
  ASSERT_TRUE(waitUntil([] { return isGuideRunning(guide::kSkill); }, 5));
  // Row 10402, also borrowed from the evolve guide, leads from the heroes' list to the page on
  // which the skills' own three rows begin.
  EXPECT_EQ(followGuide(guide::kSkill), (std::vector<int>{10402, 10501, 10502, 10503}));
  EXPECT_TRUE(serverFinished(guide::kSkill, kNewcomer));
}

TEST_F(GuideJourney, TheLevelUpGuideShowsOnTheLevelUpPanel) {
  // A level of 1000 lies above the whole first chapter, so the wins there stay.
  prepare(guide::kLevelUp, 1000);
  enterAs();
  const uint32_t level = player().getLv();
  // Exactly the experience that the present level asks for, which brings the next level. It is
  // granted after entering, because the panel has to open in the running game.
  server().grant(kVeteran, {{CommonResourceType::Property, static_cast<uint32_t>(PropertyTypeEnum::Exp),
                             static_cast<uint32_t>(cfgRow<ExpLvCfg>(static_cast<int>(level))->getExp())}});
  ASSERT_TRUE(waitForPanel(PanelType::AccountUpgrade));
  ASSERT_TRUE(waitForStep(guide::kLevelUp));
  shot("story/guide_level_up");
  EXPECT_EQ(followGuide(guide::kLevelUp), std::vector<int>{guide::kLevelUp});
  EXPECT_TRUE(serverFinished(uint32_t{guide::kLevelUp}));
  // The guide's overlay took the tap. Had the touch gone through to the panel as well, the panel
  // would have closed.
  EXPECT_TRUE(isOpen(PanelType::AccountUpgrade)) << "the tap was the guide's";
}

// Three guides in a row, where the end of one in the town is the start of the next: dress,
// enhance, farewell.
TEST_F(GuideJourney, AfterTheBossTheGuidesDressTheLeaderEnhanceHisWeaponAndSayFarewell) {
  newcomerAt(guide::kDress);
  // Where the first chapter's boss leaves a newcomer: at level 7, with the sword of the third level's first win.
  constexpr uint32_t kExpOfLevel7 = 380;
  // The same 380 is given to the player and to each of his heroes. The save is edited before
  // entering, so the game finds levels, features and sword in place from the start.
  server().edit(kNewcomer, [](test::SavedPlayer& saved) {
    (*saved.mutable_properties())[static_cast<uint32_t>(PropertyTypeEnum::Exp)] = kExpOfLevel7;
    for (auto& hero : *saved.mutable_heroes()) hero.set_exp(kExpOfLevel7);
    // With the features that levels 3 to 7 open, the forge among them (the tables load only with the game).
    for (const uint32_t feature : {8, 12, 9, 21, 27, 17, 25}) saved.add_features(feature);
  });
  server().grant(kNewcomer, {{CommonResourceType::Item, 60101, 1}});
  enterAs(kNewcomer);
  ASSERT_TRUE(waitForStep(guide::kDress));
  expectPointsAt(guide::kDress, "btn_role");
  tap("btn_role");
  ASSERT_TRUE(waitForStep(guide::kDress + 1));
  const auto cells = findEvery<HeroCellEx>();
  ASSERT_FALSE(cells.empty());
  // The guide points at the first cell, so the leader, hero 10001, must be the one listed there.
  EXPECT_EQ(cells.front()->getHeroID(), 10001u);
  expectPointsAt(guide::kDress + 1, *cells.front());
  tap(cells.front());
  ASSERT_TRUE(waitForStep(guide::kDress + 2));
  expectPointsAt(guide::kDress + 2, "btn_one_key_equip");
  shot("story/guide_dress");
  tap("btn_one_key_equip");
  ASSERT_TRUE(waitForStep(guide::kDress + 3));
  ASSERT_TRUE(views().getPanel(PanelType::HeroOperate));
  // The button is searched within this panel because other screens have a "btn_back" too, and the
  // first one found might not be the one the hole shows.
  expectPointsAt(guide::kDress + 3, *find("btn_back", views().getPanel(PanelType::HeroOperate)));
  // Shows that the single tap really put something on the leader, and did not just move the guide
  // on.
  EXPECT_FALSE(bag().getHeroEquipmentsBySort(10001).empty());
  tap(find("btn_back", views().getPanel(PanelType::HeroOperate)));
  EXPECT_TRUE(waitUntil([] { return !isGuideRunning(guide::kDress); }, 5));
  EXPECT_TRUE(serverFinished(guide::kDress, kNewcomer));
  ASSERT_TRUE(waitForScene(SceneType::Home)) << "the last step goes back to town";

  ASSERT_TRUE(waitForStep(guide::kEnhance));
  expectPointsAt(guide::kEnhance, "btn_forging");
  tap("btn_forging");
  ASSERT_TRUE(waitForStep(guide::kEnhance + 1));
  expectPointsAt(guide::kEnhance + 1, "item1");
  tap("item1");
  ASSERT_TRUE(waitForStep(guide::kEnhance + 2));
  expectPointsAt(guide::kEnhance + 2, "btn_enhance");
  shot("story/guide_enhance");
  const uint32_t coins = player().getGameCoin();
  tap("btn_enhance");
  ASSERT_TRUE(waitForStep(guide::kEnhance + 3));
  // A lower balance proves that the enhancement was carried out and paid for, not merely pointed
  // at.
  EXPECT_LT(player().getGameCoin(), coins);
  expectPointsAt(guide::kEnhance + 3, "btn_back");
  tap("btn_back");
  EXPECT_TRUE(serverFinished(guide::kEnhance, kNewcomer));
  ASSERT_TRUE(waitForScene(SceneType::Home));

  ASSERT_TRUE(waitForStep(guide::kFarewell));
  shot("story/guide_farewell");
  EXPECT_EQ(followGuide(guide::kFarewell), std::vector<int>{guide::kFarewell});
  EXPECT_TRUE(serverFinished(guide::kFarewell, kNewcomer));
}

// Needs two sessions. The first plays the formation's guide, so the team is saved as that guide
// really leaves it; then the save is moved ahead, and the second session plays three guides in a
// row.
TEST_F(GuideJourney, TheStarBoxsFragmentsComposeAThirdHeroWhoJoinsTheTeamAndGiveTheLeaderAStar) {
  // The team as the formation's guide leaves it, with the recruit where that guide puts him.
  newcomerAt(guide::kFormation);
  server().grant(kNewcomer, {{CommonResourceType::Hero, 10003, 1}});
  enterAs(kNewcomer);
  followGuide(guide::kFormation);
  // The formation must have reached the server before quit(), since the next session starts from
  // what is saved there.
  waitForAnswers();
  quit();
  // Then the road to the star box: the recruit evolved, the leader some levels up, and the box's fragments in the bag.
  constexpr uint32_t kExpOfLevel5 = 195;
  server().edit(kNewcomer, [](test::SavedPlayer& saved) {
    auto& guidance = *saved.mutable_guidance();
    for (const uint32_t earlier : kGuides) {
      if (std::cmp_equal(earlier, static_cast<int>(guide::kCompose))) break;
      // The first session has already marked some of these guides, so those are skipped and no id
      // is entered twice.
      if (!rules::contains(guidance.finished_guides(), earlier)) guidance.add_finished_guides(earlier);
    }
    // The star box's guide stands right before the composing one in kGuides, which makes the
    // latter the next to start.
    guidance.set_guide(guide::kStarBox);
    (*saved.mutable_story()->mutable_star_boxes())[1] = 1;  // whose fragments these are
    for (auto& hero : *saved.mutable_heroes()) {
      if (hero.heroid() == 10003) hero.set_quality(2);
      if (hero.heroid() == 10001) hero.set_exp(kExpOfLevel5);
    }
  });
  server().grant(kNewcomer, {{CommonResourceType::Item, 110004, 10}, {CommonResourceType::Item, 110001, 10}});
  enterAs(kNewcomer);

  ASSERT_TRUE(waitForStep(guide::kCompose));
  expectPointsAt(guide::kCompose, "btn_role");
  tap("btn_role");
  ASSERT_TRUE(waitForStep(guide::kCompose + 1));
  // The hero not yet owned is listed first, and the step points at the button inside his cell and
  // not at the cell.
  HeroCellEx* lyra = findEvery<HeroCellEx>().front();
  EXPECT_EQ(lyra->getHeroID(), 10004u);
  expectPointsAt(guide::kCompose + 1, *lyra->getCompoundButton());
  shot("story/guide_compose");
  // Begins with 10902 because the row before it was passed by the tap on "btn_role" above;
  // followGuide returns just the rows it met itself.
  EXPECT_EQ(followGuide(guide::kCompose), (std::vector<int>{10902, 10903, 10904}));
  EXPECT_TRUE(heroes().findHeroByID(10004));
  EXPECT_TRUE(serverFinished(guide::kCompose, kNewcomer));
  ASSERT_TRUE(waitForScene(SceneType::Home));

  ASSERT_TRUE(waitForStep(guide::kThirdHero));
  expectPointsAt(guide::kThirdHero, "btn_team");
  tap("btn_team");
  ASSERT_TRUE(waitForStep(guide::kThirdHero + 1));
  shot("story/guide_third_hero");
  EXPECT_EQ(followGuide(guide::kThirdHero), (std::vector<int>{11002, 11003, 11004, 11005}));
  EXPECT_TRUE(heroes().isInTeam(10004));
  EXPECT_TRUE(serverFinished(guide::kThirdHero, kNewcomer));
  ASSERT_TRUE(waitForScene(SceneType::Home));

  ASSERT_TRUE(waitForStep(guide::kStarUp));
  const uint32_t stars = heroes().findHeroByID(10001)->getStars();
  tap("btn_role");
  ASSERT_TRUE(waitForStep(guide::kStarUp + 1));
  const auto cells = findEvery<HeroCellEx>();
  ASSERT_GT(cells.size(), 1u);
  // The leader comes second in the list here, so the step has to point at the second cell.
  EXPECT_EQ(cells[1]->getHeroID(), 10001u);
  expectPointsAt(guide::kStarUp + 1, *cells[1]);
  // As above, the first row was passed by hand, so the list starts with the guide's second.
  EXPECT_EQ(followGuide(guide::kStarUp), (std::vector<int>{11502, 11503, 11504, 11505, 11506}));
  EXPECT_EQ(heroes().findHeroByID(10001)->getStars(), stars + 1);
  EXPECT_TRUE(serverFinished(guide::kStarUp, kNewcomer));
}

/// A step of a guide and what it points at.
struct Target {
  // The id of a row in the guides' config table; it need not be on screen to be checked.
  int row;
  // Looked up with find() when the entry's turn comes, so the screen that holds the widget must be
  // open by then.
  std::string_view path;
};

// Walks through the screens and measures the rows against the widgets without playing their
// guides. As these rows are not being shown, expectPointsAt goes by their own positions, so a
// button that moves in the layout shows up here together with the row that has to follow it.
TEST_F(GuideJourney, EveryStepLiesOnItsButtonAsLaidOut) {
  server().createRole(kVeteran);
  enterAs();
  for (const Target& step : {Target{10301, "btn_explore"},
                             {10401, "btn_role"},
                             {10601, "btn_explore"},
                             {11101, "btn_explore"},
                             {11601, "btn_explore"},
                             {12601, "btn_entrust"},
                             {12401, "btn_entrust"},
                             {12501, "btn_entrust"},
                             {12701, "btn_entrust"},
                             {10801, "btn_task"}})
    expectPointsAt(step.row, step.path);

  // The tasks: the first achievement is complete, and listed first.
  tap("btn_task");
  ASSERT_TRUE(waitForPanel(PanelType::Task));
  waitForAnswers();
  wait(0.5f);
  const auto rows = findEvery<TaskItem>();
  ASSERT_FALSE(rows.empty());
  expectPointsAt(10802, *find("btn_get", rows.front()));
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Task); }, 5));

  // The first chapter's map.
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  // The map may open on a later chapter. Pages back until the first chapter's level shows, five
  // times at most; the wait after the loop reports it if that was not enough.
  for (int page = 0; page < 5 && !shows("level_101"); ++page) {
    tap("btn_arrow_l");
    waitForAnswers();
    wait(0.5f);
  }
  ASSERT_TRUE(waitFor("level_101"));
  // Rows of different guides may share a target: 11401 and 11402 both point at level 106.
  for (const Target& step : {Target{10302, "level_101"},
                             {10602, "level_102"},
                             {11102, "level_104"},
                             {11301, "level_103"},
                             {11401, "level_106"},
                             {11402, "level_106"},
                             {11602, "level_105"},
                             {11701, "btn_back"},
                             {12101, "level_107"},
                             {12201, "btn_arrow_r"},
                             {11201, "btn_star_1"}})
    expectPointsAt(step.row, step.path);
  // Found by its word inside the tab menu, as it is checked here and tapped further down.
  lumo::Widget* elite = findText("Elite", find("tabmenu"));
  ASSERT_TRUE(elite);
  expectPointsAt(12511, *elite);

  tap("btn_star_1");
  ASSERT_TRUE(waitForPanel(PanelType::ChapterReward));
  wait(0.5f);
  expectPointsAt(11202, "btn_receive");
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::ChapterReward); }, 5));

  wait(0.5f);
  tap("level_101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level)) << describe();
  wait(0.5f);
  // The fight button stands at the same place whichever level the panel shows, so one open panel
  // serves the six guides' rows.
  for (const int row : {10303, 10603, 11103, 11302, 11403, 11603}) expectPointsAt(row, "btn_fight");
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::Level); }, 5));

  tap(elite);
  waitForAnswers();
  // The elite levels have numbers of their own, from 1101, and appear once the tab has changed.
  ASSERT_TRUE(waitFor("level_1101"));
  expectPointsAt(12512, "level_1101");

  // The adventures, and the piglets' difficulties.
  tap("btn_back");
  ASSERT_TRUE(waitForScene(SceneType::Home));
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  waitForAnswers();
  wait(0.5f);
  // The order of the cards matters to the guides: arena, hot pot, gold dungeon, treasure trail. A
  // new order breaks these four rows and also the tests that tap cards by index.
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 3u);
  expectPointsAt(12402, *cards[0]);
  expectPointsAt(12502, *cards[1]);
  expectPointsAt(12602, *cards[2]);
  expectPointsAt(12702, *cards[3]);
  tap(cards[2]);
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStoryDifficulty));
  wait(0.5f);
  const auto difficulties = findEvery<ActivityStoryDifficultyCell>();
  ASSERT_FALSE(difficulties.empty());
  expectPointsAt(12603, *difficulties.front());
}

TEST_F(GuideJourney, TheTasksGuideLeadsToAClaim) {
  // Keeps the wins of levels 101 and 102, so the third level is the next to be fought.
  prepare(guide::kQuests, 103);
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kQuests));
  tap("btn_task");
  ASSERT_TRUE(waitForStep(guide::kQuests + 1));
  shot("task/guide");
  const auto rows = findEvery<TaskItem>();
  ASSERT_FALSE(rows.empty());
  // Read before the claim, as the list may be laid out anew after it, and compared with what the
  // server holds.
  const uint32_t claimed = rows.front()->getQuestId();
  tap(find("btn_get", rows.front()));
  ASSERT_TRUE(waitForStep(guide::kQuests + 2));
  // Two steps are still to come, but the guide is saved as done from here on: a player who leaves
  // now will not be led to the claim again.
  EXPECT_TRUE(serverFinished(uint32_t{guide::kQuests})) << "the claim is the save point";
  EXPECT_TRUE(rules::contains(server().player(kVeteran).quests().achieved(), claimed));
  expectPointsAt(guide::kQuests + 2, "btn_back");
  tap("btn_back");
  ASSERT_TRUE(waitForStep(guide::kQuests + 3)) << "back in the town, on to the map";
  EXPECT_FALSE(isOpen(PanelType::Task));
  expectPointsAt(guide::kQuests + 3, "btn_explore");
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  // The last step hands over on the map, where the third level's guide starts without a further
  // tap from the town.
  EXPECT_TRUE(waitUntil([] { return isGuideRunning(guide::kThirdLevel); }, 5)) << "the next guide begins on the map";
}

TEST_F(GuideJourney, TheStarBoxGuideLeadsToTheClaim) {
  prepare(guide::kStarBox, 104);
  enterAs();
  // The star box's guide begins on the map. For such a guide the town shows the second level's
  // first row, which points at the way there.
  ASSERT_TRUE(waitForStep(guide::kSecondLevel)) << "pointed at the map from the town";
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kStarBox));
  shot("story/guide_star_box");
  tap("btn_star_1");
  ASSERT_TRUE(waitForStep(guide::kStarBox + 1));
  tap("btn_receive");
  waitForAnswers();
  // The claim ends the guide and no other starts at once, so the manager must come to rest.
  EXPECT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kStarBox}));
}

// The box that the guide leads to, drawn before the guide came: the guide is done as the player comes in, and the
// town shows the next one's step, not the way to the map.
TEST_F(GuideJourney, TheStarBoxGuideIsDoneWhenItsBoxWasDrawnBefore) {
  prepare(guide::kStarBox, 104);
  // Follows prepare, which empties the star boxes; in the other order the box would count as not
  // drawn.
  server().edit(kVeteran, [](test::SavedPlayer& saved) { (*saved.mutable_story()->mutable_star_boxes())[1] = 1; });
  enterAs();
  EXPECT_TRUE(serverFinished(uint32_t{guide::kStarBox}));
  // Waits for whichever step comes first, so that the next line judges a step really shown and not
  // an empty screen.
  ASSERT_TRUE(waitUntil([this] { return step() != nullptr; }, 5));
  EXPECT_NE(step()->getRow()->getId(), guide::kSecondLevel) << "no way to the map";
  EXPECT_FALSE(isGuideRunning(guide::kStarBox));
  EXPECT_NE(NewbieMgr::getInstance()->getNextNewbieId(), guide::kStarBox);
}

TEST_F(GuideJourney, TheEliteGuideLeadsToTheFirstEliteBattle) {
  prepare(guide::kElite, 1000);
  // prepare has cleared the completed chapters. The first one completed is put back here, and the
  // assertion on hasOpened below confirms that the elite chapters are open.
  server().edit(kVeteran, [](test::SavedPlayer& saved) { saved.mutable_story()->add_completed_chapters(1); });
  enterAs();
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kElite));
  ASSERT_TRUE(story().hasOpened(ChapterType::Elite));
  tap(findText("Elite", find("tabmenu")));
  waitForAnswers();
  // The change of tab may bring a dialogue of its own, which would cover the guide's next step.
  readDialogues();
  ASSERT_TRUE(waitForStep(guide::kElite + 1));
  shot("story/guide_elite");
  tap("level_1101/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  // Opening the level's panel is enough to end the guide; no battle has to be fought.
  EXPECT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kElite}));
}

// The first elite battle, won before its guide came: the guide is done as the player comes in, and the town shows the
// next one's step, not the way to the map where it would point at the won battle.
TEST_F(GuideJourney, TheEliteGuideIsDoneWhenItsBattleWasWonBefore) {
  prepare(guide::kElite, 1000);
  // prepare drops the grades above 199, the elite ones among them, so the win of 1101 is written
  // after it.
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    saved.mutable_story()->add_completed_chapters(1);
    (*saved.mutable_story()->mutable_grades())[1101] = 3;
  });
  enterAs();
  EXPECT_TRUE(serverFinished(uint32_t{guide::kElite}));
  ASSERT_TRUE(waitUntil([this] { return step() != nullptr; }, 5));
  EXPECT_NE(step()->getRow()->getId(), guide::kSecondLevel) << "no way to the map";
  EXPECT_FALSE(isGuideRunning(guide::kElite));
}

// Three steps over three screens: the town's button, the third card, the first difficulty. The
// guide ends as the level's panel opens, before a battle.
TEST_F(GuideJourney, TheGoldDungeonGuideLeadsThroughTheAdventures) {
  prepare(guide::kGoldDungeon, 1000);
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kGoldDungeon));
  tap("btn_entrust");
  ASSERT_TRUE(waitForStep(guide::kGoldDungeon + 1));
  shot("story/guide_adventures");
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 2u);
  tap(cards[2]);
  ASSERT_TRUE(waitForStep(guide::kGoldDungeon + 2));
  shot("story/guide_difficulty");
  tap(findEvery<ActivityStoryDifficultyCell>().front());
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  EXPECT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kGoldDungeon}));
}

TEST_F(GuideJourney, TheHotPotGuideLeadsIntoTheGame) {
  prepare(guide::kHotPot, 1000);
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kHotPot));
  tap("btn_entrust");
  ASSERT_TRUE(waitForStep(guide::kHotPot + 1));
  shot("story/guide_hot_pot");
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 1u);
  tap(cards[1]);
  ASSERT_TRUE(waitForPanel(PanelType::HotPot));
  // The game's panel being open ends the guide; no round has to be played.
  EXPECT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kHotPot}));
}

TEST_F(GuideJourney, TheArenaGuideLeadsOntoTheFieldAndATapEndsIt) {
  prepare(guide::kArena, 1000);
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kArena));
  tap("btn_entrust");
  ASSERT_TRUE(waitForStep(guide::kArena + 1));
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_FALSE(cards.empty());
  tap(cards[0]);
  ASSERT_TRUE(waitForScene(SceneType::Arena)) << describe();
  ASSERT_TRUE(waitForStep(guide::kArena + 2));
  waitForAnswers();
  settle();
  shot("story/guide_arena");
  // The last step has no button to press, and a touch in the middle of the window ends it.
  Stage::tap(windowCentre());
  ASSERT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kArena}));
  // The field and its HUD take touches again, and the hot pot's guide waits in the town.
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory)) << describe();
  // Leaving the field must bring the adventures back with the next guide waiting, in the order of
  // kGuides: 12501 after 12401.
  EXPECT_EQ(NewbieMgr::getInstance()->getNextNewbieId(), guide::kHotPot);
}

TEST_F(GuideJourney, TheTreasureTrailGuideEndsWithTheFirstThrow) {
  prepare(guide::kTreasureTrail, 1000);
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kTreasureTrail));
  tap("btn_entrust");
  ASSERT_TRUE(waitForStep(guide::kTreasureTrail + 1));
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_GT(cards.size(), 3u);
  tap(cards[3]);
  ASSERT_TRUE(waitForPanel(PanelType::Rich)) << describe();
  ASSERT_TRUE(waitForStep(guide::kTreasureTrail + 2));
  waitForAnswers();
  settle();
  const engine::Node* die = find("btn_rand_dice");
  ASSERT_NE(die, nullptr);
  // The step before the die takes the touch on the die for itself, and points at the die.
  const int throws = server().countRequests(eMessageRich_Dice_C);
  // Touches the same spot twice in this test. This first tap is taken by the guide, which moves on
  // without a throw; the second, further down, throws and ends it.
  Stage::tap(centreOf(*die));
  ASSERT_TRUE(waitForStep(guide::kTreasureTrail + 3));
  EXPECT_EQ(server().countRequests(eMessageRich_Dice_C), throws);
  expectPointsAt(guide::kTreasureTrail + 3, "btn_rand_dice");
  settle();
  shot("story/guide_trail");
  tap("btn_rand_dice");
  ASSERT_TRUE(waitUntil([] { return !NewbieMgr::getInstance()->isRunning(); }, 5));
  EXPECT_TRUE(serverFinished(uint32_t{guide::kTreasureTrail}));
  // The guide may end before the request has arrived, so the count is polled and not read once.
  EXPECT_TRUE(waitUntil([&] { return server().countRequests(eMessageRich_Dice_C) > throws; }, 5));
}

// The parameter says whether the cache is open. Both cases share one road to the map and must end
// at the same guide.
class HiddenCacheGuide : public GuideJourney, public testing::WithParamInterface<bool> {};

TEST_P(HiddenCacheGuide, ComesBeforeTheBossWhileItsCacheIsOpen) {
  const bool open = GetParam();
  // The fifth level won, and the third with all its stars or with one.
  prepare(guide::kHiddenCache, 106);
  // Three stars on level 103 open the hidden cache and one star leaves it shut. Level 107 itself
  // must not be won in either case, or there would be nothing to lead to.
  server().edit(kVeteran, [open](test::SavedPlayer& saved) {
    (*saved.mutable_story()->mutable_grades())[103] = open ? 3 : 1;
    saved.mutable_story()->mutable_grades()->erase(107);
  });
  enterAs();
  ASSERT_TRUE(waitForStep(guide::kSecondLevel)) << "pointed at the map from the town";
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();
  if (open) {
    ASSERT_TRUE(waitForStep(guide::kHiddenCache));
    expectPointsAt(guide::kHiddenCache, "level_107");
    shot("story/guide_hidden_cache");
    EXPECT_EQ(followGuide(guide::kHiddenCache), std::vector<int>{guide::kHiddenCache});
    ASSERT_TRUE(waitForPanel(PanelType::Level));
    EXPECT_TRUE(serverFinished(uint32_t{guide::kHiddenCache}));
    // The guide ends with the level's panel open, which has to be closed before the map can show
    // the boss's step.
    tap("btn_back");
  }
  // Checked in both cases: after the cache when it is open, and at once when it is shut, so a shut
  // cache cannot hold the story up.
  EXPECT_TRUE(waitForStep(guide::kBossLevel))
      << "the boss comes next; guide " << NewbieMgr::getInstance()->getNewbieId() << " running "
      << NewbieMgr::getInstance()->isRunning() << " next " << NewbieMgr::getInstance()->getNextNewbieId();
}

// Bool() yields false and true; the names make the two cases tell themselves apart in the output.
INSTANTIATE_TEST_SUITE_P(Story, HiddenCacheGuide, testing::Bool(),
                         [](const auto& info) { return info.param ? "Open" : "Closed"; });

/// A guide that leads to a level and through its battle.
struct LevelGuide {
  guide::Id guide;
  // The number in the map node's name and in the saved grades; the levels before it are prepared
  // as won.
  uint32_t level;
  int mapRow;    ///< the step on the chapter's map
  int fightRow;  ///< the step on the level panel
  // The step that stands over the battle itself. It asks for no tap, and the win ends it.
  int battleRow;
  uint32_t opening = 0;  ///< the dialogue that its battle opens with, if any
};

class LevelGuides : public GuideJourney, public testing::WithParamInterface<LevelGuide> {
 protected:
  // False as well while no scene is running, since the cast of a null pointer gives null.
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }
};

// One walk for six guides: town, map, level panel, battle, win. It differs by the numbers in
// LevelGuide alone, so a new level needs a new entry and no code.
TEST_P(LevelGuides, LeadToTheirLevelAndThroughItsBattle) {
  const LevelGuide& param = GetParam();
  prepare(param.guide, param.level);
  // What the level's battle says as it opens is still unheard, as it is to a player who comes to it for the first time.
  server().edit(kVeteran, [&param](test::SavedPlayer& saved) {
    auto& seen = *saved.mutable_guidance()->mutable_seen_dialogues();
    // remove moves the kept entries to the front and erase cuts off the rest. For level 101 this
    // drops dialogue 10110; where no opening is given the value is 0, which leaves the dialogues
    // with real numbers alone.
    seen.erase(std::remove(seen.begin(), seen.end(), param.opening), seen.end());
  });
  enterAs();

  const NewbieCfg* first = cfgRow<NewbieCfg>(param.guide);
  ASSERT_TRUE(first);
  // A guide whose first row opens in the town shows that row there. One that starts on the map, as
  // the third level's does with 11301, is announced in the town by the second level's first row.
  const int townRow = first->getOpen_func() == static_cast<int>(ViewFunc::Home) ? param.guide : guide::kSecondLevel;
  ASSERT_TRUE(waitForStep(townRow));
  expectPointsAt(townRow, "btn_explore");
  tap("btn_explore");
  ASSERT_TRUE(waitForScene(SceneType::Story));
  readDialogues();

  const std::string node = "level_" + std::to_string(param.level);
  ASSERT_TRUE(waitForStep(param.mapRow));
  expectPointsAt(param.mapRow, node);
  shot("story/guide_" + std::to_string(param.guide));
  tap(node + "/btn_level");
  ASSERT_TRUE(waitForPanel(PanelType::Level));
  ASSERT_TRUE(waitForStep(param.fightRow));
  expectPointsAt(param.fightRow, "btn_fight");
  tap("btn_fight");

  // The battle's own step lets every touch through, and the win ends the guide. Its words wait for the field: over
  // the loading screen they would be read before the fight that they speak of.
  const auto battleWordsShow = [this, &param] {
    return step() && step()->getRow()->getId() == param.battleRow && isShown(step()->find("boxDialogue"));
  };
  // Gathered over the polls of the wait below and kept once true, so words that flash up and
  // vanish before the battle runs are caught too, if a poll meets them.
  bool shownBeforeTheField = false;
  ASSERT_TRUE(waitUntil(
      [&] {
        if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front()))
          Stage::tap(windowCentre());
        // The battle scene exists before its UI does; a scene without one is still loading, and
        // that is when the words must not show.
        const auto* scene = dynamic_cast<BattleScene*>(views().getRunningScene());
        shownBeforeTheField = shownBeforeTheField || (scene && !scene->getUI() && battleWordsShow());
        // Ends the wait only when the fight really runs, since the scene alone would also be there
        // while it loads.
        return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning();
      },
      30))
      << describe();
  EXPECT_FALSE(shownBeforeTheField) << "over the loading screen";
  // They stand once the field is up, and again once the battle's opening words have been read.
  EXPECT_TRUE(waitUntil(
      [&] {
        // Dialogues go on being read here, because the battle's opening words hide the step's text
        // until they are through.
        if (const auto dialogues = findEvery<DialogueLayer>(); !dialogues.empty() && isShown(dialogues.front()))
          Stage::tap(windowCentre());
        return battleWordsShow();
      },
      15))
      << "once the field is up; " << describe();
  if (param.guide == guide::kFirstLevel) shot("story/guide_battle");
  // The guide's business is done once its words have shown, so the fight is left to run by itself
  // at the highest speed and fit into the 400 seconds.
  BattleMgr::getInstance()->setAutoFight(true);
  BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
  ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr; }, 400));
  waitForAnswers();
  // The win must both stop the running guide and be saved, so the two are checked apart.
  EXPECT_FALSE(NewbieMgr::getInstance()->isRunning());
  EXPECT_TRUE(serverFinished(static_cast<uint32_t>(param.guide)));
}

// The boss's entry goes from 11401 to 11403, leaving out 11402, which points at the same level on
// the map. The guide's number serves as the test's name, which must be unique within the suite, so
// a guide can be listed once.
INSTANTIATE_TEST_SUITE_P(Story, LevelGuides,
                         testing::Values(LevelGuide{guide::kFirstLevel, 101, 10302, 10303, 10304, 10110},
                                         LevelGuide{guide::kSecondLevel, 102, 10602, 10603, 10604},
                                         LevelGuide{guide::kFourthLevel, 104, 11102, 11103, 11104},
                                         LevelGuide{guide::kThirdLevel, 103, 11301, 11302, 11303},
                                         LevelGuide{guide::kBossLevel, 106, 11401, 11403, 11404},
                                         LevelGuide{guide::kFifthLevel, 105, 11602, 11603, 11604}),
                         [](const auto& info) { return std::to_string(info.param.guide); });

}  // namespace
}  // namespace velmora
