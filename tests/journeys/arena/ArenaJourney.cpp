// The arena as a player meets it: the field of opponents, a challenge fought and won, the exchange of places, the wait
// and its skipping, bought fights, a promotion, the records and the groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/app/SceneType.h"
#include "Classes/base/util/Format.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/sim/BattleSimulation.h"
#include "Classes/comm/MsgID.h"
#include "Classes/comm/requests/Tower.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ModeRecords.h"
#include "Classes/model/dataInfo/pvp/ArenaInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/dataInfo/story/BattleInfo.h"
#include "Classes/view/arena/ArenaAvatar.h"
#include "Classes/view/arena/ArenaBattleResult.h"
#include "Classes/view/arena/ArenaExplain.h"
#include "Classes/view/arena/ArenaMapLayer.h"
#include "Classes/view/arena/ArenaScene.h"
#include "Classes/view/arena/ArenaUpgradePrizePanel.h"
#include "Classes/view/arena/PlayerInfoPanel.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "arena.pb.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "lumo/widget/Image.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "tower.pb.h"

namespace velmora {
namespace {

class ArenaJourney : public testing::Test, protected test::Journey {
 protected:
  ArenaScene* arenaScene() { return dynamic_cast<ArenaScene*>(views().getRunningScene()); }

  /// From the town, through the adventures' first card, to an arena whose HUD shows the standing.
  void walkIn(Where where = Where::current()) {
    tap("btn_entrust", where);
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory, 10, where));
    waitForAnswers(where);
    const auto cards = findEvery<ActivityStoryCell>();
    ASSERT_FALSE(cards.empty());
    tap(cards.front(), where);
    ASSERT_TRUE(waitForScene(SceneType::Arena, 10, where)) << describe();
    ASSERT_TRUE(waitFor("text_fight_count", 10, where)) << describe();
    settle();
  }

  /// The opponents' figures, in the order of the model's list.
  std::vector<ArenaAvatar*> opponentFigures() {
    std::vector<ArenaAvatar*> figures;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      for (ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
        if (figure->getRoleId() == opponent->getRoleId()) figures.push_back(figure);
      }
    }
    return figures;
  }

  /// The nearest opponent above the player, whom a win overtakes.
  const ArenaUserVO* nearestAbove() {
    const ArenaUserVO* nearest = nullptr;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      if (opponent->getRank() < arena().getRank() && (!nearest || opponent->getRank() > nearest->getRank()))
        nearest = opponent;
    }
    return nearest;
  }

  ArenaAvatar* figureOf(uint64_t roleId) {
    for (ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
      if (figure->getRoleId() == roleId) return figure;
    }
    return nullptr;
  }

  /// The farthest opponent above, whom a win overtakes by the most places.
  const ArenaUserVO* farthestAbove() {
    const ArenaUserVO* farthest = nullptr;
    for (const ArenaUserVO* opponent : arena().getOpponents()) {
      if (!farthest || opponent->getRank() < farthest->getRank()) farthest = opponent;
    }
    return farthest && farthest->getRank() < arena().getRank() ? farthest : nullptr;
  }

  /// Taps the opponent's figure. The own figure, which walks to every tap on the field and swallows the taps on
  /// itself, may stand in front of him: it is first walked to the other end of the field, as a player would.
  void tapOpponent(ArenaAvatar* figure, Where where = Where::current()) {
    ArenaMapLayer* field = arenaScene() ? arenaScene()->getMapLayer() : nullptr;
    ASSERT_TRUE(field) << describe();
    ArenaAvatar* own = field->getOwnAvatar();
    const float width = engine::director().getWinSize().width;
    const float theirs = figure->convertToWorldSpace({}).x;
    if (own && std::abs(own->convertToWorldSpace({}).x - theirs) < 150) {
      tap(engine::Vec2{theirs < width / 2 ? width - 120 : 120.f, 30.f});
      wait(3);
    }
    tap(figure, where);
  }

  /// Taps the opponent's figure and his popup's fight button.
  void challenge(const ArenaUserVO* opponent, Where where = Where::current()) {
    ASSERT_NE(opponent, nullptr);
    ArenaAvatar* figure = figureOf(opponent->getRoleId());
    ASSERT_NE(figure, nullptr);
    tapOpponent(figure, where);
    ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo, 10, where));
    settle();
    tap("btn_fight", where);
  }

  /// The exchange of places has come; a tap once the cards have arrived closes it.
  void closeExchange(Where where = Where::current()) {
    ASSERT_TRUE(waitUntil([this] { return !findEvery<ArenaBattleResult>().empty(); }, 2, where));
    ASSERT_TRUE(waitFor("touch_tips", 2, where));
    tap("touch_tips", where);
    ASSERT_TRUE(waitUntil([this] { return findEvery<ArenaBattleResult>().empty(); }, 2, where));
    settle();
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Waits for the battle's field, lets it fight itself at its quickest, and leaves its result for the arena.
  void fightOut(Where where = Where::current()) {
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30, where))
        << describe();
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitFor("btnQuit", 400, where)) << describe();
    wait(1);
    tap("btnQuit", where);
    ASSERT_TRUE(waitForScene(SceneType::Arena, 10, where));
    ASSERT_TRUE(waitFor("text_fight_count", 10, where));
  }
};

TEST_F(ArenaJourney, AWonChallengeSwapsThePlacesAndStartsTheWait) {
  enterAs();
  walkIn();
  const uint32_t foot = arena().getRank();
  const auto figures = opponentFigures();
  ASSERT_EQ(figures.size(), arena().getOpponents().size()) << "every offered opponent has a leader";
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(text("text_fight_count"), "5/5");
  EXPECT_TRUE(shows("text_can_fight"));

  // Each wanders in a strip of its own, and the strips spread beyond the window's width.
  ArenaMapLayer* map = arenaScene()->getMapLayer();
  const Rect walk = map->getWalkRect();
  const float strip = walk.size.width / static_cast<float>(figures.size());
  wait(15);
  for (size_t slot = 0; slot < figures.size(); ++slot) {
    const float x = figures[slot]->getPositionX();
    EXPECT_GE(x, walk.origin.x + strip * static_cast<float>(slot) + 0.1f * strip - 1) << slot;
    EXPECT_LE(x, walk.origin.x + strip * (static_cast<float>(slot) + 0.9f) + 1) << slot;
  }
  EXPECT_GT(walk.origin.x, 0) << "the field is wider than the window";
  // Whoever stands behind another keeps his name and rank clear of the nearer one's.
  std::vector<Rect> headers;
  for (const ArenaAvatar* figure : findEvery<ArenaAvatar>()) {
    Rect header = figure->getHeaderBox();
    header.origin.y += figure->getHeaderLift();
    headers.push_back(header);
  }
  for (size_t i = 0; i < headers.size(); ++i) {
    for (size_t j = i + 1; j < headers.size(); ++j)
      EXPECT_FALSE(headers[i].intersectsRect(headers[j])) << i << " " << j;
  }
  shot("arena/field");

  // The own figure keeps a tap on itself, and a tap above the ground walks nobody. He walks first to the foot of the
  // field, lower than any opponent stands, where nobody stands over him.
  ArenaAvatar* own = map->getOwnAvatar();
  const Node* ground = own->getParent();
  Stage::tap(ground->convertToWorldSpace({walk.getMinX(), 10}));
  ASSERT_TRUE(waitUntil([own] { return !own->isMoving(); }));
  const Vec2 stand = own->getPosition();
  tap(own);
  settle();
  EXPECT_FALSE(isOpen(PanelType::PlayerInfo));
  EXPECT_EQ(own->getPosition(), stand);
  Stage::tap(ground->convertToWorldSpace({stand.x, 400}));
  settle();
  EXPECT_EQ(own->getPosition(), stand);

  // A tap on an opponent opens his popup, and the field hears it too: the own figure sets off towards him.
  const ArenaUserVO* rival = nearestAbove();
  ASSERT_NE(rival, nullptr);
  const uint64_t rivalId = rival->getRoleId();
  const uint32_t rivalRank = rival->getRank();
  const Vec2 ownStart = map->getOwnAvatar()->getPosition();
  tapOpponent(figureOf(rivalId));
  ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
  EXPECT_TRUE(map->getOwnAvatar()->isMoving() || map->getOwnAvatar()->getPosition() != ownStart);
  settle();
  EXPECT_EQ(text("text_name"), rival->getRoleName());
  EXPECT_EQ(text("text_rank"), std::to_string(arena().convertRank2GroupRank(rivalRank).groupRank));
  shot("arena/opponent");

  tap("btn_fight");
  fightOut();
  ASSERT_EQ(lastBattle().getBattleResult().result, 1u) << "the veteran beats a contender at the foot";

  // The cards slide in with the places swapped; a touch before they arrive does nothing.
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ArenaBattleResult>().empty(); }, 2));
  ArenaBattleResult* result = findEvery<ArenaBattleResult>().front();
  EXPECT_TRUE(arena().getPanelShowing());
  wait(1);
  EXPECT_EQ(text("role_rank_1"), std::to_string(arena().convertRank2GroupRank(rivalRank).groupRank));
  EXPECT_EQ(text("role_rank_2"), std::to_string(arena().convertRank2GroupRank(foot).groupRank));
  EXPECT_TRUE(shows("img_histoy_top")) << "a place better than any held before";
  EXPECT_TRUE(shows("touch_tips"));
  shot("arena/exchange");
  tap("touch_tips");
  ASSERT_TRUE(waitUntil([&] { return findEvery<ArenaBattleResult>().empty(); }, 2));
  EXPECT_FALSE(arena().getPanelShowing());
  (void)result;

  // One fight fewer, and the wait before the next counts down.
  settle();
  EXPECT_EQ(arena().getRank(), rivalRank);
  EXPECT_EQ(text("text_fight_count"), "4/5");
  EXPECT_TRUE(shows("hbox_fight_time"));
  EXPECT_FALSE(shows("text_can_fight"));
  shot("arena/wait");

  // The popups of the new standing show their opponents' formations too.
  const ArenaUserVO* next = nearestAbove();
  ASSERT_NE(next, nullptr);
  tapOpponent(figureOf(next->getRoleId()));
  ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
  settle();
  shot("arena/opponent_after");
}

// Aren challenges Sable, the nearest above him, while Sable beats the one above himself: the place that Aren fought
// for has changed hands, the server exchanges nothing, and the cards say so.
TEST_F(ArenaJourney, APlaceThatChangedHandsDuringTheBattleIsNotAnnouncedAsWon) {
  test::Bot sable(server());
  sable.enterAs("veteran2");
  // Two of his heroes are enough for the contender above him, and too few for Aren.
  server().edit("veteran2", [](test::SavedPlayer& saved) { saved.mutable_formation()->Truncate(2); });
  ASSERT_EQ(sable.send(eMessageArena_ArenaInfo_C), 0u);
  const auto sablesStanding = sable.got<msg::arena::MessageGetArenaInfoResponse>();
  enterAs();
  walkIn();
  const uint32_t held = arena().getRank();
  const ArenaUserVO* rival = nearestAbove();
  ASSERT_NE(rival, nullptr);
  ASSERT_EQ(rival->getRank(), sablesStanding.rank()) << "Sable stands just above Aren";
  challenge(rival);
  ASSERT_TRUE(waitUntil([this] { return inBattle(); }, 30)) << describe();

  // Meanwhile Sable wins the place above his own.
  const auto& above = sablesStanding.opponents(sablesStanding.opponents_size() - 1);
  msg::battle::MessageChallengeRequest request;
  request.set_method(msg::battle::MessageChallengeRequest::eMethod_Challenge);
  request.set_place(above.rank());
  request.set_roleid(above.roleid());
  ASSERT_EQ(sable.send(request), 0u);
  BattleEntry entry{.type = EnumBattleType::Arena, .zoneId = kArenaZone};
  const auto dealt = sable.got<msg::battle::MessageChallengeResponse>();
  entry.read(dealt);
  BattleSimulation fought;
  ASSERT_TRUE(fought.load(entry));
  fought.setAutoFight(true);
  ASSERT_TRUE(fought.runToEnd());
  ASSERT_EQ(fought.getResult(), EnumBattleResult::Win);
  msg::battle::MessageBattleResultRequest report;
  report.set_levelid(kArenaZone);
  report.set_result(static_cast<msg::battle::BattleResult>(fought.getResult()));
  report.set_grade(fought.calcResultStar());
  for (const auto& [index, casters] : fought.getOrders()) {
    auto& order = *report.add_orders();
    order.set_index(index);
    for (const uint32_t caster : casters) order.add_orderlist(caster);
  }
  ASSERT_EQ(sable.send(report), 0u);

  ASSERT_TRUE(waitUntil([] { return BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30));
  BattleMgr::getInstance()->setAutoFight(true);
  fightOut();
  ASSERT_EQ(lastBattle().getBattleResult().result, 1u);
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ArenaBattleResult>().empty(); }, 2));
  ASSERT_TRUE(waitFor("touch_tips", 2));
  shot("arena/exchange_that_was_not");
  // Aren keeps his place, as the ladder says, and Sable, who is not offered to him, is shown with no rank.
  EXPECT_EQ(arena().getRank(), held);
  EXPECT_EQ(text("role_rank_1"), std::to_string(arena().convertRank2GroupRank(held).groupRank));
  EXPECT_FALSE(shows("img_histoy_top")) << "no new best";
  EXPECT_FALSE(shows("box_rank_2"));
  tap("touch_tips");
  ASSERT_TRUE(waitUntil([this] { return findEvery<ArenaBattleResult>().empty(); }, 2));
}

TEST_F(ArenaJourney, AVipSkipsTheWaitBuysAFightAndIsPromoted) {
  enterAs();
  walkIn();
  // Three wins over the farthest offers climb into the group's promotion zone, the wait skipped for a price each time
  // after the first; two more over the nearest use up the day's fights without leaving the group.
  for (int fight = 1; fight <= 5; ++fight) {
    SCOPED_TRACE(fight);
    challenge(fight <= 3 ? farthestAbove() : nearestAbove());
    if (fight > 1) {
      ASSERT_TRUE(waitFor("btn_positive")) << describe();
      settle();
      if (fight == 2) shot("arena/skip_wait");
      const uint32_t money = player().getMoney();
      tap("btn_positive");
      // Once the wait is cleared the battle begins with no further tap.
      fightOut();
      EXPECT_LT(player().getMoney(), money);
    } else {
      fightOut();
    }
    ASSERT_EQ(lastBattle().getBattleResult().result, 1u);
    closeExchange();
  }
  EXPECT_EQ(text("text_fight_count"), "0/5");
  EXPECT_FALSE(shows("hbox_fight_time"));
  EXPECT_FALSE(shows("text_can_fight"));
  ASSERT_TRUE(arena().isUpgrade()) << arena().getRank();
  const uint32_t group = arena().convertRank2GroupRank().groupId;

  // With every fight used, the fight button offers one more for the day's price.
  challenge(nearestAbove());
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  shot("arena/buy_fight");
  // Refused once, the purchase leaves the popup, whose button offers it again.
  server().refuseNext(eMessageArena_BuyPKTimes_C, msg::arena::eErrorcodeArena_BuyNotEnoughMoney);
  tap("btn_positive");
  settle();
  EXPECT_EQ(arena().getBuyTimes(), 0u);
  ASSERT_TRUE(isOpen(PanelType::PlayerInfo));
  tap("btn_fight");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  tap("btn_positive");
  ASSERT_TRUE(waitUntil([] { return arena().getBuyTimes() == 1; }));
  settle();
  tap("btn_close");
  settle();
  EXPECT_EQ(text("text_fight_count"), "1/5");

  // The promotion battle takes the group above; its rewards come with the standing, then the new group's picture.
  ASSERT_TRUE(shows("btn_upgrade"));
  tap("btn_upgrade");
  fightOut();
  ASSERT_EQ(lastBattle().getBattleResult().result, 1u);
  ASSERT_TRUE(waitUntil([this] { return !findEvery<ArenaUpgradePrizePanel>().empty(); }, 2));
  EXPECT_TRUE(findEvery<ArenaBattleResult>().empty()) << "a promotion exchanges no places with anyone";
  ASSERT_TRUE(waitFor("btn_ok"));
  wait(0.5f);
  shot("arena/promotion");
  tap("btn_ok");
  ASSERT_TRUE(waitUntil([this] { return findEvery<ArenaUpgradePrizePanel>().empty(); }, 2));
  EXPECT_FALSE(arena().getPanelShowing());
  EXPECT_LT(arena().convertRank2GroupRank().groupId, group);
  EXPECT_EQ(text("text_fight_count"), "1/5") << "a promotion is not one of the day's fights";
  shot("arena/promoted");

  // The records list every fight, newest first; the groups frame the new one.
  tap("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::ArenaPKRecord));
  ASSERT_TRUE(waitFor("text_change_value"));
  settle();
  EXPECT_FALSE(shows("text_none_tips"));
  shot("arena/records");
  tap("btn_close");
  settle();
  // At 960 wide the close button lay over the phase button: a second tap there so soon would be taken for a double tap.
  wait(0.4f);
  tap("btn_phase");
  ASSERT_TRUE(waitForPanel(PanelType::ArenaExplain));
  settle();
  shot("arena/groups");
  // One card a group, the table's last on the left; the top group tells its places, the others how many of their best
  // may fight for promotion; the player's own is marked.
  const std::vector<const ArenaCfg*>& groups = cfgRows<ArenaCfg>();
  const std::vector<ArenaPhase*> cards = findEvery<ArenaPhase>();
  ASSERT_EQ(cards.size(), groups.size());
  const int own = static_cast<int>(arena().convertRank2GroupRank().groupId);
  for (size_t i = 0; i < cards.size(); ++i) {
    const ArenaCfg& row = *groups[groups.size() - 1 - i];
    const ArenaPhase* card = cards[i];
    const int id = row.getGroups_id();
    EXPECT_EQ(find<lumo::Image>("img_phase", card)->getSource(), formatText("arena_2/icon_phase_%d.png", id));
    EXPECT_EQ(find("img_slt_bp", card) != nullptr, id == own) << id;
    EXPECT_EQ(find("vbox_top", card) != nullptr, id == 1) << id;
    EXPECT_EQ(find("vbox_rank", card) != nullptr, id != 1) << id;
    if (id == 1) {
      EXPECT_EQ(text("text_top", card), std::to_string(row.getVolume()));
    } else {
      EXPECT_EQ(text("text_rank", card), std::to_string(row.getPromotion()));
    }
  }
  tap("btn_close");
  settle();
}

TEST_F(ArenaJourney, ACutWhileTheChallengeIsAskedForLeavesTheFightButtonWorking) {
  enterAs();
  walkIn();
  server().delayNext(eMessageBattle_Challenge_C, 5);
  challenge(nearestAbove());
  wait(0.5f);
  const int asked = server().countRequests(eMessageArena_ArenaInfo_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, asked] { return server().countRequests(eMessageArena_ArenaInfo_C) > asked; }, 60));
  waitForAnswers();
  wait(6);
  settle();
  if (inBattle()) {
    fightOut();  // the challenge went through before the cut
  } else {
    ASSERT_EQ(views().getRuningSceneType(), SceneType::Arena) << describe();
    if (!isOpen(PanelType::PlayerInfo)) {
      const ArenaUserVO* someone = nearestAbove();
      ASSERT_NE(someone, nullptr);
      tapOpponent(figureOf(someone->getRoleId()));
      ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
      settle();
    }
    tap("btn_fight");
    fightOut();
  }
  EXPECT_EQ(views().getRuningSceneType(), SceneType::Arena);
}

TEST_F(ArenaJourney, RefusalsAndACutConnectionLeaveEveryButtonUsable) {
  enterAs();
  // A refused standing still shows the HUD, and with it the way back.
  server().refuseNext(eMessageArena_ArenaInfo_C, msg::arena::eErrorcodeArena_CantFoundRecord);
  walkIn();
  EXPECT_TRUE(shows("btn_back"));
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  settle();
  tap("btn_back");
  ASSERT_TRUE(waitForScene(SceneType::Home));
  settle();
  walkIn();

  // The HUD shows a refusal whoever sent the request.
  server().refuseNext(eMessageTower_TowerInfo_C, msg::tower::eErrorcodeTower_SystemNotOpened);
  requests::getTowerInfo();
  EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(msg::tower::eErrorcodeTower_SystemNotOpened), 2));
  settle();

  // Refused records leave the popup closable.
  server().refuseNext(eMessageArena_PKRecords_C, msg::arena::eErrorcodeArena_CantFoundRecord1);
  tap("btn_record");
  ASSERT_TRUE(waitForPanel(PanelType::ArenaPKRecord));
  settle();
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::ArenaPKRecord); }, 2));

  // A refused challenge leaves the popup, whose button fights at the next tap.
  server().refuseNext(eMessageBattle_Challenge_C, msg::battle::eErrorcodeBattle_ChallengeInCD);
  challenge(nearestAbove());
  settle();
  EXPECT_FALSE(inBattle());
  ASSERT_TRUE(isOpen(PanelType::PlayerInfo));
  tap("btn_fight");
  fightOut();
  closeExchange();

  // A refused skip of the wait leaves the popup usable, and its close button closes it.
  server().refuseNext(eMessageArena_ClearPKCD_C, msg::arena::eErrorcodeArena_ClearNotEnoughMoney);
  challenge(nearestAbove());
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  tap("btn_positive");
  settle();
  EXPECT_FALSE(inBattle());
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::PlayerInfo); }, 2));
  settle();

  // A cut connection comes back to a working arena: the standing is fetched again, and an opponent's popup opens.
  const int asked = server().countRequests(eMessageArena_ArenaInfo_C);
  server().drop();
  ASSERT_TRUE(waitUntil([this, asked] { return server().countRequests(eMessageArena_ArenaInfo_C) > asked; }, 60));
  settle();
  ASSERT_EQ(views().getRuningSceneType(), SceneType::Arena) << describe();
  EXPECT_EQ(text("text_fight_count"), "4/5");
  EXPECT_EQ(text("text_power"), std::to_string(player().getBattlePoint()));
  EXPECT_GT(player().getBattlePoint(), 0u) << "the role's detail after the cut keeps the battle point";
  EXPECT_EQ(findEvery<ArenaAvatar>().size(), arena().getOpponents().size() + 1)
      << "a second standing replaces the figures";
  shot("arena/after_cut");
  const ArenaUserVO* someone = nearestAbove();
  ASSERT_NE(someone, nullptr);
  ASSERT_TRUE(figureOf(someone->getRoleId()));
  tapOpponent(figureOf(someone->getRoleId()));
  ASSERT_TRUE(waitForPanel(PanelType::PlayerInfo));
  settle();
  EXPECT_EQ(text("text_name"), someone->getRoleName());
}

TEST_F(ArenaJourney, AStandingLostToACutComesOnceTheConnectionIsBack) {
  enterAs();
  server().delayNext(eMessageArena_ArenaInfo_C, 20);
  tap("btn_entrust");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  waitForAnswers();
  const auto cards = findEvery<ActivityStoryCell>();
  ASSERT_FALSE(cards.empty());
  tap(cards.front());
  ASSERT_TRUE(waitForScene(SceneType::Arena)) << describe();
  wait(0.5f);
  EXPECT_FALSE(shows("btn_back")) << "the HUD waits for the standing";
  const int entries = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entries; }, 30));
  waitForAnswers();
  settle();
  // The standing is asked for again, and the HUD and its way back show.
  ASSERT_TRUE(waitFor("text_fight_count", 10)) << describe();
  EXPECT_EQ(text("text_fight_count"), "5/5");
  EXPECT_EQ(findEvery<ArenaAvatar>().size(), arena().getOpponents().size() + 1);
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
}

// A player touches a walking opponent where he saw him a moment before, while he has walked on a little.
TEST_F(ArenaJourney, AWalkingOpponentAnswersATouchAimedWhereHeWasSeen) {
  enterAs();
  walkIn();
  ArenaAvatar* own = arenaScene()->getMapLayer()->getOwnAvatar();
  int touched = 0;
  for (int look = 0; look < 400 && touched < 3; ++look) {
    std::vector<std::pair<ArenaAvatar*, Vec2>> seen;
    for (ArenaAvatar* figure : opponentFigures()) seen.emplace_back(figure, centreOf(*figure));
    wait(0.25f);  // the player's eye to his finger
    for (const auto& [figure, aimed] : seen) {
      const Vec2 now = centreOf(*figure);
      // A walker who has left the point, with the own figure well clear of it (it swallows the touches on itself).
      const bool walkedOff = std::abs(now.x - aimed.x) > figure->getContentSize().width * 0.5f;
      if (!walkedOff || std::abs(centreOf(*own).x - aimed.x) < 150) continue;
      ++touched;
      Stage::tap(aimed);
      settle();
      ASSERT_TRUE(isOpen(PanelType::PlayerInfo)) << "touch " << touched << " missed him";
      for (const ArenaUserVO* opponent : arena().getOpponents()) {
        if (opponent->getRoleId() == figure->getRoleId()) {
          EXPECT_EQ(text("text_name"), opponent->getRoleName());
        }
      }
      tap("btn_close");
      settle();
      break;
    }
  }
  EXPECT_EQ(touched, 3) << "opponents walked too little to be touched late";
}

}  // namespace
}  // namespace velmora
