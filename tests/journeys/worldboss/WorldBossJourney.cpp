// The world boss as its fighters meet it: the entry that counts down to the boss's coming, the hall that others walk,
// the battle at the boss line, the cool-down and its revive, inspires, the boss's fall by one's own blow and the mails
// that follow, the end of its time, and a connection that drops in the hall.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/comm/MsgID.h"
#include "Classes/model/dataInfo/modes/WorldBossInfo.h"
#include "Classes/model/rules/ActivityRules.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/view/common/screen/ShownCover.h"
#include "Classes/view/common/widget/Armature.h"
#include "Classes/view/entry/role/RolePlayer.h"
#include "Classes/view/worldboss/WorldBossGuide.h"
#include "Classes/view/worldboss/WorldBossLayer.h"
#include "Classes/view/worldboss/WorldBossMapLayer.h"
#include "Classes/view/worldboss/WorldBossRevive.h"
#include "Classes/view/worldboss/WorldBossUILayer.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/scene/Parallax.h"
#include "lumo/widget/Image.h"
#include "lumo/widget/Label.h"
#include "scene.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Covers.h"
#include "tests/support/Folders.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

namespace activity = msg::activity;
namespace battle = msg::battle;
namespace scene = msg::scene;
using Property = PropertyTypeEnum;

constexpr int kDragon = 701;
constexpr int kBossLine = 1500;
constexpr uint32_t kDragonLevel = 70101;
constexpr int64_t kNoon = test::Stage::kStartTime;
constexpr int64_t kNine = kNoon + 9 * 3600;
/// The dragon's hit points at its level, 15, by the table; the tables are not read before the game starts.
constexpr uint32_t kDragonHitPoints = 950'000;

class WorldBossJourney : public testing::Test, protected test::Journey {
 protected:
  WorldBossMapLayer* map() {
    const auto layer = findEvery<WorldBossLayer>();
    return layer.empty() ? nullptr : layer.front()->getMapLayer();
  }
  WorldBossUILayer* hud() {
    const auto layer = findEvery<WorldBossLayer>();
    return layer.empty() ? nullptr : layer.front()->getUILayer();
  }
  bool inHall() { return views().getRuningSceneType() == SceneType::WorldBoss && map() && map()->isBuilt(); }
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// From the town, through the adventures, to the boss's entry.
  void walkToEntry(Where where = Where::current()) {
    if (!isOpen(PanelType::ActivityStory)) tap("btn_entrust", where);
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10, where));
    waitForAnswers(where);
    // The dragon's card is the one of its feathers.
    for (int page = 0; page < 3 && !findText("Phoenix feathers"); ++page) {
      tap("btn_arrow_right", where);
      wait(1);
    }
    tapText("Phoenix feathers", where);
    ASSERT_TRUE(waitForPanel(PanelType::WorldBossEntry, 10, where)) << describe();
  }

  /// Into the hall, once the server has sent it and the boss's news.
  void enterHall(Where where = Where::current()) {
    tap("btn_fight", where);
    ASSERT_TRUE(waitUntil([this] { return inHall(); }, 10, where)) << describe();
    waitForAnswers(where);
    settle();
  }

  /// Taps the hall's ground at a point of the screen.
  void tapGround(float screenX, float y = 150) { tap(Vec2(screenX, y)); }

  /// Walks right, tap after tap near the screen's right edge, until the battle begins.
  void walkIntoBattle(Where where = Where::current()) {
    const float right = engine::director().getWinSize().width - 40;
    for (int taps = 0; taps < 12 && !inBattle(); ++taps) {
      tapGround(right);
      waitUntil([this] { return inBattle() || !map() || !map()->getOwnRole()->isMoving(); }, 20, where);
    }
    ASSERT_TRUE(waitUntil([this] { return inBattle(); }, 30, where)) << describe();
  }

  /// Lets the battle fight itself at its quickest, until the hall is back. `counted` is what the battle's damage
  /// counter said when the fight was over, before the result was made.
  void fightOut(Where where = Where::current(), int64_t* counted = nullptr) {
    ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30, where));
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto* battle = dynamic_cast<BattleScene*>(views().getRunningScene());
          // The result brings the battle back to its own pace.
          const bool fighting =
              BattleMgr::getInstance() && BattleMgr::getInstance()->getBattleSpeed() == BattleMgr::kMaxBattleSpeed;
          if (battle && battle->getUI() && fighting && counted) *counted = battle->getUI()->getTotalBossDamage();
          return !inBattle() && inHall();
        },
        400, where))
        << describe();
    waitForAnswers(where);
  }

  /// Where a figure and its name show in the window.
  static Rect figureBox(const HomeRole& figure) {
    const HomeRole::Boxes boxes = figure.getBoxes();
    const engine::Transform toWindow = figure.getParent()->getNodeToWorldTransform();
    Rect box = toWindow.apply(boxes.body);
    if (!boxes.name.size.isEmpty()) box = box.unionWith(toWindow.apply(boxes.name));
    return box;
  }

  /// The boss's lair, where the picture of the hall's far half draws it, in the hall's points.
  static Rect lairInHall() {
    std::ifstream art(test::sourceFolder() / "devkit/assets/world/scenery.art");
    std::string line;
    bool farHalf = false;
    while (std::getline(art, line)) {
      if (!line.starts_with("  +")) farHalf = line.starts_with("res/map/boss/hall_2.png");
      const size_t temple = line.find("temple");
      if (!farHalf || temple == std::string::npos) continue;
      std::map<std::string, float> at;
      std::istringstream words(line.substr(temple));
      for (std::string word; words >> word && word != "+";) {
        if (const size_t equals = word.find('='); equals != std::string::npos)
          at[word.substr(0, equals)] = std::stof(word.substr(equals + 1));
      }
      constexpr float kNearHalfWidth = 1200;
      return {kNearHalfWidth + at["x"] - at["w"] / 2, at["y"] - at["h"] / 2, at["w"], at["h"]};
    }
    ADD_FAILURE() << "the far half of the hall draws no lair";
    return {};
  }

  void makeFighter(const std::string& account, const std::string& name) {
    server().createRole(account, name);
    server().edit(account,
                  [](auto& saved) { (*saved.mutable_properties())[static_cast<uint32_t>(Property::Exp)] = 1'000'000; });
  }
};

TEST_F(WorldBossJourney, TheEntryCountsDownThenTheHallIsWalkedFoughtRevivedAndInspired) {
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(kNoon - 20)));
  makeFighter("ann", "Ann");
  enterAs();
  walkToEntry();
  EXPECT_TRUE(shows("label_time")) << "the boss has not come yet";
  EXPECT_FALSE(shows("box_killer"));
  shot("world_boss/entry");
  tap("btn_fight");
  EXPECT_TRUE(waitForText("not appeared yet")) << "too early";
  wait(2);  // for the word to pass

  // The schedule of the next bosses, one's introduction, and the rewards.
  tap("btn_guide");
  ASSERT_TRUE(waitFor("boss_list")) << describe();
  settle();
  EXPECT_TRUE(showsText("Today 12:00:00")) << "the dragon of today has not come yet";
  shot("world_boss/guide");
  tap(findEvery<WorldBossGuideCell>().front());
  ASSERT_TRUE(waitFor("boss_desc")) << describe();
  settle();
  shot("world_boss/introduce");
  tap(Vec2(10, 10));
  settle();
  tap("btn_back");
  settle();
  tap("btn_rule");
  ASSERT_TRUE(waitFor("grid_view")) << describe();
  settle();
  EXPECT_TRUE(showsText("Last blow"));
  shot("world_boss/rules");
  tap("btn_close");
  settle();
  wait(21);
  EXPECT_FALSE(shows("label_time"));
  EXPECT_EQ(text("text_stay"), "21:00") << "once it has come, the line says until when it stays";

  // A second fighter waits in the hall before the veteran comes.
  test::Bot ann(server());
  ann.enterAs("ann");
  activity::MessageEnterBossHall hall;
  hall.set_activityid(kDragon);
  ASSERT_EQ(ann.send(hall), 0u);

  enterHall();
  EXPECT_GE(map()->getPlayers().size(), 5u) << "the walkers, Ann and the veteran";
  EXPECT_EQ(text("text_hp"), "100%");
  EXPECT_TRUE(shows("btn_arrow_up"));
  wait(2);  // the figures' looks load on their own
  // Figures that stand together keep their names apart: the own one walks to where another stands still.
  for (const auto& [roleId, figure] : map()->getPlayers()) {
    if (figure == map()->getOwnRole() || figure->isMoving()) continue;
    tap(figure->getParent()->convertToWorldSpace(figure->getPosition() + Vec2(10, 4)));
    break;
  }
  ASSERT_TRUE(waitUntil([this] { return !map()->getOwnRole()->isMoving(); }, 20));
  std::vector<Rect> names;
  for (const auto& [roleId, figure] : map()->getPlayers()) {
    Rect name = figure->getNameBox();
    name.origin.y += figure->getNameLift();
    if (!name.size.isEmpty()) names.push_back(name);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) EXPECT_FALSE(names[i].intersectsRect(names[j])) << i << " " << j;
  }
  shot("world_boss/hall");

  // Before anybody strikes, the ranking says so in place of an empty frame.
  tap("btn_arrow_up");
  waitForAnswers();
  wait(1);
  EXPECT_TRUE(shows("text_rank_empty"));
  shot("world_boss/ranking_empty");
  tap("btn_arrow_down");
  wait(1);

  // The view follows the own character to the right, and Ann sees it walk: near the window's right edge, or short of
  // the boss where a wide window shows him already.
  const float before = map()->getParallax()->getPositionX();
  tapGround(std::min(engine::director().getWinSize().width - 60, kBossLine - 100 + before));
  ASSERT_TRUE(waitUntil([this] { return !map()->getOwnRole()->isMoving(); }, 20));
  EXPECT_LT(map()->getParallax()->getPositionX(), before);
  shot("world_boss/walked");
  tapGround(kBossLine - 60 + map()->getParallax()->getPositionX());
  ASSERT_TRUE(waitUntil([this] { return !map()->getOwnRole()->isMoving(); }, 20));
  shot("world_boss/at_the_line");
  ann.poll();
  const auto walked = std::ranges::any_of(
      ann.inbox, [](const test::Bot::Frame& frame) { return frame.id == eMessageScene_Movement_CS; });
  EXPECT_TRUE(walked);

  walkIntoBattle();
  ASSERT_TRUE(waitUntil(
      [this] {
        const auto* battle = dynamic_cast<BattleScene*>(views().getRunningScene());
        return battle && battle->getUI() && battle->getUI()->getTotalBossDamage() > 0;
      },
      60))
      << describe();
  wait(0.5f);
  shot("world_boss/battle_counter");
  int64_t counted = 0;
  fightOut(Where::current(), &counted);
  EXPECT_EQ(counted, server().player(kVeteran).world_boss().last_damage())
      << "what the counter said in the fight is what the server recorded";
  // Ann hears the boss weaken; the veteran waits out the cool-down under the revive panel.
  ann.poll();
  const auto weakened = std::ranges::find_if(
      ann.inbox, [](const test::Bot::Frame& frame) { return frame.id == eMessageActivity_NotifyBossHp_S; });
  ASSERT_NE(weakened, ann.inbox.end());
  activity::MessageBossHpNotify hp;
  hp.ParseFromString(weakened->body);
  EXPECT_LT(hp.hp(), hp.totalhp());
  ASSERT_TRUE(waitFor("btn_revive")) << describe();
  EXPECT_LT(map()->getOwnRole()->getPositionX(), kBossLine) << "back short of the line";
  EXPECT_FALSE(figureBox(*map()->getOwnRole())
                   .intersectsRect(find("label_damage")->getParent()->getParent()->getWorldBoundingBox()))
      << "the breather leaves the veteran in sight";
  EXPECT_NE(text("text_hp"), "100%");
  wait(2);
  shot("world_boss/revive");

  // A refused revive leaves the panel and its button as they were.
  server().refuseNext(eMessageActivity_BossRevive_C, activity::eErrorcodeActivity_BossMoneyNotEnough2);
  tap("btn_revive");
  waitForAnswers();
  EXPECT_TRUE(shows("btn_revive")) << describe();
  wait(2);  // for the word to pass

  const uint32_t money = server().balance(kVeteran, Property::Money);
  tap("btn_revive");
  waitForAnswers();
  EXPECT_FALSE(shows("btn_revive"));
  EXPECT_EQ(server().balance(kVeteran, Property::Money), money - rules::bossRevivePrice(0));

  // The ranking slides in and asks for the places: the veteran stands first.
  tap("btn_arrow_up");
  waitForAnswers();
  wait(1);
  EXPECT_TRUE(hud()->isRankListOpen());
  EXPECT_EQ(text("rank_1_name"), "Aren");
  EXPECT_FALSE(shows("text_rank_empty"));
  shot("world_boss/ranking");
  tap("btn_arrow_down");
  wait(1);

  // An inspire is offered at its price; one that does not take costs nothing.
  for (int tries = 0; tries < 6 && worldBoss().getInspireValue() == 0; ++tries) {
    tap("btn_inspire");
    ASSERT_TRUE(waitFor("btn_positive"));
    settle();
    tap("btn_positive");
    waitForAnswers();
    settle();
  }
  EXPECT_EQ(worldBoss().getInspireValue(), 1u);
  EXPECT_EQ(text("label_attack"), "Attack +" + std::to_string(rules::bossInspirePercent(1)) + "%");

  // The next one offers the bonus that it leaves, which the label then shows.
  const std::string next = "+" + std::to_string(rules::bossInspirePercent(2)) + "%";
  for (int tries = 0; tries < 6 && worldBoss().getInspireValue() == 1; ++tries) {
    tap("btn_inspire");
    ASSERT_TRUE(waitFor("btn_positive"));
    settle();
    EXPECT_TRUE(findText("raise your attack bonus to " + next)) << describe();
    if (tries == 0) shot("world_boss/second_inspire");
    tap("btn_positive");
    waitForAnswers();
    settle();
  }
  EXPECT_EQ(text("label_attack"), "Attack " + next);
}

TEST_F(WorldBossJourney, TheEntryKeepsItsMarginsAndTheHallScrollsToItsEndAfterAResize) {
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(kNoon - 20)));
  enterAs();
  walkToEntry();
  resize({960, 640});
  settle();
  const Rect page = worldBox(*find("boss_avatar")->getParent());
  const Rect window = engine::director().getVisibleRect();
  EXPECT_GE(page.getMinX() - window.getMinX(), 16) << "the portrait's well keeps a margin at the left edge";
  EXPECT_GE(window.getMaxX() - page.getMaxX(), 16) << "the boss's panel keeps a margin at the right edge";
  shot("world_boss/entry_narrow");

  wait(21);
  enterHall();
  const float mapWidth = map()->getScrollRange() + engine::director().getWinSize().width;
  resize({1136, 640});
  settle();
  EXPECT_FLOAT_EQ(map()->getScrollRange() + engine::director().getWinSize().width, mapWidth)
      << "the view reaches the end of the map, where the boss stands";
  resize({960, 640});
  settle();
  EXPECT_FLOAT_EQ(map()->getScrollRange() + engine::director().getWinSize().width, mapWidth);
  walkIntoBattle();
}

TEST_F(WorldBossJourney, TheLastBlowShowsItsSummaryAndTheMailsArrive) {
  makeFighter("cid", "Cid");
  server().edit("cid", [](auto& saved) {
    auto& part = *saved.mutable_world_boss();
    part.set_day(static_cast<int>(kNoon / 86400));
    part.set_activity(kDragon);
    part.set_damage(kDragonHitPoints - 1);
  });
  enterAs();
  ASSERT_EQ(rules::bossHitPoints(15), kDragonHitPoints);
  walkToEntry();
  enterHall();
  EXPECT_EQ(text("text_hp"), "1%") << "a living boss never shows none";
  walkIntoBattle();
  fightOut();
  ASSERT_TRUE(waitFor("btn_ok", 20)) << describe();
  waitForAnswers();
  EXPECT_EQ(text("label_damage_rank"), "2") << "behind the one who dealt all but the last blow";
  shot("world_boss/summary_kill");
  tap("btn_ok");
  ASSERT_TRUE(waitForScene(SceneType::Empty)) << describe();
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
  const auto mails = server().player(kVeteran).mails();
  EXPECT_GE(std::ranges::count_if(mails, [](const auto& mail) { return mail.title() == "The Last Blow"; }), 1);

  // The entry now tells who felled the boss, and the hall stays shut.
  waitForAnswers();
  walkToEntry();
  EXPECT_TRUE(shows("box_killer"));
  EXPECT_EQ(text("text_killer_name"), "Aren");
  EXPECT_FALSE(find("btn_fight")->isEnabled());
  shot("world_boss/entry_felled");
}

/// Another fighter walks up to the boss, fights it on auto as his client would and reports the battle.
void fightAsBot(test::Bot& bot) {
  scene::MessageMoveInScene move;
  move.set_direction(-1);
  move.set_pos_x(kBossLine + 20);
  move.set_pos_y(150);
  bot.post(move.id(), move.SerializePartialAsString());
  battle::MessageAttackBossRequest attack;
  attack.set_activity(kDragon);
  attack.set_levelid(kDragonLevel);
  ASSERT_EQ(bot.send(attack), 0u);
  BattleEntry entry{.type = EnumBattleType::WorldBoss, .zoneId = kDragonLevel, .activityId = kDragon};
  const auto dealt = bot.got<battle::MessageAttackBossResponse>();  // the entry reads from it while it fights
  entry.read(dealt);
  BattleSimulation fought;
  ASSERT_TRUE(fought.load(entry));
  fought.setAutoFight(true);
  ASSERT_TRUE(fought.runToEnd());
  battle::MessageBattleResultRequest report;
  report.set_levelid(kDragonLevel);
  report.set_result(static_cast<battle::BattleResult>(fought.getResult()));
  report.set_grade(fought.calcResultStar());
  for (const auto& [index, casters] : fought.getOrders()) {
    auto& order = *report.add_orders();
    order.set_index(index);
    for (const uint32_t caster : casters) order.add_orderlist(caster);
  }
  ASSERT_EQ(bot.send(report), 0u);
}

TEST_F(WorldBossJourney, AnotherFightersLastBlowEndsTheHallOfEveryone) {
  makeFighter("ann", "Ann");
  makeFighter("cid", "Cid");
  server().edit("cid", [](auto& saved) {
    auto& part = *saved.mutable_world_boss();
    part.set_day(static_cast<int>(kNoon / 86400));
    part.set_activity(kDragon);
    part.set_damage(kDragonHitPoints - 1);
  });
  enterAs();
  walkToEntry();
  enterHall();

  // A slow answer to the leave keeps the player in the hall meanwhile, and then leads out.
  wait(1);  // the way back opens a moment after the hall
  server().forgetRequests();
  server().delayNext(eMessageScene_LeaveScene_C, 2);
  tap("btn_back");
  wait(0.5);
  EXPECT_EQ(server().countRequests(eMessageScene_LeaveScene_C), 1);
  EXPECT_TRUE(inHall());
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10)) << describe();
  waitForAnswers();
  walkToEntry();
  enterHall();

  test::Bot ann(server());
  ann.enterAs("ann");
  activity::MessageEnterBossHall hall;
  hall.set_activityid(kDragon);
  ASSERT_EQ(ann.send(hall), 0u);
  fightAsBot(ann);
  ASSERT_TRUE(waitFor("btn_ok", 20)) << "the fall of the boss reaches the hall: " << describe();
  waitForAnswers();
  shot("world_boss/summary_felled_by_other");
  tap("btn_ok");
  ASSERT_TRUE(waitForScene(SceneType::Empty)) << describe();
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
}

TEST_F(WorldBossJourney, TheWayOutHoldsWhenTheLeaveIsLostOrTheBossNewsRefused) {
  enterAs();
  walkToEntry();
  // After noon the entry tells until when the boss stays, where the countdown stood before.
  EXPECT_FALSE(shows("label_time"));
  EXPECT_EQ(text("text_stay"), "21:00");
  shot("world_boss/entry_open");
  // The entry keeps its margins on the narrowest window too.
  const Rect entry = find("box_entry")->getWorldBoundingBox();
  EXPECT_GE(entry.getMinX(), 16);
  EXPECT_LE(entry.getMaxX(), engine::director().getWinSize().width - 16);
  enterHall();

  // The hall's ground reaches the foot of a window of any shape: a narrow one shows room below the design, where the
  // pictures go on down by the bands that they draw beyond their edges.
  float lowest = engine::director().getWinSize().height;
  for (const lumo::Image* picture : findEvery<lumo::Image>(map())) {
    lowest = std::min(lowest, picture->getWorldBoundingBox().getMinY());
    for (const ShownBands* bands : findEvery<ShownBands>(picture)) {
      for (const Handle<Node>& band : bands->getChildren()) {
        if (band->isVisible()) lowest = std::min(lowest, band->getWorldBoundingBox().getMinY());
      }
    }
  }
  EXPECT_LE(lowest, engine::director().getVisibleRect().getMinY() + 0.5f);
  // Folded, the ranking shows its head above the design's foot, and in a window as tall as any its frame goes on
  // down to the window's foot, never stopping in mid-air; nothing else shows below the design. Opened, its top stands
  // where the design has it, as high above the folded head at every shape, and it still reaches the window's foot.
  const Size launched = engine::director().getFrameSize();
  const float head = find("box_rank")->getWorldBoundingBox().getMaxY();
  for (const Size tall : {Size{640, 960}, Size{900, 700}, Size{1080, 1920}, launched}) {
    resize(tall);
    step();
    const std::string size =
        std::to_string(static_cast<int>(tall.width)) + "x" + std::to_string(static_cast<int>(tall.height));
    const engine::Node* frame = find("box_rank");
    ASSERT_TRUE(frame);
    const engine::Rect own = frame->getWorldBoundingBox();
    const float foot = engine::director().getVisibleRect().getMinY();
    float frameFoot = own.getMaxY();
    for (const WorldBossUILayer* hud : findEvery<WorldBossUILayer>()) {
      for (const test::Drawn& one : test::drawnOf(*hud)) {
        if (one.cover || one.box.size.width <= 0) continue;
        const engine::Node* at = one.node;
        while (at && at != frame) at = at->getParent();
        if (at && !dynamic_cast<const lumo::Label*>(one.node)) {
          frameFoot = std::min(frameFoot, one.box.getMinY());
        } else {
          EXPECT_GE(one.box.getMinY(), -4) << test::nameOfDrawn(*one.node) << " shows below the design at " << size;
        }
      }
    }
    EXPECT_LE(frameFoot, foot + 0.5f) << "the folded ranking stops in mid-air at " << size;
    EXPECT_NEAR(own.getMaxY(), head, 0.5f) << "the folded ranking's head at " << size;
    tap("btn_arrow_up");
    wait(1);
    const engine::Rect opened = find("box_rank")->getWorldBoundingBox();
    EXPECT_NEAR(opened.getMaxY(), head + 380, 0.5f) << "the opened ranking's top at " << size;
    EXPECT_LE(opened.getMinY(), foot + 0.5f) << "the opened ranking stops short of the window's foot at " << size;
    tap("btn_arrow_down");
    wait(1);
  }

  // Come in, the veteran stands clear of the damage ranking that slides up at the left.
  tap("btn_arrow_up");
  waitForAnswers();
  wait(1);
  EXPECT_FALSE(figureBox(*map()->getOwnRole()).intersectsRect(find("box_rank")->getWorldBoundingBox()));
  tap("btn_arrow_down");
  wait(1);

  // The walkers keep out from under the advance arrow, which is drawn over every figure, and stroll behind the
  // veteran where he came in, never in front of him.
  const Armature* arrow = map()->getGoArrow();
  const float own = map()->getOwnRole()->getPositionY();
  for (int look = 0; look < 30; ++look) {
    wait(1);
    ASSERT_TRUE(arrow->isVisible()) << "the view stays at the start of the hall";
    const Vec2 at = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    const Rect word(at.x - 60, at.y - 30, 120, 60);
    for (const auto& [roleId, figure] : map()->getPlayers()) {
      if (figure == map()->getOwnRole()) continue;
      EXPECT_FALSE(figureBox(*figure).intersectsRect(word)) << roleId;
      EXPECT_GT(figure->getPositionY(), own) << roleId;
    }
  }

  // With the view on the boss line, where the fights begin, the lair behind the boss stands clear of the buttons
  // down the right of the HUD.
  const float half = engine::director().getWinSize().width / 2;
  const float view = std::clamp(half - kBossLine, -map()->getScrollRange(), 0.f);
  Rect lair = lairInHall();
  lair.origin.x += view;
  EXPECT_FALSE(lair.intersectsRect(find("btn_inspire")->getParent()->getParent()->getWorldBoundingBox()));
  wait(1);  // the way back opens a moment after the hall

  // The connection drops while the leave is on its way: the hall comes back, and so does its way out.
  server().delayNext(eMessageScene_LeaveScene_C, 5);
  tap("btn_back");
  const int entries = server().countRequests(eMessageActivity_EnterBossHall_C);
  server().drop();
  ASSERT_TRUE(
      waitUntil([this, entries] { return server().countRequests(eMessageActivity_EnterBossHall_C) > entries; }, 60))
      << describe();
  waitForAnswers();
  settle();
  ASSERT_TRUE(inHall()) << describe();
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10)) << describe();
  waitForAnswers();

  // A hall whose news the server refused still lets the player out.
  walkToEntry();
  server().refuseNext(eMessageActivity_GetBossInfo_C, 255);
  tap("btn_fight");
  ASSERT_TRUE(waitUntil([this] { return inHall(); }, 10)) << describe();
  waitForAnswers();
  wait(1);
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10)) << "out, though the hall never had its news: " << describe();
}

TEST_F(WorldBossJourney, AnAttackLostWithTheConnectionIsAskedAgainAtTheLine) {
  enterAs();
  walkToEntry();
  enterHall();
  wait(1);
  server().delayNext(eMessageBattle_AttackBoss_C, 5);
  const float right = engine::director().getWinSize().width - 40;
  for (int taps = 0; taps < 12 && server().countRequests(eMessageBattle_AttackBoss_C) == 0; ++taps) {
    tapGround(right);
    waitUntil(
        [this] { return server().countRequests(eMessageBattle_AttackBoss_C) > 0 || !map()->getOwnRole()->isMoving(); },
        20);
  }
  ASSERT_EQ(server().countRequests(eMessageBattle_AttackBoss_C), 1) << describe();
  const int entries = server().countRequests(eMessageActivity_EnterBossHall_C);
  server().drop();
  ASSERT_TRUE(
      waitUntil([this, entries] { return server().countRequests(eMessageActivity_EnterBossHall_C) > entries; }, 60))
      << describe();
  waitForAnswers();
  settle();
  ASSERT_TRUE(inHall()) << describe();
  EXPECT_TRUE(hud()->isBackBtnEnabled());
  walkIntoBattle();
}

TEST_F(WorldBossJourney, WhenTheTimeRunsOutTheSummarySaysSo) {
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(kNine - 10)));
  enterAs();
  walkToEntry();
  enterHall();
  ASSERT_TRUE(waitFor("btn_ok", 20)) << describe();
  shot("world_boss/summary_over");
  tap("btn_ok");
  EXPECT_TRUE(waitForPanel(PanelType::ActivityStory));
}

TEST_F(WorldBossJourney, AQuitWithTheSummaryOpenLeavesNothingBehind) {
  clock().setWallTime(engine::Clock::WallTime(std::chrono::seconds(kNine - 10)));
  enterAs();
  walkToEntry();
  enterHall();
  ASSERT_TRUE(waitFor("btn_ok", 20)) << describe();
  // Whatever the summary leaves alive fails the check that every test on a stage ends with.
  quit();
}

TEST_F(WorldBossJourney, ADroppedConnectionComesBackToAWorkingHallAndRefusalsHoldNobody) {
  enterAs();
  walkToEntry();
  // A hall that is refused leads back to the activities.
  server().refuseNext(eMessageActivity_EnterBossHall_C, activity::eErrorcodeActivity_BossHasEnd);
  tap("btn_fight");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory)) << describe();
  waitForAnswers();
  walkToEntry();
  enterHall();

  const int entries = server().countRequests(eMessageActivity_EnterBossHall_C);
  server().drop();
  ASSERT_TRUE(
      waitUntil([this, entries] { return server().countRequests(eMessageActivity_EnterBossHall_C) > entries; }, 60))
      << describe();
  waitForAnswers();
  settle();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::WorldBoss) << "the town's entry does not take the player out";
  server().forgetRequests();
  tapGround(engine::director().getWinSize().width * 0.5f + 100);
  wait(2);
  EXPECT_GE(server().countRequests(eMessageScene_Movement_CS), 1) << "the walk is told again";

  // Each request of the hall refused once leaves its button usable.
  server().refuseNext(eMessageActivity_BossInspire_C, activity::eErrorcodeActivity_BossMoneyNotEnough2);
  tap("btn_inspire");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  tap("btn_positive");
  waitForAnswers();
  settle();
  server().refuseNext(eMessageScene_LeaveScene_C, 0x110201);
  tap("btn_back");
  waitForAnswers();
  settle();
  EXPECT_TRUE(hud()->isBackBtnEnabled()) << describe();
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory)) << describe();
}

}  // namespace
}  // namespace velmora
