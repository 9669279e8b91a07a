// Battles played to their result panels and out again, against the stand-in server.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/base/ViewFunc.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/BattleUI.h"
#include "Classes/battle/display/hud/DropBox.h"
#include "Classes/battle/display/result/ResultAvatarFrame.h"
#include "Classes/battle/display/result/ResultLoosePanel.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/battle/display/result/ResultWinRobPanel.h"
#include "Classes/battle/modes/BossBattleMgr.h"
#include "Classes/battle/modes/EscortBattleMgr.h"
#include "Classes/battle/modes/GoldBallBattleMgr.h"
#include "Classes/battle/modes/GuardBattleMgr.h"
#include "Classes/battle/modes/PvpBattleMgr.h"
#include "Classes/battle/modes/RichBattleMgr.h"
#include "Classes/battle/modes/TeamBattleMgr.h"
#include "Classes/battle/modes/TowerBattleMgr.h"
#include "Classes/battle/modes/WarriorBattleMgr.h"
#include "Classes/battle/sim/BattleEntry.h"
#include "Classes/comm/requests/Activity.h"
#include "Classes/comm/requests/Escort.h"
#include "Classes/comm/requests/Scene.h"
#include "Classes/comm/requests/Team.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/modes/EscortInfo.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/view/common/ViewScene.h"
#include "Classes/view/modes/teamwar/TeamwarFightWinPanel.h"
#include "engine/core/Services.h"
#include "escort.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "tower.pb.h"

namespace velmora {
namespace {

/// The first target of the team battles.
constexpr uint32_t kClayJar = 20004;

/// A battle of the sunken temple: three waves, a boss, and a treasure that the last blow knocks out.
constexpr uint32_t kThreeWaves = 205;

class ResultJourney : protected test::Journey {
 protected:
  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Waits until the battle runs on its field.
  bool waitForField(Where where = Where::current()) {
    if (!waitUntil([this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); },
                   30, where)) {
      ADD_FAILURE() << describe() << " requests " << server().countRequests(eMessageBattle_IntoLevels_C) << " mgr "
                    << (BattleMgr::getInstance() != nullptr) << " scene " << inBattle();
      return false;
    }
    return true;
  }

  /// Waits for the field, then lets the battle fight itself at its quickest.
  bool hurry(Where where = Where::current()) {
    if (!waitForField(where)) return false;
    BattleMgr* battle = BattleMgr::getInstance();
    battle->setAutoFight(true);
    battle->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    return true;
  }

  /// The result panel, once it has come in.
  ViewPanel* waitForResult(Where where = Where::current()) {
    ViewPanel* panel = nullptr;
    waitUntil(
        [&] {
          panel = views().getTopPanel();
          return panel && (dynamic_cast<ResultWinPanel*>(panel) || dynamic_cast<ResultLoosePanel*>(panel) ||
                           dynamic_cast<ResultWinRobPanel*>(panel) || dynamic_cast<TeamwarFightWinPanel*>(panel));
        },
        400, where);
    return panel;
  }

  /// The "Continue" button leads out of the battle, at the normal pace of time.
  void leave(Where where = Where::current()) {
    ASSERT_TRUE(waitFor("btnQuit", 5, where));
    wait(1);
    tap("btnQuit", where);
    EXPECT_TRUE(waitUntil([this] { return !inBattle(); }, 5, where));
    settle();
    EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
  }
};

class StoryResult : public testing::Test, protected ResultJourney {};

TEST_F(StoryResult, TheLastBlowSlowsTimeKnocksOutTheTreasureAndTheHeroesGainExp) {
  // The temple opens once the first chapter is done and the bone fields are won.
  server().createRole(kVeteran);
  server().edit(kVeteran, [](test::SavedPlayer& saved) {
    auto& story = *saved.mutable_story();
    story.add_completed_chapters(1);
    for (const uint32_t level : {101, 102, 103, 104, 105, 106, 201, 202, 203, 204})
      (*story.mutable_grades())[level] = 3;
  });
  enterAs();
  open(PanelType::Level, Value(static_cast<int>(kThreeWaves)));
  ASSERT_TRUE(waitFor("btn_fight"));
  settle();
  tap("btn_fight");
  ASSERT_TRUE(hurry());
  const float fullSpeed = engine::director().getTimeScale();

  // Frame by frame, until the panel comes: the slow motion of the last blow, and the box that it knocks out.
  bool slowed = false;
  int boxFrames = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        if (!BattleMgr::getInstance()) return true;
        slowed = slowed || engine::director().getTimeScale() < fullSpeed * 0.9f;
        if (!findEvery<DropBox>().empty() && ++boxFrames == 12) shot("battle/treasure_drop");
        return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr;
      },
      400));
  ASSERT_EQ(lastBattle().getBattleResult().result, 1u) << "the veteran wins the temple";
  EXPECT_TRUE(slowed);
  EXPECT_GT(boxFrames, 12) << "the box is seen on its way";

  // The stars of the grade fly in, and every hero's bar fills with the exp that the server granted.
  const int stars = static_cast<int>(lastBattle().getBattleResult().grade);
  std::vector<ResultAvatarFrame*> heroes = findEvery<ResultAvatarFrame>();
  std::vector<int> before;
  before.reserve(heroes.size());
  for (const ResultAvatarFrame* hero : heroes) before.push_back(hero->getExp());
  settle();
  wait(0.8f);  // the panel has popped in, and its stars are on their way
  shot("battle/story_victory_stars");
  wait(1.7f);
  for (int star = 1; star <= 3; ++star) EXPECT_EQ(shows("star" + std::to_string(star)), star <= stars) << star;
  heroes = findEvery<ResultAvatarFrame>();
  ASSERT_FALSE(heroes.empty());
  const int gain = static_cast<int>(lastBattle().getBattleResult().heroExp);
  for (size_t i = 0; i < heroes.size() && i < before.size(); ++i) {
    EXPECT_FALSE(heroes[i]->isAnimating());
    if (heroes[i]->getNextExp() != 0 && gain > 0) {
      EXPECT_GT(heroes[i]->getExp(), before[i]) << i;
    }
  }
  shot("battle/story_victory");
  leave();
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Story);
}

/// One battle mode, started as its screen would start it, after what its screen asks first.
struct Mode {
  const char* name;
  std::function<void()> start;
  std::function<void()> before = [] {};
};

class ModeResult : public testing::TestWithParam<Mode>, protected ResultJourney {
 protected:
  /// The veteran in the town, with whatever the mode needs of another role, and what its screen asks first.
  void enterForTheMode() {
    const std::string_view name = GetParam().name;
    if (name == "towerrob") {
      // A rob needs a floor won and another role hosting on it.
      server().createRole("veteran");
      server().edit("veteran", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(1); });
      server().createRole("sable", "Sable");
      server().edit("sable", [](test::SavedPlayer& player) { player.mutable_tower()->set_cleared(1); });
      test::Bot host(server());
      host.enterAs("sable");
      msg::tower::MessageStartHostRequest request;
      request.set_floor(1);
      request.set_slot(1);
      ASSERT_EQ(host.send(request), 0u);
    }
    if (name == "escortrob" || name == "revenge") {
      // A rob needs a cargo at sea that the player has found; a revenge a robbery of the player's own cargo.
      server().createRole("veteran");
      server().createRole("sable", "Sable");
      server().edit("sable",
                    [](test::SavedPlayer& player) { player.add_features(static_cast<uint32_t>(ViewFunc::Escort)); });
      sable_.emplace(server());
      const uint64_t sableId = sable_->enterAs("sable");
      if (name == "escortrob") {
        ASSERT_EQ(sable_->send(eMessageEscort_StartEscort_C), 0u);
      } else {
        server().edit("veteran", [sableId](test::SavedPlayer& player) {
          auto& record = *player.mutable_escort()->add_records();
          player.mutable_escort()->set_day(player.day());
          record.set_robber(sableId);
          record.set_name("Sable");
          record.set_times(1);
          record.set_rob_times(1);
          record.set_result(1);
        });
      }
    }
    enterAs();
    if (name == "escortrob") requests::detectCargos();
    if (name == "revenge") requests::getRobRecords();
    GetParam().before();
    waitForAnswers();
  }

  std::optional<test::Bot> sable_;
};

TEST_P(ModeResult, PlaysToItsOwnResultPanel) {
  ASSERT_NO_FATAL_FAILURE(enterForTheMode());
  GetParam().start();
  ASSERT_TRUE(waitForField());
  const EnumBattleType type = BattleMgr::getInstance()->getBattleType();
  // A mode that starts on auto keeps it: the choice remembered from story battles is not for it.
  const bool startsOnAuto = BattleMode::of(type).control != BattleMode::Control::Manual;
  EXPECT_EQ(BattleMgr::getInstance()->isAutoFight(), startsOnAuto);
  EXPECT_EQ(dynamic_cast<BattleScene*>(views().getRunningScene())->getUI()->isAutoFight(), startsOnAuto);
  ASSERT_TRUE(hurry());

  if (type == EnumBattleType::WorldBoss) {
    // The boss is fought until the rounds run out, and the hall takes over without a panel. The hall has a journey of
    // its own, so a bare scene stands in for it.
    views().add(SceneType::WorldBoss, [](const Value&) { return ViewScene::create(); });
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 400));
    wait(1);
    EXPECT_EQ(views().getTopPanel(), nullptr);
    EXPECT_EQ(BattleMgr::getInstance(), nullptr);
    EXPECT_FLOAT_EQ(engine::director().getTimeScale(), 1);
    return;
  }

  ViewPanel* panel = waitForResult();
  ASSERT_TRUE(panel);
  const bool won = lastBattle().getBattleResult().result == 1;
  const bool duel = type == EnumBattleType::Arena || type == EnumBattleType::TowerRob ||
                    type == EnumBattleType::EscortRob || type == EnumBattleType::EscortRevenge;
  if (!won) {
    EXPECT_TRUE(dynamic_cast<ResultLoosePanel*>(panel));
  } else if (duel) {
    EXPECT_TRUE(dynamic_cast<ResultWinRobPanel*>(panel));
    EXPECT_EQ(type == EnumBattleType::Arena, dynamic_cast<ResultWinChallengePanel*>(panel) != nullptr);
    EXPECT_EQ(type == EnumBattleType::TowerRob, dynamic_cast<ResultWinTowerRobPanel*>(panel) != nullptr);
    EXPECT_EQ(type == EnumBattleType::EscortRevenge, dynamic_cast<ResultWinRevengePanel*>(panel) != nullptr);
  } else if (type == EnumBattleType::Team) {
    // The team's prize boxes take the place of the result; the team's journey opens them.
    EXPECT_TRUE(dynamic_cast<TeamwarFightWinPanel*>(panel));
    return;
  } else {
    EXPECT_TRUE(dynamic_cast<ResultWinPanel*>(panel));
  }
  wait(2);
  shot(std::string("battle/mode_") + GetParam().name);
  leave();
}

// However quickly its screen is tapped, a battle asks for its field once: a start made again before the answer has
// come sends nothing. The server keeps the battle that it dealt last and plays the result's spells again on it, so a
// second entry would have it check the result against another battle than the one fought, and refuse it.
TEST_P(ModeResult, StartedAgainBeforeItsAnswerAsksOnceAndItsResultIsTaken) {
  ASSERT_NO_FATAL_FAILURE(enterForTheMode());
  // Three taps of one frame, all before the answer to the first can come.
  for (int tap = 0; tap < 3; ++tap) GetParam().start();
  ASSERT_TRUE(hurry());
  const EnumBattleType type = BattleMgr::getInstance()->getBattleType();
  EXPECT_EQ(server().countRequests(static_cast<MsgID>(BattleMode::of(type).request)), 1);

  if (type == EnumBattleType::WorldBoss) {
    views().add(SceneType::WorldBoss, [](const Value&) { return ViewScene::create(); });
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 400));
  } else {
    ASSERT_TRUE(waitForResult());
  }
  waitForAnswers();
  EXPECT_EQ(server().countRequests(eMessageBattle_Result_C), 1);
  EXPECT_FALSE(server().player(kVeteran).has_battle()) << "the result was taken, which closes the battle";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ModeResult,
    testing::Values(Mode{"arena",
                         [] {
                           // The nearest of the opponents that the standing fetched at the login offers.
                           const auto& opponents = DataMgr::getInstance()->getArenaInfo()->getOpponents();
                           ASSERT_FALSE(opponents.empty());
                           const ArenaUserVO* nearest = opponents.back();
                           PvpBattleMgr::getInstance()->startBattle(2, nearest->getRank(), nearest->getRoleId());
                         }},
                    Mode{"warrior", [] { WarriorBattleMgr::getInstance()->startBattle(302, 30201); }},
                    Mode{"goldball", [] { GoldBallBattleMgr::getInstance()->startBattle(301, 30101); }},
                    Mode{"tower", [] { TowerBattleMgr::getInstance()->startTowerBattle(1, 50001); }},
                    Mode{"towerrob", [] { TowerBattleMgr::getInstance()->startTowerRobBattle(1, 1, "Sable"); }},
                    Mode{"rich", [] { RichBattleMgr::getInstance()->startBattle(999999); }},
                    Mode{"guard", [] { GuardBattleMgr::getInstance()->startBattle(401, 40101); }},
                    Mode{"worldboss", [] { BossBattleMgr::getInstance()->startBattle(701, 70101); },
                         [] {
                           // The boss is fought from its hall, beyond its line.
                           requests::enterBossHall(701);
                           requests::walkTo(player().getRoleID(), 1600, 150);
                         }},
                    Mode{"escortrob",
                         [] {
                           ASSERT_FALSE(escort().getCargoList().empty());
                           EscortBattleMgr::getInstance()->startRobBattle(escort().getCargoList().front()->getID(),
                                                                          "Sable");
                         }},
                    Mode{"revenge",
                         [] {
                           ASSERT_FALSE(escort().getRecordList().empty());
                           const RecordVO& record = *escort().getRecordList().front();
                           EscortBattleMgr::getInstance()->startRevengeBattle(
                               record.getID(), "Sable", record.getTimes(), record.getRobTimes(), 0);
                         }},
                    Mode{"team", [] { TeamBattleMgr::getInstance()->startBattle(kClayJar); },
                         // A member of a team fights its target.
                         [] { requests::createTeam(kClayJar); }}),
    [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
