// The veteran walks the treasure trail by touches: throws of every kind, each event of the floor, the gateway, the
// jump and the chest; then leaves in the middle of an event and comes back, and is refused at a box, a coin throw and
// the chest without being held; and quits the game with each of the board's popups open, leaving nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Classes/app/SceneType.h"
#include "Classes/app/guide/DialogueMgr.h"
#include "Classes/base/util/Format.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/minigame/RichInfo.h"
#include "Classes/model/dataInfo/shop/ShopInfo.h"
#include "Classes/view/common/Placement.h"
#include "Classes/view/minigame/rich/RichEvents.h"
#include "Classes/view/minigame/rich/RichMapLayer.h"
#include "Classes/view/minigame/rich/RichPanel.h"
#include "Classes/view/minigame/rich/RichPopups.h"
#include "Classes/view/shop/store/ShopPanel.h"
#include "Classes/view/story/activity/ActivityStoryCell.h"
#include "engine/base/Object.h"
#include "lumo/widget/Button.h"
#include "lumo/widget/GridView.h"
#include "rich.pb.h"
#include "tests/journeys/minigame/DiceTurn.h"
#include "tests/support/Journey.h"

namespace velmora {
namespace {

namespace rich = msg::rich;
using Property = PropertyTypeEnum;

class DiceBoardJourney : public testing::Test, protected test::Journey {
 protected:
  RichPanel* board() { return dynamic_cast<RichPanel*>(views().getPanel(PanelType::Rich)); }

  void openFromTheAdventures() {
    tap("btn_entrust");
    ASSERT_TRUE(waitForPanel(PanelType::ActivityStory));
    waitForAnswers();
    settle();
    openTheCard();
  }

  void openTheCard() {
    ActivityStoryCell* card = nullptr;
    for (ActivityStoryCell* cell : findEvery<ActivityStoryCell>()) {
      if (!card && text("text_can_get", cell) == "Gems and gold") card = cell;
    }
    ASSERT_TRUE(card) << describe();
    tap(card);
    ASSERT_TRUE(waitForPanel(PanelType::Rich)) << describe();
    waitForAnswers();
    settle();
  }

  /// Puts the piece on the server's board, waiting for a throw.
  void standOn(uint32_t floor, uint32_t slot) {
    server().edit(kVeteran, [=](test::SavedPlayer& saved) {
      auto& trail = *saved.mutable_dice_board();
      trail.set_floor(floor);
      trail.set_slot(slot);
      trail.set_state(rich::eRichState_Throw);
      trail.set_waiting(0);
      trail.clear_cleared();
      trail.clear_rolled();
    });
  }

  /// Leaves the board between turns and comes back to it with the piece elsewhere.
  void reopenOn(std::optional<uint32_t> floor = std::nullopt, uint32_t slot = 0) {
    ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
    settle();
    tap("btn_back");
    ASSERT_TRUE(waitUntil([this] { return !board(); })) << "back works between turns";
    if (floor) standOn(*floor, slot);
    openTheCard();
    ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
    if (floor) {
      EXPECT_EQ(diceBoard().getSlotPath(), slot);
    }
  }

  /// The first cell of that kind after `from` on the floor shown.
  uint32_t cellOfKind(int kind, uint32_t from = 2) {
    for (const RichInfo::Slot& slot : diceBoard().getSlotList()) {
      if (slot.slotId >= from && slot.eventCfg && slot.eventCfg->getEventtype() == kind) return slot.slotId;
    }
    ADD_FAILURE() << "no cell of kind " << kind;
    return from;
  }

  /// Waits, reading the dialogues that come first.
  bool reading(const std::function<bool()>& condition, float seconds = 15) {
    return waitUntil(
        [this, &condition] {
          if (condition()) return true;
          if (DialogueMgr::getInstance()->isDialogue()) tap(windowPoint(0.5f, 0.5f));
          return false;
        },
        seconds);
  }
  bool untilShown(std::string_view id, float seconds = 15) {
    return reading([this, id] { return shows(id); }, seconds);
  }

  /// Buys the dearest article of the stall that the points pay for.
  void buyAtTheStall(uint32_t points) {
    const ShopVO* stall = shops().getShopVO();
    ASSERT_TRUE(stall);
    int chosen = -1;
    int dearest = 0;
    for (size_t i = 0; i < stall->getGoodsList().size(); ++i) {
      const auto* article = cfgRow<StoreCfg>(static_cast<int>(stall->getGoodsList()[i]->getId()));
      if (article && article->getPrice() <= static_cast<int>(points) && article->getPrice() > dearest) {
        chosen = static_cast<int>(i);
        dearest = article->getPrice();
      }
    }
    ASSERT_GE(chosen, 0) << points << " points buy nothing";
    tap(find<lumo::GridView>("grid_view")->getCellByIndex(static_cast<unsigned>(chosen)));
    ASSERT_TRUE(waitFor("btn_buy"));
    settle();
    tap("btn_buy");
    waitForAnswers();
    ASSERT_TRUE(waitUntil([this] { return dynamic_cast<ShopPanel*>(views().getTopPanel()) != nullptr; }));
    settle();
  }

  bool controlledShown_ = false;

  static bool turnIsBack() { return diceTurnIsBack(); }

  /// Chooses the points of a controlled die, buying one when the free ones are gone.
  void throwControlled(uint32_t points) {
    ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
    tap("btn_cheat_dice");
    ASSERT_TRUE(waitFor("btn_dice_6"));
    settle();
    if (points != 1) tap(formatText("btn_dice_%u", points));
    if (!controlledShown_) {
      // The chosen face, which cannot be chosen again, stays bright.
      const auto* chosen = dynamic_cast<const lumo::Button*>(find(formatText("btn_dice_%u", points)));
      ASSERT_TRUE(chosen && chosen->getUpState());
      EXPECT_EQ(chosen->getUpState()->getColor(), engine::Color::kWhite);
      shot("rich/controlled_die");
    }
    controlledShown_ = true;
    tap("btn_ok");
    wait(0.5f);
    if (shows("btn_positive")) {
      settle();
      shot("rich/buy_die");
      tap("btn_positive");
    }
    waitForAnswers();
  }

  /// Plays the turn out as a player who takes whatever comes: dialogues are read, the coin die thrown, the first box
  /// opened, the shop and the chest's prizes closed.
  void playTurn() { playDiceTurn(*this); }
};

TEST_F(DiceBoardJourney, ThrowsMeetEveryEventOfTheFloorsAndTheChestAtTheTop) {
  server().createRole(kVeteran);
  standOn(1, 1);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
  EXPECT_EQ(text("floor_name"), "Meadow Trail");
  EXPECT_TRUE(shows("img_circle")) << "a throw may be made";
  wait(1.5f);  // the cells ahead of the walker drop in one by one
  shot("rich/board");

  // A throw at random: the die, its dialogue, the walk.
  const uint32_t free = diceBoard().getDiceCount();
  tap("btn_rand_dice");
  waitForAnswers();
  ASSERT_TRUE(waitFor("box_point", 5));
  shot("rich/points");
  EXPECT_FALSE(shows("img_circle")) << "the turn is under way";
  tap("btn_back");
  EXPECT_TRUE(board()) << "no leaving in mid-turn";
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_EQ(server().player(kVeteran).dice_board().slot(), board()->getWalker()->getCurrentSlot());
  EXPECT_LE(diceBoard().getDiceCount(), free);

  // The gold of a coin event, thrown for.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kCoinKind) - 2));
  uint32_t gold = server().balance(kVeteran, Property::GameCoin);
  throwControlled(2);
  ASSERT_TRUE(untilShown("btn_throw")) << describe();
  settle();
  shot("rich/coin");
  tap("btn_throw");
  waitForAnswers();
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_GT(server().balance(kVeteran, Property::GameCoin), gold);

  // Points for the stall, held back on the bar until the effect shows them.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kScoreKind) - 3));
  const uint32_t points = server().balance(kVeteran, Property::RichScore);
  throwControlled(3);
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_GT(server().balance(kVeteran, Property::RichScore), points);
  EXPECT_EQ(text("text_rich_score"), std::to_string(server().balance(kVeteran, Property::RichScore)));

  // Three boxes: one is chosen, the others show what was missed.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kDropKind) - 1));
  throwControlled(1);
  ASSERT_TRUE(untilShown("prize_box_2")) << describe();
  settle();
  shot("rich/boxes");
  tap("prize_box_1");
  waitForAnswers();
  wait(1.0f);
  tap(windowPoint(0.5f, 0.92f));
  EXPECT_TRUE(findEvery<RichEventDropPanel>().size() == 1) << "no closing for three seconds";
  wait(3.0f);
  EXPECT_EQ(text("label_notice"), Lang::get("view", "rich", "label", "exit_tips"));
  EXPECT_NE(text("label_notice"), Lang::get("view", "teamwar", "label", "exit_tips")) << "the team battle's line";
  shot("rich/boxes_open");
  tap(windowPoint(0.5f, 0.92f));
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_TRUE(diceBoard().getSlotData(diceBoard().getSlotPath())->executed);

  // The stall opens the shop and sells for the trail's points; the turn comes back when it closes, and the stall and
  // the board then count the same points.
  server().grant(kVeteran, {{CommonResourceType::Property, static_cast<uint32_t>(Property::RichScore), 100}});
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kShopKind) - 2));
  throwControlled(2);
  ASSERT_TRUE(reading([this] { return dynamic_cast<ShopPanel*>(views().getTopPanel()) != nullptr; })) << describe();
  waitForAnswers();
  settle();
  shot("rich/stall");
  const uint32_t held = server().balance(kVeteran, Property::RichScore);
  EXPECT_EQ(text("hbox_coin/text_coin"), std::to_string(held));
  ASSERT_NO_FATAL_FAILURE(buyAtTheStall(held));
  const uint32_t left = server().balance(kVeteran, Property::RichScore);
  EXPECT_LT(left, held);
  EXPECT_EQ(text("hbox_coin/text_coin"), std::to_string(left));
  shot("rich/stall_bought");
  tap(find("btn_back", views().getTopPanel()));
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_EQ(text("text_rich_score"), std::to_string(left)) << "the board's count, once the stall has closed";
  shot("rich/after_stall");

  // A bomb speaks first, then costs a throw.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kBombKind) - 2));
  throwControlled(2);
  ASSERT_TRUE(reading([this] { return showsText("ticking"); })) << describe();
  shot("rich/bomb_dialogue");
  ASSERT_NO_FATAL_FAILURE(playTurn());

  // A tailwind carries the walker one cell further.
  const uint32_t tailwind = cellOfKind(kPathKind);
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, tailwind - 3));
  throwControlled(3);
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_EQ(board()->getWalker()->getCurrentSlot(), server().player(kVeteran).dice_board().slot());
  EXPECT_NE(board()->getWalker()->getCurrentSlot(), tailwind);

  // A whirlwind puts the walker down where the server says.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kTeleportKind) - 1));
  throwControlled(1);
  ASSERT_TRUE(reading([this] { return !board()->getWalker()->isVisible(); })) << "gone into the whirlwind";
  ASSERT_NO_FATAL_FAILURE(playTurn());
  EXPECT_EQ(board()->getWalker()->getCurrentSlot(), server().player(kVeteran).dice_board().slot());
  EXPECT_TRUE(board()->getWalker()->isVisible());

  // The gateway leads to the second floor.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kGatewayKind) - 2));
  throwControlled(2);
  ASSERT_TRUE(reading([this] { return dynamic_cast<RichConveyPanel*>(views().getTopPanel()) != nullptr; }))
      << describe();
  wait(0.3f);
  shot("rich/convey");
  ASSERT_TRUE(reading([this] { return diceBoard().getMapID() == 2 && turnIsBack(); }, 20)) << describe();
  EXPECT_EQ(text("floor_name"), "Sunken Court");
  shot("rich/second_floor");

  // A jump, for diamonds, to the third.
  const uint32_t diamonds = server().balance(kVeteran, Property::Money);
  tap("btn_jump_dice");
  ASSERT_TRUE(waitFor("btn_positive"));
  settle();
  shot("rich/jump");
  tap("btn_positive");
  waitForAnswers();
  ASSERT_TRUE(waitUntil([this] { return diceBoard().getMapID() == 3 && turnIsBack(); }, 10)) << describe();
  EXPECT_EQ(text("floor_name"), "Star Spire");
  EXPECT_LT(server().balance(kVeteran, Property::Money), diamonds);

  // The chest at the top: its gift, and then the trail is finished.
  const auto chest = [this] { return cellOfKind(kTerminalKind); };
  ASSERT_NO_FATAL_FAILURE(reopenOn(3, chest() - 3));
  throwControlled(3);
  ASSERT_TRUE(untilShown("btn_box")) << describe();
  settle();
  shot("rich/chest");
  tap("btn_box");
  waitForAnswers();
  ASSERT_TRUE(waitFor("btn_ok", 10)) << describe();
  settle();
  shot("rich/chest_prizes");
  tap("btn_ok");
  ASSERT_NO_FATAL_FAILURE(playTurn());
  ASSERT_NO_FATAL_FAILURE(reopenOn());
  EXPECT_EQ(diceBoard().getRichState(), RichInfo::State::End);
  tap("btn_rand_dice");
  EXPECT_TRUE(waitForText("The trail is finished"));

  // The next day the trail starts again from the first cell of the first floor, on the board left open.
  const RichPanel* open = board();
  server().setClock(server().clock() + 24 * 60 * 60);
  ASSERT_TRUE(waitUntil([] { return diceBoard().getRichState() != RichInfo::State::End; }, 15)) << "still ended";
  ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
  EXPECT_EQ(board(), open);
  EXPECT_EQ(diceBoard().getRichState(), RichInfo::State::Throw);
  EXPECT_EQ(diceBoard().getMapID(), 1u);
  EXPECT_EQ(diceBoard().getSlotPath(), 1u);
  EXPECT_EQ(text("floor_name"), "Meadow Trail");
  wait(3);  // the cells drop in again, and the last toast has gone
  shot("rich/board_again");
  tap("btn_rand_dice");
  ASSERT_NO_FATAL_FAILURE(playTurn());
  const auto trail = server().player(kVeteran).dice_board();
  EXPECT_TRUE(trail.floor() != 1 || trail.slot() != 1) << "the throw was taken";
  EXPECT_EQ(diceBoard().getSlotPath(), trail.slot()) << "the piece has walked there";
}

TEST_F(DiceBoardJourney, AnEventLeftHalfWayPlaysAgainAndRefusalsLeaveAWayOn) {
  server().createRole(kVeteran);
  enterAs();
  server().refuseNext(eMessageRich_RichInfo_C, rich::eErrorcodeRich_RichSystemClosed);
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  tap("btn_back");
  ASSERT_TRUE(waitUntil([this] { return !board(); })) << "a board that never came does not hold the player";

  // Left while the coin die waits: the coin event plays again on coming back.
  standOn(1, 1);
  openTheCard();
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kCoinKind) - 2));
  throwControlled(2);
  ASSERT_TRUE(untilShown("btn_throw")) << describe();
  views().showScene(SceneType::Home);  // as a relaunch does: every panel goes, the coin popup after the board
  ASSERT_TRUE(waitForScene(SceneType::Home));
  settle();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  ASSERT_TRUE(untilShown("btn_throw")) << "the coin die still waits";

  // A refused coin throw: the popup can be left, without a prize, and the turn is the player's again.
  const uint32_t gold = server().balance(kVeteran, Property::GameCoin);
  server().refuseNext(eMessageRich_ThrowDice_C, rich::eErrorcodeRich_CantThrowDice);
  tap("btn_throw");
  waitForAnswers();
  tap(windowPoint(0.5f, 0.95f));
  ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
  EXPECT_EQ(server().balance(kVeteran, Property::GameCoin), gold);

  // A full bag at a box.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kDropKind) - 1));
  throwControlled(1);
  ASSERT_TRUE(untilShown("prize_box_2")) << describe();
  settle();
  server().refuseNext(eMessageRich_OpenBox_C, rich::eErrorcodeRich_BagSpaceFull);
  tap("prize_box_0");
  waitForAnswers();
  tap(windowPoint(0.5f, 0.92f));
  ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
  throwControlled(1);
  ASSERT_NO_FATAL_FAILURE(playTurn());

  // A refused chest: a touch outside closes it.
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kTerminalKind) - 1));
  throwControlled(1);
  ASSERT_TRUE(untilShown("btn_box")) << describe();
  server().refuseNext(eMessageRich_DrawTerminalGift_C, rich::eErrorcodeRich_BagSpaceFull2);
  tap("btn_box");
  waitForAnswers();
  tap(windowPoint(0.5f, 0.95f));
  ASSERT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
  tap("btn_back");
  EXPECT_TRUE(waitUntil([this] { return !board(); }));
}

TEST_F(DiceBoardJourney, ABoxWhoseAnswerTheConnectionTakesHoldsNobody) {
  server().createRole(kVeteran);
  standOn(1, 1);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kDropKind) - 1));
  throwControlled(1);
  ASSERT_TRUE(untilShown("prize_box_2")) << describe();
  settle();

  // The box's answer is on its way when the connection goes.
  server().delayNext(eMessageRich_OpenBox_C, 20);
  tap("prize_box_0");
  ASSERT_TRUE(dropAndReturn()) << describe();
  settle();

  // Back on line, a box may be opened again, and the popup lets the turn go on.
  ASSERT_EQ(findEvery<RichEventDropPanel>().size(), 1u) << describe();
  shot("rich/boxes_after_cut");
  const int opened = server().countRequests(eMessageRich_OpenBox_C);
  tap("prize_box_1");
  waitForAnswers();
  EXPECT_EQ(server().countRequests(eMessageRich_OpenBox_C), opened + 1) << "a box is asked for again";
  ASSERT_TRUE(waitUntil(
      [this] {
        if (!findEvery<RichEventDropPanel>().empty()) tap(windowPoint(0.5f, 0.92f));
        return findEvery<RichEventDropPanel>().empty();
      },
      10))
      << describe();
  EXPECT_TRUE(waitUntil([this] { return turnIsBack(); })) << describe();
}

TEST_F(DiceBoardJourney, AGatewayWhoseNewFloorIsLostToACutAsksForItAgain) {
  server().createRole(kVeteran);
  standOn(1, 1);
  enterAs();
  ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
  ASSERT_NO_FATAL_FAILURE(reopenOn(1, cellOfKind(kGatewayKind) - 2));

  // The board of the second floor is asked for after the gateway's notice, and its answer goes with the connection.
  server().delayNext(eMessageRich_RichInfo_C, 20);
  throwControlled(2);
  ASSERT_TRUE(reading([this] { return dynamic_cast<RichConveyPanel*>(views().getTopPanel()) != nullptr; }))
      << describe();
  const int asked = server().countRequests(eMessageRich_RichInfo_C);
  ASSERT_TRUE(waitUntil([&] { return server().countRequests(eMessageRich_RichInfo_C) > asked; }, 5)) << describe();
  ASSERT_TRUE(dropAndReturn()) << describe();

  // Back on line, the board is asked for again and the turn goes on: the buttons are locked until it comes.
  ASSERT_TRUE(reading([this] { return turnIsBack(); }, 10)) << describe();
  EXPECT_EQ(diceBoard().getMapID(), 2U);
  EXPECT_EQ(text("floor_name"), "Sunken Court");
}

TEST_F(DiceBoardJourney, AQuitWithAnyOfTheBoardsPopupsOpenLeavesNothingBehind) {
  server().createRole(kVeteran);
  struct Case {
    const char* popup;
    int kind;
    uint32_t points;
    std::function<bool()> open;
  };
  const std::vector<Case> cases = {
      {"the coin die", kCoinKind, 2, [this] { return dynamic_cast<RichEventCoinPanel*>(views().getTopPanel()); }},
      {"the three boxes", kDropKind, 1, [this] { return dynamic_cast<RichEventDropPanel*>(views().getTopPanel()); }},
      {"the chest", kTerminalKind, 3, [this] { return dynamic_cast<RichTerminalBoxPanel*>(views().getTopPanel()); }},
      {"the chest's prizes", kTerminalKind, 3,
       [this] {
         if (shows("btn_box") && !shows("btn_ok")) {
           tap("btn_box");
           waitForAnswers();
         }
         return !findEvery<RichTerminalBoxPrizePanel>().empty() && shows("btn_ok");
       }},
  };
  for (const Case& open : cases) {
    const size_t before = engine::Object::getLiveCount();
    standOn(open.kind == kTerminalKind ? 3 : 1, 1);
    enterAs();
    ASSERT_NO_FATAL_FAILURE(openFromTheAdventures());
    ASSERT_NO_FATAL_FAILURE(reopenOn(open.kind == kTerminalKind ? 3 : 1, cellOfKind(open.kind) - open.points));
    throwControlled(open.points);
    ASSERT_TRUE(reading(open.open)) << open.popup << ": " << describe();
    quit();
    EXPECT_LE(engine::Object::getLiveCount(), before) << "a quit with " << open.popup << " open left engine objects";
  }
}

}  // namespace
}  // namespace velmora
