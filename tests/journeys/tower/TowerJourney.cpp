// The tower played by touches: the climb, the shaft, a floor's story, the daily reward, training and raids.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/PanelType.h"
#include "Classes/base/Lang.h"
#include "Classes/battle/BattleMgr.h"
#include "Classes/battle/display/BattleScene.h"
#include "Classes/battle/display/result/ResultWinPanel.h"
#include "Classes/comm/MsgID.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/pvp/TowerInfo.h"
#include "Classes/model/dataInfo/role/RoleInfo.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/common/screen/WealthLayer.h"
#include "Classes/view/common/widget/grid/GridViewEx2.h"
#include "Classes/view/common/widget/icon/AvatarIcon.h"
#include "Classes/view/common/widget/icon/AvatarIconRole.h"
#include "Classes/view/common/widget/label/TimeLabel.h"
#include "Classes/view/entry/role/MonsterPlayer.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "Classes/view/tower/TowerFloor.h"
#include "Classes/view/tower/TowerHostPanel.h"
#include "Classes/view/tower/TowerPanel.h"
#include "battle.pb.h"
#include "engine/core/Services.h"
#include "engine/render/Bitmap.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Journey.h"
#include "tower.pb.h"

namespace velmora {
namespace {

class TowerJourney : public testing::Test, protected test::Journey {
 protected:
  /// The veteran, with that many floors won.
  void climbed(uint32_t floors) {
    server().createRole(kVeteran);
    server().edit(kVeteran, [floors](test::SavedPlayer& saved) { saved.mutable_tower()->set_cleared(floors); });
  }

  TowerPanel* panel() { return views().getPanel<TowerPanel>(PanelType::Tower); }

  /// From the town, through the list of adventures.
  void openTower() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    waitForAnswers();
    settle();
    ActivityStoryCell* entry = nullptr;
    for (int page = 0; page < 6 && !entry; ++page) {
      for (ActivityStoryCell* cell : findEvery<ActivityStoryCell>()) {
        if (text("text_can_get", cell) == "Treasures") entry = cell;  // the tower's card
      }
      if (!entry && shows("btn_arrow_right")) {
        tap("btn_arrow_right");
        settle();
      }
    }
    ASSERT_TRUE(entry) << describe();
    tap(entry);
    ASSERT_TRUE(waitForPanel(PanelType::Tower)) << describe();
    waitForAnswers();
    settle();
  }

  /// The cell that shows the floor, if the shaft has built it.
  TowerFloor* floorCell(unsigned floor) {
    for (TowerFloor* cell : findEvery<TowerFloor>()) {
      if (cell->getFloorID() == floor) return cell;
    }
    return nullptr;
  }

  bool inBattle() { return dynamic_cast<BattleScene*>(views().getRunningScene()) != nullptr; }

  /// Whether the lift stands on the floor's cell, and, unless the shaft has scrolled by itself since it last reported,
  /// the slider's mark tells how far up the shaft is.
  testing::AssertionResult liftStandsOn(unsigned floor, bool withSlider = true) {
    constexpr float kCellHeight = 260, kTrack = 446, kTrackFoot = 18;
    constexpr unsigned kFloors = 120;
    const TowerFloor* cell = floorCell(floor);
    const lumo::Widget* lift = find("box_lift");
    const lumo::Widget* shaft = find("box_lift_all");
    const lumo::Widget* mark = find("icon_slider");
    if (!cell || !lift || !shaft || !mark) return testing::AssertionFailure() << "no lift by floor " << floor;
    const engine::Node* container = cell->getParent();
    const float standing = shaft->convertToNodeSpace(container->convertToWorldSpace(cell->getPosition())).y;
    if (std::abs(lift->getPositionY() - (standing - kCellHeight / 2)) > 0.5f)
      return testing::AssertionFailure() << "the lift stands at " << lift->getPositionY();
    const float fraction = container->convertToNodeSpace({}).y / (kFloors * kCellHeight - windowPoint(0, 1).y);
    if (withSlider && std::abs(mark->getPositionY() - (fraction * kTrack + kTrackFoot)) > 0.5f)
      return testing::AssertionFailure() << "the slider's mark stands at " << mark->getPositionY();
    return testing::AssertionSuccess();
  }

  /// Whether the lift, where the shaft has it now, lies clear of the tower's buttons, the floor reached and the own
  /// training, which stand still while it passes.
  testing::AssertionResult liftClearOfTheButtons() {
    const lumo::Widget* lift = find("box_lift");
    if (!lift) return testing::AssertionSuccess() << "no lift in view";
    const Rect card = lift->getWorldBoundingBox();
    const lumo::Widget* floorReached = find("label_floor", panel());
    const std::vector<std::pair<const char*, const engine::Node*>> still{
        {"btn_gogo", find("btn_gogo")},
        {"box_host", find("box_host")},
        {"btn_rank", find("btn_rank")},
        {"btn_prize", find("btn_prize")},
        {"label_floor", floorReached ? floorReached->getParent() : nullptr}};
    for (const auto& [id, node] : still) {
      if (node && card.intersectsRect(node->getWorldBoundingBox()))
        return testing::AssertionFailure() << "the lift at " << card.getMinY() << " meets " << id;
    }
    return testing::AssertionSuccess();
  }

  /// Scrolls the shaft until the floor's training button can be touched.
  void scrollTo(unsigned floor) {
    for (int swipes = 0; swipes < 12; ++swipes) {
      TowerFloor* cell = floorCell(floor);
      if (cell && find("btn_goto", cell)) {
        const float y = cell->convertToWorldSpace({0, 130}).y;
        if (y > 200 && y < engine::director().getWinSize().height - 200) return;
        swipe("gridview_floor", {0, y < 200 ? 200.f : -200.f});
      } else {
        const bool below =
            !cell && (findEvery<TowerFloor>().empty() || findEvery<TowerFloor>().front()->getFloorID() > floor);
        swipe("gridview_floor", {0, below ? 260.f : -260.f});
      }
      settle();
    }
    ADD_FAILURE() << "floor " << floor << " never came into view";
  }

  /// A role of that name that trains on a slot of a floor, through a bare client of its own that stays on line.
  void hostElsewhere(test::Bot& bot, const std::string& account, const std::string& name, uint32_t floor,
                     uint32_t slot) {
    server().createRole(account, name);
    server().edit(account, [floor](test::SavedPlayer& saved) { saved.mutable_tower()->set_cleared(floor); });
    bot.enterAs(account);
    msg::tower::MessageStartHostRequest host;
    host.set_floor(floor);
    host.set_slot(slot);
    ASSERT_EQ(bot.send(host), 0u);
  }

  /// Lets game time pass in steps short enough for the heartbeat.
  void passMinutes(int minutes) {
    for (int i = 0; i < minutes * 6; ++i) {
      clock().advance(10);
      step();
    }
    waitForAnswers();
  }

  /// Lets the open battle fight itself at its quickest, and leaves its result.
  void fightOut() {
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitFor("btnQuit", 400)) << describe();
    wait(2);
    tap("btnQuit");
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10));
    ASSERT_TRUE(waitForPanel(PanelType::Tower));
    waitForAnswers();
    settle();
  }

  /// Answers the alert that shows with OK or Cancel, and lets what that does run its course.
  void answer(bool ok, Where where = Where::current()) {
    ASSERT_TRUE(waitFor("btn_positive", 10, where));
    settle();
    tap(ok ? "btn_positive" : "btn_negative", where);
    wait(0.5f);  // the alert closes before its callback runs
    waitForAnswers();
  }

  /// The server refuses the request once, and the refusal's text shows.
  void refuse(MsgID request, uint32_t code) { server().refuseNext(request, code); }
  void expectRefusal(uint32_t code, Where where = Where::current()) {
    EXPECT_TRUE(waitForText(CfgMgr::getInstance()->getErrorcodeDesc(code), 3, where)) << code;
    waitForAnswers();
    wait(1.2f);  // the toast goes
  }

  TowerHostCell* slotCell(unsigned slot) {
    for (TowerHostCell* cell : findEvery<TowerHostCell>()) {
      if (cell->getSlot() == slot) return cell;
    }
    return nullptr;
  }

  /// The currency bar of a screen.
  WealthLayer* barOf(const engine::Node* screen) {
    const std::vector<WealthLayer*> bars = findEvery<WealthLayer>(screen);
    return bars.size() == 1 ? bars.front() : nullptr;
  }
  /// Whether the bar's groups begin at that point, on the bar's foot.
  testing::AssertionResult barStartsAt(const WealthLayer& bar, Vec2 point) {
    const lumo::Widget* first = find("box_strength", &bar);
    if (!first) return testing::AssertionFailure() << "the bar shows no strength";
    const Vec2 start{first->convertToWorldSpace({}).x, bar.convertToWorldSpace({}).y};
    if (start.distance(point) < 0.5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it begins at " << start.x << "," << start.y;
  }

  /// Fights the floor of the open detail, and comes back out of the won battle.
  void fightAndWin() {
    tap("btn_fight");
    ASSERT_TRUE(waitUntil(
        [this] { return inBattle() && BattleMgr::getInstance() && BattleMgr::getInstance()->isRunning(); }, 30))
        << describe();
    BattleMgr::getInstance()->setAutoFight(true);
    BattleMgr::getInstance()->setBattleSpeed(BattleMgr::kMaxBattleSpeed, false);
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ResultWinPanel*>(views().getTopPanel()) != nullptr; }, 400))
        << describe();
    ASSERT_TRUE(waitFor("btnQuit", 5));
    wait(2);
    tap("btnQuit");
    ASSERT_TRUE(waitUntil([this] { return !inBattle(); }, 10));
  }
};

TEST_F(TowerJourney, TheLeaderWalksToBattleWinsAndTheLiftRisesOneFloor) {
  climbed(3);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(panel());
  EXPECT_EQ(text("label_floor", panel()), "4");
  EXPECT_EQ(panel()->getShownFloor(), 4u);
  shot("tower/shaft");
  // The usual currency bar, strength and its add-button too, in its usual place; the title bar bears no title.
  const WealthLayer* shaftBar = barOf(panel());
  ASSERT_NE(shaftBar, nullptr);
  EXPECT_TRUE(barStartsAt(*shaftBar, windowPoint(0.2f, 1) - Vec2(0, 55)));
  EXPECT_TRUE(find("btn_add_strength", shaftBar));
  EXPECT_TRUE(find("btn_add_coin", shaftBar));
  EXPECT_TRUE(find("btn_add_cash", shaftBar));
  EXPECT_EQ(findText(Lang::get("view", "title", "label", "tower"), panel()), nullptr);
  EXPECT_TRUE(liftStandsOn(4));

  // The current floor's monster is tapped: the leader walks off the lift, and half a second later the story opens.
  TowerFloor* current = floorCell(4);
  ASSERT_TRUE(current);
  ASSERT_TRUE(current->getMonster());
  tap(current->getMonster());
  EXPECT_TRUE(panel()->isWalking());
  EXPECT_FALSE(isOpen(PanelType::TowerStory));
  tap("btn_rank");
  EXPECT_TRUE(showsText("on the way")) << "the buttons wait while the leader walks";
  EXPECT_FALSE(isOpen(PanelType::Rank));
  ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 1));
  settle();
  EXPECT_EQ(text("level_title"), "Beast Pens IV") << "each floor has a name of its own";
  const WealthLayer* storyBar = barOf(views().getPanel(PanelType::TowerStory));
  ASSERT_NE(storyBar, nullptr);
  EXPECT_TRUE(barStartsAt(*storyBar, {100, windowPoint(0, 1).y - 55}));
  EXPECT_TRUE(find("btn_add_strength", storyBar));
  EXPECT_TRUE(shows("text_no_player_tips") == tower().getTowerVO()->getRecentList().empty());
  shot("tower/story");
  // The shaft's bar, under the story's mask, draws nothing: no second bar shows beside the story's own.
  EXPECT_TRUE(shaftBar->isCovered());
  EXPECT_FALSE(storyBar->isCovered());
  const engine::Bitmap withShaftBar = capture();
  const_cast<WealthLayer*>(shaftBar)->setVisible(false);
  const engine::Bitmap withoutShaftBar = capture();
  const_cast<WealthLayer*>(shaftBar)->setVisible(true);
  ASSERT_FALSE(withShaftBar.empty());
  EXPECT_TRUE(std::equal(withShaftBar.begin(), withShaftBar.end(), withoutShaftBar.begin(), withoutShaftBar.end()));

  // The second of those who cleared the floor lately opens his summary.
  const auto heads = findEvery<AvatarIconRole>(find("player_list"));
  ASSERT_EQ(heads.size(), 3u) << "the townsfolk who have climbed past floor 4";
  tap(heads[1]);
  ASSERT_TRUE(waitFor("text_role_name"));
  waitForAnswers();
  EXPECT_EQ(text("text_role_name"), "Orrin");
  settle();
  tap("btn_close");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::RankFormation); }, 2));
  settle();

  ASSERT_NO_FATAL_FAILURE(fightAndWin());
  ASSERT_TRUE(waitForPanel(PanelType::Tower));
  waitForAnswers();
  // Back in the shaft, the floor just won is shown as current while its monster dies and the lift rises.
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->isChangingFloor());
  EXPECT_EQ(text("label_floor", panel()), "4");
  tap("btn_prize");
  EXPECT_TRUE(showsText("lift is moving"));
  wait(0.7f);
  shot("tower/lift_rising");
  wait(1.2f);
  EXPECT_FALSE(panel()->isChangingFloor());
  EXPECT_EQ(text("label_floor", panel()), "5");
  EXPECT_EQ(tower().getTowerVO()->getFloor(), 5u);
  EXPECT_FALSE(tower().getChangeFloor());
  TowerFloor* next = floorCell(5);
  ASSERT_TRUE(next);
  EXPECT_FALSE(find("img_mask", next)) << "the new current floor is no longer dimmed";
  EXPECT_TRUE(shows("btn_gogo"));
  settle();
  shot("tower/climbed");
  EXPECT_TRUE(liftStandsOn(5, false)) << "the shaft has moved down under the lift";
  // Scrolled far from the current floor, the lift goes with its cell, and comes back with it.
  swipe("gridview_floor", {0, -600});
  ASSERT_TRUE(waitUntil([this] { return !floorCell(5) && !shows("box_lift"); }, 5)) << "the shaft runs down";
  swipe("gridview_floor", {0, 600});
  EXPECT_TRUE(waitUntil([this] { return floorCell(5) && liftStandsOn(5); }, 5));
  settle();

  tap("btn_rule");
  ASSERT_TRUE(waitForPanel(PanelType::Rule));
  settle();
  EXPECT_TRUE(showsText("Clear a floor to reach the next."));
}

TEST_F(TowerJourney, BeforeAnyFloorIsWonTheDailyRewardSaysWhatItPaysForUntilItIsRead) {
  climbed(0);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_EQ(tower().getTowerVO()->getHisfloor(), 0u);
  tap("btn_prize");
  const std::string why = Lang::get("view", "tower_new", "tips", "history_prize");
  ASSERT_TRUE(waitForText(why, 1));
  wait(4);
  EXPECT_TRUE(showsText(why)) << "still there, however long the reading takes";
  answer(true);
  EXPECT_FALSE(showsText(why));
  EXPECT_TRUE(panel()) << "back on the shaft";
}

TEST_F(TowerJourney, TheShaftEndsAtTheHundredAndTwentiethFloor) {
  climbed(118);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(panel());
  auto* shaft = find<lumo::GridView>("gridview_floor");
  ASSERT_TRUE(shaft);
  EXPECT_EQ(shaft->getCellCount(), 120u) << "six floors above the current one, but never past the top";
  EXPECT_EQ(text("label_floor", panel()), "119");
  for (int swipes = 0; swipes < 4 && !floorCell(120); ++swipes) {
    swipe("gridview_floor", {0, -260.f});
    settle();
  }
  TowerFloor* top = floorCell(120);
  ASSERT_TRUE(top) << describe();
  EXPECT_TRUE(find("img_mask", top)) << "the top floor waits, dimmed, above the current one";
  EXPECT_EQ(text("label_floor", top), "120F");
  shot("tower/top");

  // The hundred and nineteenth is fought from its story, as any other floor.
  TowerFloor* current = floorCell(119);
  ASSERT_TRUE(current && current->getMonster());
  tap("btn_gogo");
  ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 1));
  settle();
  EXPECT_EQ(text("level_title"), "The Last Light IV");
  EXPECT_EQ(text("level_desc"), "The keepers of floor 119 bar the stair.");
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !isOpen(PanelType::TowerStory); }, 2));
}

TEST_F(TowerJourney, WithEveryFloorWonNothingIsLeftToFightAndTheTopIsTrainedOnLikeTheOthers) {
  climbed(120);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(panel());
  auto* shaft = find<lumo::GridView>("gridview_floor");
  ASSERT_TRUE(shaft);
  EXPECT_EQ(shaft->getCellCount(), 120u);
  EXPECT_FALSE(shows("btn_gogo")) << "no floor above the top to walk to";
  EXPECT_EQ(text("label_floor", panel()), "120") << "the top, not a floor past it";
  shot("tower/all_won");
  // The shaft opens at its top, where the last floor's button shows below the title bar.
  ASSERT_TRUE(floorCell(120));
  tap(find("btn_goto", floorCell(120)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  EXPECT_TRUE(slotCell(1) && find("box_empty", slotCell(1)));
}

TEST_F(TowerJourney, TrainRaidRecallAndTakeTheDailyReward) {
  climbed(5);
  test::Bot corvin(server()), dara(server());
  ASSERT_NO_FATAL_FAILURE(hostElsewhere(corvin, "corvin", "Corvin", 2, 1));
  ASSERT_NO_FATAL_FAILURE(hostElsewhere(dara, "dara", "Dara", 2, 2));
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());

  // Scrolling down the shaft asks for the masters of the floors that come into view.
  const int asked = server().countRequests(eMessageTower_FloorInfo_C);
  ASSERT_NO_FATAL_FAILURE(scrollTo(3));
  waitForAnswers();
  EXPECT_GT(server().countRequests(eMessageTower_FloorInfo_C), asked);
  shot("tower/cleared_floors");

  // Train on a free slot of floor 3.
  tap(find("btn_goto", floorCell(3)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  const WealthLayer* bar = barOf(views().getPanel(PanelType::TowerHost));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(barStartsAt(*bar, windowPoint(0.2f, 1) - Vec2(0, 55))) << "over the shaft's own";
  EXPECT_TRUE(find("btn_add_strength", bar));
  ASSERT_TRUE(slotCell(1));
  tap(find("btn_empty", slotCell(1)));
  answer(true);
  waitForAnswers();
  settle();
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 3u);
  EXPECT_TRUE(find("box_self", slotCell(1)));
  shot("tower/host_own");
  tap("btn_close");  // the window's own close, beside the screen's back arrow
  settle();
  EXPECT_FALSE(isOpen(PanelType::TowerHost));
  EXPECT_TRUE(shows("box_host")) << "the own training shows in the shaft";
  EXPECT_TRUE(findText("Training", find("box_host"))) << "it goes on";
  shot("tower/host_own_shaft");
  // The lift, carried down and up the shaft past every button.
  for (const float step : {-200.f, -200.f, -200.f, -200.f, 200.f, 200.f, 200.f, 200.f, 200.f, 200.f, 200.f, 200.f}) {
    swipe("gridview_floor", {0, step});
    settle();
    EXPECT_TRUE(liftClearOfTheButtons());
  }

  // Floor 2: Corvin and Dara train there, the stronger as master.
  ASSERT_NO_FATAL_FAILURE(scrollTo(2));
  tap(find("btn_goto", floorCell(2)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  ASSERT_TRUE(slotCell(1) && slotCell(2));
  EXPECT_TRUE(find("avatar_role", slotCell(1)));
  EXPECT_TRUE(find("box_empty", slotCell(4)));
  EXPECT_FALSE(find("box_empty", slotCell(5))) << "floors have four slots; the rest of the row stays blank";
  shot("tower/host_floor");

  // The slot and Corvin's detail tell one power, which falls while he trains.
  const int full = std::stoi(text("label_battle", slotCell(1)));
  passMinutes(10);
  EXPECT_LT(std::stoi(text("label_battle", slotCell(1))), full);
  tap(find("avatar_role", slotCell(1)));
  ASSERT_TRUE(waitFor("label_power"));
  waitForAnswers();
  settle();
  const int detailed = std::stoi(text("label_power"));
  tap("btn_close");
  wait(1);
  // A second later, in which the power falls by less than one.
  EXPECT_NEAR(std::stoi(text("label_battle", slotCell(1))), detailed, 1);
  tap(find("avatar_role", slotCell(1)));
  ASSERT_TRUE(waitFor("label_power"));
  waitForAnswers();
  settle();
  EXPECT_EQ(text("label_name"), "Corvin");

  // Corvin, half an hour on: his power falls and his gathering grows.
  const int before = std::stoi(text("label_power"));
  passMinutes(35);
  const int after = std::stoi(text("label_power"));
  EXPECT_LT(after, before);
  EXPECT_GT(after, before * 9 / 10);
  shot("tower/role_detail");

  // The raid first calls the own training back, as asked; then the battle starts by itself.
  tap("btn_rob");
  ASSERT_TRUE(waitForText("Call it back to raid?"));
  answer(true);
  ASSERT_NO_FATAL_FAILURE(fightOut());
  EXPECT_EQ(server().countRequests(eMessageBattle_StartTowerRob_C), 1);

  // Within the wait before the next raid, the raid on Dara asks to skip it; a refusal leaves everything as it was.
  ASSERT_NO_FATAL_FAILURE(scrollTo(2));
  tap(find("btn_goto", floorCell(2)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  EXPECT_TRUE(shows("hbox_cd"));
  EXPECT_TRUE(shows("btn_reset"));
  shot("tower/host_wait");
  tap(find("avatar_role", slotCell(2)));
  ASSERT_TRUE(waitFor("label_power"));
  waitForAnswers();
  settle();
  tap("btn_rob");
  ASSERT_TRUE(waitForText("Skip the wait"));
  answer(false);
  settle();
  EXPECT_EQ(server().countRequests(eMessageTower_ClearRobCD_C), 0);
  EXPECT_TRUE(shows("btn_rob")) << "refused, the raid can be asked for again";
  const uint32_t diamonds = player().getMoney();
  tap("btn_rob");
  ASSERT_TRUE(waitForText("Skip the wait"));
  answer(true);
  waitForAnswers();
  EXPECT_TRUE(waitUntil([&] { return player().getMoney() == diamonds - 20; }, 2)) << player().getMoney();
  if (tower().getTowerVO()->getHostFloor() != 0) {
    ASSERT_TRUE(waitForText("Call it back to raid?"));
    answer(true);
  }
  ASSERT_NO_FATAL_FAILURE(fightOut());
  EXPECT_EQ(server().countRequests(eMessageBattle_StartTowerRob_C), 2);

  // Train once more, then call the party back from the shaft.
  if (tower().getTowerVO()->getHostFloor() == 0) {
    ASSERT_NO_FATAL_FAILURE(scrollTo(3));
    tap(find("btn_goto", floorCell(3)));
    ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
    waitForAnswers();
    settle();
    tap(find("btn_empty", slotCell(2)));
    answer(true);
    waitForAnswers();
    tap("btn_back");
    settle();
  }
  ASSERT_TRUE(waitFor("box_host"));
  tap("box_host/avatar_role");
  ASSERT_TRUE(waitFor("btn_stop"));
  waitForAnswers();
  settle();
  EXPECT_FALSE(shows("btn_rob"));
  shot("tower/own_detail");

  // Another player's summary, asked for elsewhere, leaves the popup as it is; the own one fills it anew, not twice.
  const auto heroes = [this] { return findEvery<AvatarIcon>(find("formation_list")).size(); };
  const size_t shown = heroes();
  ASSERT_GT(shown, 0u);
  msg::role::MessageGetRoleInfoResponse other;
  other.mutable_role()->set_roleid(server().player("corvin").id());
  other.mutable_role()->set_rolename("Corvin");
  for (int i = 0; i < 5; ++i) other.mutable_role()->add_herogroup()->set_heroid(10001);
  server().push(other);
  settle();
  EXPECT_EQ(heroes(), shown);
  EXPECT_EQ(text("label_name"), player().getRoleName());
  msg::role::MessageGetRoleInfoResponse own;
  *own.mutable_role() = [&] {
    msg::RoleBaseInfo role;
    role.set_roleid(player().getRoleID());
    role.set_rolename(player().getRoleName());
    for (size_t i = 0; i < shown; ++i) role.add_herogroup()->set_heroid(10001);
    return role;
  }();
  server().push(own);
  settle();
  EXPECT_EQ(heroes(), shown);
  tap("btn_stop");
  ASSERT_TRUE(waitForText("Call your party back?"));
  answer(true);
  waitForAnswers();
  settle();
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 0u);
  EXPECT_FALSE(shows("box_host"));

  // The daily reward of the floor reached before the day began.
  tap("btn_prize");
  ASSERT_TRUE(waitFor("btn_get"));
  settle();
  EXPECT_EQ(text("prize_desc"), "Your daily reward for floor 5");
  shot("tower/daily");
  const uint32_t coins = player().getGameCoin();
  tap("btn_get");
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok", 5));
  settle();
  shot("tower/daily_taken");
  EXPECT_EQ(player().getGameCoin(), coins + 5 * 800);
  tap("btn_ok");
  settle();
  EXPECT_FALSE(shows("arm_prize"));
  tap("btn_prize");
  ASSERT_TRUE(waitFor("img_received"));
  EXPECT_FALSE(find<lumo::Widget>("btn_get")->isEnabled());
}

TEST_F(TowerJourney, ACutWhileAPopupWaitsForItsFirstAnswerLeavesNoMaskBehind) {
  climbed(5);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_NO_FATAL_FAILURE(scrollTo(3));

  // The training slots are asked for, and the connection goes before they come.
  server().delayNext(eMessageTower_FloorHostInfo_C, 5);
  tap(find("btn_goto", floorCell(3)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  wait(0.5f);
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  wait(6);
  settle();
  // Back on line, the slots are asked for again and show.
  ASSERT_TRUE(isOpen(PanelType::TowerHost));
  EXPECT_TRUE(shows("btn_empty")) << describe();
  tap("btn_back");
  settle();
  EXPECT_FALSE(isOpen(PanelType::TowerHost));
  shot("tower/cut_waiting_slots");

  // The same for a climber's summary from the floor's story.
  tap("btn_gogo");
  ASSERT_TRUE(waitForPanel(PanelType::TowerStory, 1));
  settle();
  const auto heads = findEvery<AvatarIconRole>(find("player_list"));
  ASSERT_FALSE(heads.empty());
  server().delayNext(eMessageTower_GetRoleInfo_C, 5);
  tap(heads[0]);
  ASSERT_TRUE(waitForPanel(PanelType::RankFormation));
  wait(0.5f);
  const int again = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > again; }, 30));
  waitForAnswers();
  wait(6);
  settle();
  ASSERT_TRUE(isOpen(PanelType::RankFormation));
  EXPECT_TRUE(waitFor("text_role_name")) << describe();
  tap("btn_close");
  settle();
  EXPECT_FALSE(isOpen(PanelType::RankFormation));

  // And for the floor's battle: once back on line, the fight button fights.
  server().delayNext(eMessageBattle_EnterTowerLevel_C, 5);
  tap("btn_fight");
  wait(0.5f);
  const int third = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > third; }, 30));
  waitForAnswers();
  wait(6);
  settle();
  if (!inBattle()) {
    ASSERT_TRUE(isOpen(PanelType::TowerStory)) << describe();
    tap("btn_fight");
  }
  ASSERT_NO_FATAL_FAILURE(fightOut());
  EXPECT_TRUE(isOpen(PanelType::Tower));
}

TEST_F(TowerJourney, EachRefusalLeavesTheButtonsUsableAndACutConnectionComesBackToAWorkingShaft) {
  using namespace msg::tower;
  climbed(5);
  test::Bot corvin(server());
  ASSERT_NO_FATAL_FAILURE(hostElsewhere(corvin, "corvin", "Corvin", 2, 1));
  enterAs();

  // Without the tower's state the shaft stays empty, and the way back stays open.
  refuse(eMessageTower_TowerInfo_C, eErrorcodeTower_SystemNotOpened);
  ASSERT_NO_FATAL_FAILURE(openTower());
  expectRefusal(eErrorcodeTower_SystemNotOpened);
  EXPECT_FALSE(shows("btn_gogo"));
  tap("btn_back");
  ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
  settle();
  tap("btn_back");
  settle();
  ASSERT_NO_FATAL_FAILURE(openTower());
  ASSERT_TRUE(shows("btn_gogo"));

  // A refused floor asks again as it comes back into view.
  refuse(eMessageTower_FloorInfo_C, eErrorcodeTower_AreaConfigError);
  ASSERT_NO_FATAL_FAILURE(scrollTo(3));
  waitForAnswers();

  // The training slots: a refused list closes the panel, which opens again.
  refuse(eMessageTower_FloorHostInfo_C, eErrorcodeTower_CantGetHostInfo);
  tap(find("btn_goto", floorCell(3)));
  expectRefusal(eErrorcodeTower_CantGetHostInfo);
  EXPECT_FALSE(isOpen(PanelType::TowerHost));
  tap(find("btn_goto", floorCell(3)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  refuse(eMessageTower_StartHost_C, eErrorcodeTower_HostSlotFull);
  tap(find("btn_empty", slotCell(1)));
  answer(true);
  expectRefusal(eErrorcodeTower_HostSlotFull);
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 0u);
  tap(find("btn_empty", slotCell(1)));
  answer(true);
  waitForAnswers();
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 3u);
  tap("btn_back");
  settle();

  // The own training's detail: a refused summary leaves a popup that closes; a refused recall keeps the training.
  refuse(eMessageRole_GetRoleInfo_C, uint32_t{eMessageRole_GetRoleInfo_C} << 8 | 1);
  tap("box_host/avatar_role");
  expectRefusal(uint32_t{eMessageRole_GetRoleInfo_C} << 8 | 1);
  EXPECT_FALSE(shows("btn_stop"));
  tap("btn_close");
  settle();
  tap("box_host/avatar_role");
  ASSERT_TRUE(waitFor("btn_stop"));
  waitForAnswers();
  settle();
  refuse(eMessageTower_CancelHost_C, eErrorcodeTower_NotHosting);
  tap("btn_stop");
  ASSERT_TRUE(waitForText("Call your party back?"));
  answer(true);
  expectRefusal(eErrorcodeTower_NotHosting);
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 3u);
  EXPECT_TRUE(shows("box_host"));

  // A refused raid leaves the raid button as it was, and a refused skip of the wait starts no battle.
  ASSERT_NO_FATAL_FAILURE(scrollTo(2));
  tap(find("btn_goto", floorCell(2)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  tap(find("avatar_role", slotCell(1)));
  ASSERT_TRUE(waitFor("btn_rob"));
  waitForAnswers();
  settle();
  refuse(eMessageTower_CancelHost_C, eErrorcodeTower_NotHosting);
  tap("btn_rob");
  ASSERT_TRUE(waitForText("Call it back to raid?"));
  answer(true);
  expectRefusal(eErrorcodeTower_NotHosting);
  EXPECT_EQ(server().countRequests(eMessageBattle_StartTowerRob_C), 0) << "no raid after a refused recall";
  ASSERT_TRUE(shows("btn_rob"));
  refuse(eMessageBattle_StartTowerRob_C, msg::battle::eErrorcodeBattle_TowerRobNoTimes);
  tap("btn_rob");
  ASSERT_TRUE(waitForText("Call it back to raid?"));
  answer(true);
  expectRefusal(msg::battle::eErrorcodeBattle_TowerRobNoTimes);
  EXPECT_FALSE(inBattle());
  ASSERT_TRUE(isOpen(PanelType::TowerHost));
  tap("btn_back");
  settle();

  // The daily reward: refused, it can be asked for again.
  refuse(eMessageTower_DrawRewards_C, eErrorcodeTower_BagIsFull);
  tap("btn_prize");
  ASSERT_TRUE(waitFor("btn_get"));
  settle();
  tap("btn_get");
  expectRefusal(eErrorcodeTower_BagIsFull);
  EXPECT_TRUE(shows("arm_prize"));
  tap("btn_prize");
  ASSERT_TRUE(waitFor("btn_get"));
  settle();
  EXPECT_TRUE(find<lumo::Widget>("btn_get")->isEnabled());
  tap("btn_close");
  settle();

  // A refused fight keeps the floor's story open.
  refuse(eMessageBattle_EnterTowerLevel_C, msg::battle::eErrorcodeBattle_CannotFightThisFloor);
  tap("btn_gogo");
  ASSERT_TRUE(waitForPanel(PanelType::TowerStory));
  settle();
  tap("btn_fight");
  expectRefusal(msg::battle::eErrorcodeBattle_CannotFightThisFloor);
  EXPECT_FALSE(inBattle());
  tap("btn_back");
  settle();

  // The connection is cut; the game logs in again, and the shaft goes on working.
  const int entered = server().countRequests(eMessageRole_EnterGame_C);
  server().drop();
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRole_EnterGame_C) > entered; }, 30));
  waitForAnswers();
  settle();
  ASSERT_TRUE(isOpen(PanelType::Tower));
  ASSERT_NO_FATAL_FAILURE(scrollTo(3));
  tap(find("btn_goto", floorCell(3)));
  ASSERT_TRUE(waitForPanel(PanelType::TowerHost));
  waitForAnswers();
  settle();
  EXPECT_EQ(tower().getTowerVO()->getHostFloor(), 0u) << "the raid's recall went through";
  tap(find("btn_empty", slotCell(1)));
  answer(true);
  settle();
  EXPECT_TRUE(find("box_self", slotCell(1)));
  shot("tower/after_cut");
}

}  // namespace
}  // namespace velmora
