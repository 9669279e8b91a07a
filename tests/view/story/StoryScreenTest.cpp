/*
 * Plays the story screens without a server: level panel, sweeps, chapter map, star boxes and the
 * return to an activity. A test first syncs a made-up message into the model, then raises the
 * socket event that the screens wait for, and then checks what is open, shown or written. The
 * order matters, because the event carries only a message id and an error code, so the screens
 * have to find their data in the model already. Sweeps builds on the same fixture and adds loot
 * replies whose rounds hold as many items as a test asks for.
 */
#include <gtest/gtest.h>

#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/comm/CommData.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/StoryRecords.h"
#include "Classes/model/dataInfo/modes/ActivityInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/StoryInfo.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/common/widget/icon/ItemIcon.h"
#include "Classes/view/story/chapter/ChapterCompleteTips.h"
#include "Classes/view/story/chapter/ChapterIntro.h"
#include "Classes/view/story/guide/DialogueLayer.h"
#include "Classes/view/story/level/StoryHostingPanel.h"
#include "activity.pb.h"
#include "engine/core/Services.h"
#include "level.pb.h"
#include "tests/support/Game.h"

namespace velmora {
namespace {

constexpr uint32_t kFirstChapter = 1;
// A row of AreaZoneCfg. The tests read its daily count from the table rather than fix a number,
// and record the level under kFirstChapter.
constexpr int kMeadowRoad = 101;
constexpr uint32_t kHerbalTea = 1001;
constexpr uint32_t kPigletChase = 301;
constexpr uint32_t kDragon = 701;  // a world boss

/// The story screens with the game's own tables, fed by replies that the test makes up.
class StoryScreens : public testing::Test {
 protected:
  StoryScreens() {
    game.launchBare();
    player().setLv(1);
    // An empty list of completed chapters, so that a test starts from a known record and adds to
    // it what it needs.
    msg::level::MessageAllChapterList nothingCompleted;
    story().sync(nothingCompleted);
  }

  // Only announces a reply. Whatever the reply would have brought must be synced into the model
  // before this call. A refusal is announced under the id of the request (the _C one) with an
  // error code, a success under the _S id with code 0.
  static void receive(MsgID id, int errorCode = 0) {
    engine::eventDispatcher().dispatchCustomEvent(kSocketCommEvent, CommData::create(id, errorCode));
  }

  /// The server's record of the first chapter, in which nothing has been played.
  static void receiveFirstChapter() {
    msg::level::MessageChapterInfo chapter;
    chapter.set_chapter(kFirstChapter);
    story().sync(chapter);
    receive(eMessageLevel_Chapter_S);
  }

  // The shift binds before the or: the request's id moves up by eight bits and the low byte
  // becomes 1, so a request numbered 3 gives 3 * 256 + 1 = 769. The same number looks up the text
  // that the screen is expected to show.
  static int errorOf(MsgID request) { return request << 8 | 1; }

  test::Game game;
};

TEST_F(StoryScreens, ALevelWaitsHiddenForItsChapterAndClosesWhenItIsRefused) {
  ViewPanel* level = game.open(PanelType::Level, kMeadowRoad);
  ASSERT_TRUE(level);
  EXPECT_FALSE(level->isVisible());
  receive(eMessageLevel_Chapter_C, errorOf(eMessageLevel_Chapter_C));
  game.wait(0.5f);
  EXPECT_FALSE(game.isOpen(PanelType::Level)) << "no invisible panel is left over its mask";
  EXPECT_TRUE(game.showsText(CfgMgr::getInstance()->getErrorcodeDesc(errorOf(eMessageLevel_Chapter_C))));

  // Opened afresh, since the panel from before has closed and its pointer must not be used again.
  level = game.open(PanelType::Level, kMeadowRoad);
  receiveFirstChapter();
  game.step();
  EXPECT_TRUE(level->isVisible());
  const int daily = cfgRow<AreaZoneCfg>(kMeadowRoad)->getNum_into();
  // The chapter's record lists no levels, so nothing has been used up and the count left equals
  // the daily one.
  EXPECT_EQ(game.text("text_last_count"), std::to_string(daily) + "/" + std::to_string(daily));
}

TEST_F(StoryScreens, ASweepNeedsThreeStarsOrTheVipLevelsForIt) {
  const int daily = cfgRow<AreaZoneCfg>(kMeadowRoad)->getNum_into();
  // The numbers filled in here belong to the expected texts: three stars for a sweep, and VIP 2
  // for many at once.
  const std::string notEnoughStars = formatText(Lang::get("view", "story", "error", "not_enough_star"), 3);
  const std::string notEnoughVip = formatText(Lang::get("view", "story", "error", "sweep_vip"), 2);

  // The VIP levels that sweep at all and many times at once are 3 and 2.
  const struct {
    uint32_t grade, passed, vip;
    const char* button;
    std::string says;
    int count;  // of the sweep that opens, or 0
  } cases[] = {
      {2, 0, 0, "btn_sweep_1", notEnoughStars, 0},
      {2, 0, 3, "btn_sweep_1", "", 1},
      {3, 0, 0, "btn_sweep_n", notEnoughVip, 0},
      {3, 0, 2, "btn_sweep_n", "", daily},
      {3, static_cast<uint32_t>(daily) - 1, 0, "btn_sweep_n", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " at grade " << c.grade << " and VIP " << c.vip);
    player().setVipLv(c.vip);
    msg::level::MessageChapterInfo chapter;
    chapter.set_chapter(kFirstChapter);
    auto& level = *chapter.add_levellist();
    level.set_levelid(kMeadowRoad);
    level.set_grade(c.grade);
    level.set_times(c.passed);
    story().sync(chapter);

    game.open(PanelType::Level, kMeadowRoad);
    game.tap(c.button);
    game.wait(0.5f);
    // Rows that expect a sweep leave the text empty and are judged by the panel and its count
    // alone.
    if (!c.says.empty()) {
      EXPECT_TRUE(game.showsText(c.says)) << game.describe();
    }
    const auto* sweep = game.views().getPanel<StoryHostingPanel>(PanelType::StoryHosting);
    ASSERT_EQ(sweep != nullptr, c.count > 0);
    if (sweep) {
      EXPECT_EQ(sweep->getLevelId(), static_cast<uint32_t>(kMeadowRoad));
      EXPECT_EQ(sweep->getCount(), static_cast<uint32_t>(c.count));
    }
    // A prompt may still be up after a refusal. It is dismissed and the scene replaced, so that
    // the next case does not find a panel or text of this one.
    if (game.shows("btn_negative")) game.tap("btn_negative");
    game.views().showScene(ViewScene::create());
    game.wait(1.5f);
  }
}

// The second chapter reply stands for a refresh while the intro is playing and must not start
// another.
TEST_F(StoryScreens, AChapterPlaysOneIntroHoweverOftenItIsRefreshed) {
  game.views().showScene(SceneType::Story);
  game.step(2);
  receive(eMessageLevel_ChapterList_S);
  receiveFirstChapter();
  receiveFirstChapter();
  game.step();
  EXPECT_EQ(game.findEvery<ChapterIntro>().size(), 1u);

  // A tap skips it once the title has settled, and not before; then comes the chapter's dialogue.
  game.tap(Vec2{10, 10});
  EXPECT_EQ(game.findEvery<ChapterIntro>().size(), 1u);
  game.wait(0.5f);
  // The intro is recorded as done under the chapter's id while it is still on the screen, before
  // the tap that removes it.
  EXPECT_TRUE(DialogueMgr::getInstance()->hasDoneDialogue(kFirstChapter));
  game.tap(Vec2{10, 10});
  game.step();
  EXPECT_TRUE(game.findEvery<ChapterIntro>().empty());
  EXPECT_TRUE(DialogueMgr::getInstance()->isDialogue());
}

TEST_F(StoryScreens, AStarBoxSaysWhetherItIsClaimedShortOfStarsOrReady) {
  msg::level::MessageChapterInfo threeStars;
  threeStars.set_chapter(kFirstChapter);
  auto& won = *threeStars.add_levellist();
  won.set_levelid(kMeadowRoad);
  won.set_grade(3);
  story().sync(threeStars);
  msg::level::MessageDrawRewardsResponse secondDrawn;
  secondDrawn.set_chapter(kFirstChapter);
  // Stages count from 0, so this is the third box. It is drawn although only 3 stars are recorded,
  // which shows that a claimed box is not also reported as short of its 18.
  secondDrawn.set_stage(2);
  story().sync(secondDrawn);

  // The first box takes 3 stars and holds three prizes, the second 12 and two, the third 18 and two.
  const struct {
    int stage;
    bool claimed, short_;
    // In percent, 25 for each prize: three prizes give 75 and two give 50.
    float listWidth;
  } cases[] = {{0, false, false, 75}, {1, false, true, 50}, {2, true, false, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    const ViewPanel* panel = game.open(PanelType::ChapterReward, c.stage);
    ASSERT_TRUE(panel);
    EXPECT_EQ(game.shows("img_received"), c.claimed);
    EXPECT_EQ(game.shows("box_get_condi"), c.short_);
    EXPECT_EQ(game.shows("btn_close_1"), c.short_);
    const auto* receive = game.find("btn_receive");
    // A box short of stars has no such button at all, while a claimed one keeps it but disabled.
    EXPECT_EQ(receive != nullptr, !c.short_);
    if (receive) {
      EXPECT_EQ(receive->isEnabled(), !c.claimed);
    }
    EXPECT_FLOAT_EQ(game.find("prize_list")->getPercentWidth(), c.listWidth);
    if (c.short_) {
      // The stars that the box takes in all, not the 9 still missing.
      EXPECT_EQ(game.text("text_star_num"), "12");
    }
    game.tap("btn_close");
    game.wait(0.5f);
  }
}

TEST_F(StoryScreens, ACelebrationThatOutlivesItsMapLeadsNowhere) {
  msg::level::MessageAllChapterList firstCompleted;
  firstCompleted.add_list(kFirstChapter);
  story().sync(firstCompleted);
  DialogueMgr::getInstance()->completeVirtualDialogue(kFirstChapter);  // the intro has been seen
  game.views().showScene(SceneType::Story);
  game.step(2);
  receive(eMessageLevel_ChapterList_S);
  receiveFirstChapter();
  ASSERT_TRUE(game.waitUntil([this] { return !game.findEvery<ChapterCompleteTips>().empty(); }, 2));

  // The map goes away while the celebration is up. The tap and the wait that follow give a
  // leftover one its chance to start the chapter's dialogue.
  game.views().showScene(ViewScene::create());
  game.step(2);
  game.tap(Vec2{10, 10});
  game.wait(1);
  EXPECT_TRUE(game.findEvery<ChapterCompleteTips>().empty());
  EXPECT_FALSE(DialogueMgr::getInstance()->isDialogue()) << "the chapter's dialogue belongs to its map";
}

TEST_F(StoryScreens, TheAdventuresGoBackOnceToTheActivityThatABattleCameFrom) {
  std::vector<std::pair<PanelType, Value>> opened;
  for (const PanelType type : {PanelType::WorldBossEntry, PanelType::ActivityStoryDifficulty}) {
    game.views().add(type, [&opened, type](const Value& argument) {
      opened.emplace_back(type, argument);
      return engine::make<ViewPanel>(ViewPanel::Options{});
    });
  }
  msg::activity::MessageGetActivityListResponse list;
  for (const uint32_t id : {kPigletChase, kDragon}) list.add_list()->set_id(id);
  activities().sync(list);

  const std::tuple<uint32_t, PanelType, Value> cases[] = {
      {kDragon, PanelType::WorldBossEntry, Value()},
      {kPigletChase, PanelType::ActivityStoryDifficulty, Value(static_cast<int>(kPigletChase))},
  };
  for (const auto& [activity, screen, argument] : cases) {
    SCOPED_TRACE(activity);
    opened.clear();
    game.open(PanelType::ActivityStory, static_cast<int>(activity));
    receive(eMessageActivity_GetActivityList_S);
    // The same reply again: the way back is taken once, so the list of opened screens must still
    // hold a single entry.
    receive(eMessageActivity_GetActivityList_S);
    game.step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, screen);
    EXPECT_EQ(opened[0].second, argument);
    EXPECT_EQ(activities().getActivityID(), static_cast<int>(activity));
    game.views().showScene(ViewScene::create());
    game.wait(1.5f);
  }
}

/// Sweeps of the first level, whose rounds give the items that the test asks for.
class Sweeps : public StoryScreens {
 protected:
  // Runs after the base constructor, so the chapter is recorded before a sweep opens.
  Sweeps() { receiveFirstChapter(); }

  // The panel is always opened for 3 sweeps, whatever number of rounds the reply holds. After a
  // reply without rounds it closes by itself, so the returned pointer should not be kept then.
  ViewPanel* sweep(const std::vector<int>& itemsPerRound, bool aborted = false) {
    ViewPanel* panel = game.views().open<StoryHostingPanel>(static_cast<uint32_t>(kMeadowRoad), 3u);
    game.step();
    msg::level::MessageHostingRewards reply;
    reply.set_levelid(kMeadowRoad);
    for (const int items : itemsPerRound) {
      auto& round = *reply.add_rewards();
      // The size is read after the round has been added, so rounds count from 1: {0, 6, 7} become
      // rounds 1, 2 and 3.
      round.set_round(reply.rewards_size());
      for (int item = 0; item < items; ++item) {
        auto& reward = *round.add_rewards();
        reward.set_type(msg::Resource::eResourceType_Item);
        reward.set_object(kHerbalTea);
        reward.set_count(1);
      }
    }
    if (aborted) reply.set_reason(msg::eHostAbortReason_BagFull);
    story().sync(reply);
    receive(eMessageLevel_Hosting_S);
    return panel;
  }

  bool alertShows() { return game.showsText(Lang::get("view", "story", "hosting", "bag_full")); }
};

TEST_F(Sweeps, TheLootIsRevealedRoundByRoundAndSixIconsToARow) {
  ViewPanel* panel = sweep({0, 6, 7}, true);
  ASSERT_TRUE(panel);
  game.step();
  EXPECT_TRUE(panel->isVisible());

  // A touch beside the panel does nothing while the loot comes in.
  game.tap(Vec2{10, 10});
  ASSERT_TRUE(game.isOpen(PanelType::StoryHosting));

  // The alert about the full bag comes after the last round, and before the end.
  ASSERT_TRUE(game.waitUntil([this] { return alertShows(); }, 10));
  EXPECT_FALSE(game.shows("btn_close"));
  game.tap("btn_positive");
  ASSERT_TRUE(game.waitFor("btn_close", 2));

  EXPECT_TRUE(game.shows("text_tips_null_0")) << "a round without items says so";
  // The widgets' names count from 0, unlike the rounds: box 1 holds the six icons and box 2 the
  // seven.
  lumo::Widget* sixIcons = game.find("box_reward_1");
  lumo::Widget* sevenIcons = game.find("box_reward_2");
  ASSERT_TRUE(sixIcons && sevenIcons);
  EXPECT_FLOAT_EQ(sevenIcons->getHeight(), sixIcons->getHeight() + 95) << "a second row";
  const auto icons = game.findEvery<ItemIcon>(sevenIcons);
  ASSERT_EQ(icons.size(), 7u);
  const auto* seventh = icons.back();
  // At six to a row the seventh icon, index 6, falls in column 6 % 6 = 0 of row 6 / 6 = 1, so it
  // starts again at the left, below the first row.
  EXPECT_FLOAT_EQ(seventh->getLeft(), 0);
  EXPECT_FLOAT_EQ(seventh->getTop(), 98);

  // Shortly after the end, a touch beside the panel closes it.
  game.tap(Vec2{10, 10});
  // This tap comes right at the end and is ignored. Only the one half a second later closes the
  // panel.
  EXPECT_TRUE(game.isOpen(PanelType::StoryHosting));
  game.wait(0.5f);
  game.tap(Vec2{10, 10});
  game.wait(0.5f);
  EXPECT_FALSE(game.isOpen(PanelType::StoryHosting));
}

TEST_F(Sweeps, ASweepWithoutRoundsClosesAndSaysWhyOnlyWhenStopped) {
  for (const bool aborted : {false, true}) {
    SCOPED_TRACE(aborted);
    sweep({}, aborted);
    game.wait(0.5f);
    EXPECT_FALSE(game.isOpen(PanelType::StoryHosting));
    EXPECT_EQ(alertShows(), aborted);
    // Closes the alert, so that its text is gone before the rest of the test.
    if (aborted) game.tap("btn_positive");
    game.wait(0.5f);
  }

  // A feature jump's map names the same level and count.
  auto* sweep = dynamic_cast<StoryHostingPanel*>(
      game.open(PanelType::StoryHosting, ValueMap{{"levelid", kMeadowRoad}, {"count", 3}}));
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->getLevelId(), static_cast<uint32_t>(kMeadowRoad));
  EXPECT_EQ(sweep->getCount(), 3u);
  receive(eMessageLevel_Hosting_C, errorOf(eMessageLevel_Hosting_C));
  game.wait(0.5f);
  EXPECT_FALSE(game.isOpen(PanelType::StoryHosting));
  EXPECT_TRUE(game.showsText(CfgMgr::getInstance()->getErrorcodeDesc(errorOf(eMessageLevel_Hosting_C))));
}

}  // namespace
}  // namespace velmora
