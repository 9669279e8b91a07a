// The dice board's rules as the server keeps them: the walk and the order of its messages, the throws that are free,
// paid and controlled, the events that wait for a second request, the floors and the chest.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/RoleRecords.h"
#include "Classes/model/rules/Options.h"
#include "devkit/server/core/Numbering.h"
#include "rich.pb.h"
#include "role.pb.h"
#include "tests/support/Bot.h"
#include "tests/support/Stage.h"

namespace {

using namespace velmora;
namespace rich = msg::rich;
using Property = PropertyTypeEnum;
using testing::ElementsAre;

// Each test enters as this one account, and the edits and balance checks use the same key. It has
// to own enough gold and diamonds for the paid throws and the jump, or those requests would not
// return 0.
constexpr const char* kTrailer = "veteran";

/// The first cell of the floor whose event is of that kind, and the cell `before` cells ahead of it.
struct Spot {
  // Counted from 1 in the order of the floor's rows, so 0 is not a cell.
  uint32_t cell = 0;
  // The id of the cell's row in FindEventCfg, from which the tests read the expected prizes.
  uint32_t event = 0;
};

// Walks the whole table in its own order and counts only the rows of that floor, so a cell's
// number is its place among them. The default `from` passes over cell 1, because throwOnto needs
// at least one cell before its target. Empty when the floor has no such event, which callers
// assert before they use the cell.
std::optional<Spot> firstOfKind(uint32_t floor, int kind, uint32_t from = 2) {
  uint32_t slot = 0;
  for (const FindCfg* row : cfgRows<FindCfg>()) {
    if (row->getSceneid() != static_cast<int>(floor)) continue;
    // Counted before the event is looked at, so that cells of other kinds, or without a known
    // event, still take up a number. If the third row of the floor is the first match, the result
    // is cell 3.
    ++slot;
    const FindEventCfg* event = cfgRow<FindEventCfg>(row->getEventid());
    if (slot >= from && event && event->getEventtype() == kind)
      return Spot{slot, static_cast<uint32_t>(row->getEventid())};
  }
  return std::nullopt;
}

class DiceBoardTest : public testing::Test {
 protected:
  // The expected prizes and prices come from the same tables, so they are parsed here before a
  // test looks up a cell. The board is then asked for once, and a refusal ends the test before its
  // body runs.
  void SetUp() override {
    CfgMgr::getInstance()->parse(test::assetFolder() / "zh-cn/config/cfg.zip");
    bot.enterAs(kTrailer);
    ASSERT_EQ(bot.send(eMessageRich_RichInfo_C), 0u);
  }

  /// Puts the piece on that floor and cell, waiting for a throw.
  void standOn(uint32_t floor, uint32_t slot) {
    // Writes the position straight into the saved role. The waiting event and the lists of cleared
    // and rolled cells go too, so nothing from an earlier throw in the same test affects the next
    // one.
    server.edit(kTrailer, [=](test::SavedPlayer& saved) {
      auto& board = *saved.mutable_dice_board();
      board.set_floor(floor);
      board.set_slot(slot);
      board.set_state(rich::eRichState_Throw);
      board.set_waiting(0);
      board.clear_cleared();
      board.clear_rolled();
    });
  }

  /// A controlled throw onto `target` from `steps` cells before it.
  uint32_t throwOnto(uint32_t floor, uint32_t target, uint32_t steps = 3) {
    // From a cell of the floor: one before the first stands nowhere, and the board would start again.
    steps = std::min(steps, target - 1);
    // For target 10 and 3 steps the piece starts on cell 7. For target 2 the steps shrink to 1 and
    // it starts on cell 1. A target of 1 would leave 0 steps, and 0 would wrap round, so targets
    // start at 2.
    standOn(floor, target - steps);
    rich::MessageRichDiceRequest request;
    request.set_dicevalue(steps);
    return bot.send(request);
  }

  // Asks the server afresh each time, so it shows the state the server keeps and not what an
  // earlier reply said.
  rich::MessageRichInfoResponse board() {
    EXPECT_EQ(bot.send(eMessageRich_RichInfo_C), 0u);
    return bot.got<rich::MessageRichInfoResponse>();
  }

  // Declared before the bot, which is built on it and so has to be destroyed first.
  test::TestServer server;
  test::Bot bot{server};
};

TEST_F(DiceBoardTest, AThrowSendsEveryLegThenTheDiceAndLastTheReply) {
  const auto path = firstOfKind(1, 7);
  ASSERT_TRUE(path);
  ASSERT_EQ(throwOnto(1, path->cell), 0u);
  std::vector<uint16_t> ids;
  std::vector<uint32_t> legs;
  for (const auto& frame : bot.inbox) {
    // Property changes can fall among the messages of the walk and are no part of the order
    // checked here.
    if (frame.id == eMessageRole_PropChange_S) continue;
    ids.push_back(frame.id);
    rich::MessageRichGotoSlot leg;
    if (frame.id == eMessageRich_GotoSlot_S && leg.ParseFromString(frame.body)) legs.push_back(leg.slot());
  }
  // A path carries the piece one cell on; there the walk ends unless that cell carries it further.
  ASSERT_GE(legs.size(), 2u);
  EXPECT_EQ(legs[0], path->cell);
  EXPECT_EQ(legs[1], path->cell + 1);
  EXPECT_EQ(ids.back(), eMessageRich_Dice_S);
  EXPECT_EQ(ids[ids.size() - 2], eMessageRich_DiceChange_S);
  // Holds only if the path lies on cell 4 or later; nearer the start, throwOnto would have
  // shortened the throw.
  EXPECT_EQ(bot.got<rich::MessageRichDiceResponse>().step(), 3u);
  EXPECT_EQ(board().richinfo().slot(), legs.back());
}

TEST_F(DiceBoardTest, FreeThrowsComeFirstThenGoldAndControlledDiceThenDiamondsUpToTheLimit) {
  const std::vector<int> terms = rules::optionList("freetouzi");
  const auto freeControlled = static_cast<uint32_t>(terms.at(0));
  const auto mostBought = static_cast<uint32_t>(terms.at(2));
  // The day's count of throws is set far past the free ones, so the next plain throw has to be
  // paid in gold.
  server.edit(kTrailer, [](test::SavedPlayer& saved) {
    (*saved.mutable_daily())[server::dailyKey(server::kDiceThrows)] = 1000;  // none free left
  });
  const uint32_t gold = server.balance(kTrailer, Property::GameCoin);
  standOn(1, 1);
  ASSERT_EQ(bot.send(eMessageRich_Dice_C), 0u);
  EXPECT_EQ(server.balance(kTrailer, Property::GameCoin), gold - rules::optionList("richGameCoin").at(0));
  EXPECT_EQ(bot.got<rich::MessageRichDiceChange>().dicecount(), 0u);

  const uint32_t diamonds = server.balance(kTrailer, Property::Money);
  rich::MessageRichDiceRequest controlled;
  controlled.set_dicevalue(1);
  for (uint32_t n = 0; n < freeControlled; ++n) {
    // Each throw moves the piece and may leave an event waiting, so it is put back on cell 1
    // before the next.
    standOn(1, 1);
    ASSERT_EQ(bot.send(controlled), 0u);
  }
  EXPECT_EQ(server.balance(kTrailer, Property::Money), diamonds);
  standOn(1, 1);
  ASSERT_EQ(bot.send(controlled), 0u);
  EXPECT_EQ(server.balance(kTrailer, Property::Money), diamonds - rules::optionList("richControlDicePrice").at(0));
  // Free and paid controlled throws share one count: after the free ones, the first paid one makes
  // it one more.
  EXPECT_EQ(bot.got<rich::MessageRichDiceChange>().ctrlcount(), freeControlled + 1);

  // Puts the count exactly at the limit. With 2 free and 5 for sale it would be 7, and the next
  // controlled throw is refused.
  server.edit(kTrailer, [&](test::SavedPlayer& saved) {
    (*saved.mutable_daily())[server::dailyKey(server::kDiceControlled)] = freeControlled + mostBought;
  });
  standOn(1, 1);
  EXPECT_EQ(bot.send(controlled), static_cast<uint32_t>(rich::eErrorcodeRich_UseControllDiceLimit));
  // The limit is still reached here, so this answer also shows that the value is checked before
  // the limit.
  controlled.set_dicevalue(7);
  EXPECT_EQ(bot.send(controlled), static_cast<uint32_t>(rich::eErrorcodeRich_DiceValueError));
  // The free controlled throws, the one paid in diamonds and the one paid in gold. Raising the
  // daily counts by hand adds nothing to this one.
  EXPECT_EQ(server.deedsCounted(kTrailer, server::QuestGoal::DiceThrows), freeControlled + 2)
      << "each throw made, paid or not; none refused";
}

TEST_F(DiceBoardTest, TheCoinDieWaitsForItsThrowAndPaysPointsTimesTheValueBeforeItsReply) {
  const auto coins = firstOfKind(1, 3);
  ASSERT_TRUE(coins);
  ASSERT_EQ(throwOnto(1, coins->cell), 0u);
  EXPECT_EQ(board().state(), rich::eRichState_Execute);
  // The wrong request for this event is refused and leaves it waiting, since the right one
  // succeeds below.
  EXPECT_EQ(bot.send(eMessageRich_OpenBox_C), static_cast<uint32_t>(rich::eErrorcodeRich_EventInvalid2));

  // Read after the piece has landed, so that only the die's payment lies between the two balances.
  const uint32_t gold = server.balance(kTrailer, Property::GameCoin);
  ASSERT_EQ(bot.send(eMessageRich_ThrowDice_C), 0u);
  const uint32_t points = bot.got<rich::MessageRichThrowDiceResponse>().step();
  EXPECT_GE(points, 1u);
  EXPECT_LE(points, 6u);
  const int value = CfgUtil::readInt(cfgRow<FindEventCfg>(static_cast<int>(coins->event))->getValue());
  // With a value of 100, a roll of 4 pays 400.
  EXPECT_EQ(server.balance(kTrailer, Property::GameCoin), gold + points * static_cast<uint32_t>(value));
  // An exact list: the payment, then the reply, and nothing left over from earlier requests.
  EXPECT_THAT(bot.inboxIds(), ElementsAre(eMessageRole_PropChange_S, eMessageRich_ThrowDice_S));
  const auto after = board();
  EXPECT_EQ(after.state(), rich::eRichState_Throw);
  EXPECT_THAT(after.richinfo().execslots(), testing::Contains(coins->cell));
  EXPECT_EQ(bot.send(eMessageRich_ThrowDice_C), static_cast<uint32_t>(rich::eErrorcodeRich_NotInExecuteState));
}

TEST_F(DiceBoardTest, ABoxGivesTheOnePrizeOfTheChosenBoxAndAThrowInsteadGivesTheBoxesUp) {
  const auto boxes = firstOfKind(1, 5);
  ASSERT_TRUE(boxes);
  const auto prizes = CfgUtil::readIntList2(cfgRow<FindEventCfg>(static_cast<int>(boxes->event))->getValue());
  ASSERT_EQ(throwOnto(1, boxes->cell), 0u);
  rich::MessageOpenBoxRequest open;
  // Boxes are numbered from 0, so the number of prizes is the first index out of range: with 4
  // boxes, 3 is the last. The refusal does not use up the event.
  open.set_index(static_cast<uint32_t>(prizes.size()));
  EXPECT_EQ(bot.send(open), static_cast<uint32_t>(rich::eErrorcodeRich_IndexInvalid));
  open.set_index(1);
  ASSERT_EQ(bot.send(open), 0u);
  const auto opened = bot.got<rich::MessageOpenBoxResponse>();
  ASSERT_EQ(opened.box_size(), static_cast<int>(prizes.size())) << "one prize a box";
  EXPECT_EQ(opened.index(), 1u);
  EXPECT_EQ(bot.send(open), static_cast<uint32_t>(rich::eErrorcodeRich_NotInExecuteState2)) << "once";

  // Left unopened, the boxes are given up by the next throw, which the board takes as usual.
  ASSERT_EQ(throwOnto(1, boxes->cell), 0u);
  rich::MessageRichDiceRequest onwards;
  onwards.set_dicevalue(1);
  // Sent without standOn, which would itself clear the waiting event and prove nothing about the
  // throw.
  ASSERT_EQ(bot.send(onwards), 0u);
  // Only a refusal is asked for, as its code may depend on the cell the piece has moved to.
  EXPECT_NE(bot.send(open), 0u);
}

TEST_F(DiceBoardTest, TheGatewayAndTheJumpLeadUpAndTheTopFloorsChestEndsTheBoard) {
  const auto gateway = firstOfKind(1, 14);
  ASSERT_TRUE(gateway);
  ASSERT_EQ(throwOnto(1, gateway->cell), 0u);
  const auto upstairs = board();
  EXPECT_EQ(upstairs.richinfo().mapid(), 2u);
  EXPECT_EQ(upstairs.richinfo().slot(), 1u);
  EXPECT_EQ(upstairs.richinfo().execslots_size(), 0);

  const uint32_t diamonds = server.balance(kTrailer, Property::Money);
  ASSERT_EQ(bot.send(eMessageRich_JumpFloor_C), 0u);
  EXPECT_EQ(bot.got<rich::MessageJumpFloorResponse>().mapid(), 3u);
  EXPECT_EQ(server.balance(kTrailer, Property::Money), diamonds - rules::optionInt("richJumpFloorMoney"));
  // The piece is now on the third floor, and there is none above to jump to.
  EXPECT_EQ(bot.send(eMessageRich_JumpFloor_C), static_cast<uint32_t>(rich::eErrorcodeRich_JumpCanNot));

  const auto chest = firstOfKind(3, 99);
  ASSERT_TRUE(chest);
  // The jump has not put the piece on the chest's cell, so being on the top floor is not enough to
  // draw.
  EXPECT_EQ(bot.send(eMessageRich_DrawTerminalGift_C), static_cast<uint32_t>(rich::eErrorcodeRich_EventInvalid3));
  ASSERT_EQ(throwOnto(3, chest->cell), 0u);
  ASSERT_EQ(bot.send(eMessageRich_DrawTerminalGift_C), 0u);
  // The chest gives its whole list at once, unlike the boxes, which give one prize.
  EXPECT_EQ(
      bot.got<rich::MessageDrawTerminalGiftResponse>().rewards_size(),
      static_cast<int>(CfgUtil::readIntList2(cfgRow<FindEventCfg>(static_cast<int>(chest->event))->getValue()).size()));
  EXPECT_EQ(board().state(), rich::eRichState_End);
  EXPECT_NE(bot.send(eMessageRich_DrawTerminalGift_C), 0u) << "once";
  EXPECT_EQ(bot.send(eMessageRich_Dice_C), static_cast<uint32_t>(rich::eErrorcodeRich_NotInThrowState));
}

TEST_F(DiceBoardTest, AFinishedBoardStartsAgainFromTheFirstFloorAtTheNextDayChange) {
  constexpr int64_t kHour = 3'600;
  const auto chest = firstOfKind(3, 99);
  ASSERT_TRUE(chest);
  ASSERT_EQ(throwOnto(3, chest->cell), 0u);
  ASSERT_EQ(bot.send(eMessageRich_DrawTerminalGift_C), 0u);

  server.setClock(server.clock() + 6 * kHour);  // later on the same day
  EXPECT_EQ(board().state(), rich::eRichState_End);
  EXPECT_EQ(bot.send(eMessageRich_Dice_C), static_cast<uint32_t>(rich::eErrorcodeRich_NotInThrowState));

  // A full day crosses exactly one day change, whatever the hour it starts from.
  server.setClock(server.clock() + 24 * kHour);
  const auto fresh = board();
  EXPECT_EQ(fresh.state(), rich::eRichState_Throw);
  EXPECT_EQ(fresh.richinfo().mapid(), 1u);
  EXPECT_EQ(fresh.richinfo().slot(), 1u);
  EXPECT_EQ(fresh.richinfo().execslots_size(), 0);
  EXPECT_EQ(fresh.richinfo().randslots_size(), 0);
  EXPECT_EQ(bot.send(eMessageRich_Dice_C), 0u);

  // A board that is not finished keeps its place over a day change.
  standOn(2, 4);
  server.setClock(server.clock() + 24 * kHour);
  EXPECT_EQ(board().richinfo().mapid(), 2u);
  EXPECT_EQ(board().richinfo().slot(), 4u);
}

TEST_F(DiceBoardTest, AMysteryIsRolledOnceTellsItsCellAndStaysWithTheBoard) {
  const auto mystery = firstOfKind(1, 10);
  ASSERT_TRUE(mystery);
  ASSERT_EQ(throwOnto(1, mystery->cell), 0u);
  const auto solved = bot.got<rich::MessageRandEventIDNotify>();
  EXPECT_EQ(solved.slot(), mystery->cell);
  const FindEventCfg* became = cfgRow<FindEventCfg>(static_cast<int>(solved.eventid()));
  ASSERT_NE(became, nullptr);
  // A mystery may only turn into an event whose roll is above zero.
  EXPECT_GT(became->getRoll(), 0);
  const auto info = board().richinfo();
  // Asking for the board again must neither roll a second time nor lose the result: one entry,
  // with the event already told.
  ASSERT_EQ(info.randslots_size(), 1);
  EXPECT_EQ(info.randslots(0).event(), solved.eventid());
  EXPECT_EQ(info.eventid(), solved.eventid()) << "the piece stands on it";
}

}  // namespace
