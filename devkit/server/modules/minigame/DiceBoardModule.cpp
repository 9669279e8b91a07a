// The dice board. The tables give the floors (the Find rows of each floor, its cells counted from 1 in file order) and
// what each cell holds (FindEvent); the rules of the walk, the throws and the prizes are the server's own, and
// docs/server.md tells them.
#include <algorithm>
#include <numeric>
#include <vector>

#include "Classes/base/ViewFunc.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "devkit/server/core/Deal.h"
#include "devkit/server/core/ListRoom.h"
#include "devkit/server/core/Numbering.h"
#include "devkit/server/core/World.h"
#include "devkit/server/modules/Modules.h"
#include "devkit/server/modules/QuestGoals.h"
#include "rich.pb.h"

namespace server {
namespace {

using namespace velmora;
namespace rich = msg::rich;

/// The kinds of event (FindEvent's eventtype) that the server acts on.
enum Kind : int {
  kCoin = 3,
  kScore = 4,
  kBoxes = 5,
  kPath = 7,
  kBomb = 8,
  kMystery = 10,
  kTeleport = 12,
  kSpareDie = 13,
  kGateway = 14,
  kChest = 99,
};

constexpr int kDieFaces = 6;
/// A walk that goes on by paths and teleports stops after so many legs, whatever the floor holds.
constexpr int kMostLegs = 8;
/// Places in the option "freetouzi": controlled dice free each day, and the most that may be bought.
constexpr size_t kFreeControlled = 0;
constexpr size_t kMostBought = 2;

using Board = saved::DiceBoard;

std::vector<const FindCfg*> cellsOf(uint32_t floor) {
  return rules::rowsWhere(&FindCfg::getSceneid, static_cast<int>(floor), cfgRows<FindCfg>());
}

uint32_t topFloor() {
  int top = 1;
  for (const FindCfg* cell : cfgRows<FindCfg>()) top = std::max(top, cell->getSceneid());
  return static_cast<uint32_t>(top);
}

void enterFloor(Board& board, uint32_t floor) {
  board.set_floor(floor);
  board.set_slot(1);
  board.set_state(rich::eRichState_Throw);
  board.set_waiting(0);
  board.clear_cleared();
  board.clear_rolled();
  board.set_gift_waiting(false);
  board.clear_box_order();
}

uint32_t cellCount(const Board& board) { return static_cast<uint32_t>(cellsOf(board.floor()).size()); }

/// A board whose floor the tables do not hold, whose piece stands off the floor or whose state is none of the game's
/// is damaged, and starts again as a first visit does.
bool isSound(const Board& board) {
  const uint32_t cells = cellCount(board);
  return cells > 0 && board.slot() >= 1 && board.slot() <= cells &&
         rich::RichState_IsValid(static_cast<int>(board.state()));
}

/// The player's board; a first visit starts on the first cell of the first floor, and so does the first visit of a
/// day after the day on which the board was finished.
Board& boardOf(Player& player) {
  Board& board = *player.data.mutable_dice_board();
  if (!isSound(board) || (board.state() == rich::eRichState_End && player.today(kDiceFinished) == 0)) {
    enterFloor(board, 1);
  }
  return board;
}

/// The event that the cell holds now: its mystery's outcome, or the table's.
uint32_t eventOf(const Board& board, uint32_t slot) {
  if (const auto rolled = board.rolled().find(slot); rolled != board.rolled().end()) return rolled->second;
  const auto cells = cellsOf(board.floor());
  return slot >= 1 && slot <= cells.size() ? static_cast<uint32_t>(cells[slot - 1]->getEventid()) : 0;
}

const FindEventCfg* rowOf(uint32_t event) { return cfgRow<FindEventCfg>(static_cast<int>(event)); }

int kindOf(uint32_t event) {
  const FindEventCfg* row = rowOf(event);
  return row ? row->getEventtype() : 0;
}

bool isCleared(const Board& board, uint32_t slot) {
  return std::ranges::find(board.cleared(), slot) != board.cleared().end();
}

/// A cell whose event is used up once is marked so: by the table's event of the cell, which the client marks too.
void clean(Board& board, uint32_t slot) {
  const auto cells = cellsOf(board.floor());
  if (slot < 1 || slot > cells.size() || isCleared(board, slot)) return;
  const FindEventCfg* configured = rowOf(static_cast<uint32_t>(cells[slot - 1]->getEventid()));
  const FindEventCfg* now = rowOf(eventOf(board, slot));
  if ((configured && configured->getIsclean() != 0) || (now && now->getIsclean() != 0)) board.add_cleared(slot);
}

uint32_t freeThrowsLeft(const Player& player) {
  const int64_t given = int64_t{player.vip().getFreedice()} + player.today(kDiceRegained);
  return rules::clampTo<uint32_t>(rules::remaining(player.today(kDiceThrows), given));
}

void describe(const Player& player, const Board& board, rich::RichInfo& info) {
  info.set_mapid(board.floor());
  info.set_slot(board.slot());
  if (const auto rolled = board.rolled().find(board.slot()); rolled != board.rolled().end()) {
    info.set_eventid(rolled->second);
  }
  info.set_dicecount(freeThrowsLeft(player));
  // The cells of the floor, however many a damaged board saved.
  const uint32_t cells = cellCount(board);
  const auto onFloor = [cells](uint32_t slot) { return slot >= 1 && slot <= cells; };
  ListRoom room(info);
  for (const auto& [slot, event] : board.rolled()) {
    if (!onFloor(slot)) continue;
    rich::RichInfo::Slot cell;
    cell.set_slot(slot);
    cell.set_event(event);
    if (room.take(cell)) *info.add_randslots() = cell;
  }
  listKnown(room, board.cleared(), *info.mutable_execslots(), onFloor);
}

void requireOpen(const Player& player) {
  require(player.hasFeature(static_cast<uint32_t>(ViewFunc::Rich)), rich::eErrorcodeRich_RichSystemClosed);
}

/// What a mystery becomes: an event drawn by the weights of FindEvent's roll column.
uint32_t rollMystery(World& world) {
  std::vector<const FindEventCfg*> candidates;
  int total = 0;
  for (const FindEventCfg* row : cfgRows<FindEventCfg>()) {
    if (row->getRoll() <= 0 || row->getEventtype() == kMystery) continue;
    candidates.push_back(row);
    total += row->getRoll();
  }
  if (total == 0) return 0;
  int draw = world.random(1, total);
  for (const FindEventCfg* row : candidates) {
    draw -= row->getRoll();
    if (draw <= 0) return static_cast<uint32_t>(row->getEventid());
  }
  return 0;
}

/// Where a teleport lands: any other cell whose event does not carry the piece on again.
uint32_t teleportTarget(World& world, const Board& board) {
  std::vector<uint32_t> targets;
  for (uint32_t slot = 1; slot <= cellCount(board); ++slot) {
    const int kind = kindOf(eventOf(board, slot));
    if (slot != board.slot() && kind != kTeleport && kind != kPath) targets.push_back(slot);
  }
  return targets.empty() ? board.slot() : targets[static_cast<size_t>(world.random(0, int(targets.size()) - 1))];
}

/// The cell `step` cells on, round the floor.
uint32_t advance(uint32_t slot, int step, uint32_t cells) {
  const auto n = static_cast<int>(cells);
  return static_cast<uint32_t>(((static_cast<int>(slot) - 1 + step) % n + n) % n + 1);
}

void sendLeg(Call& call, Board& board, int step, uint32_t target) {
  rich::MessageRichGotoSlot leg;
  leg.set_step(step);
  leg.set_slot(target);
  call.send(leg);
  board.set_slot(target);
}

/// The event of the cell that the piece has come to. Gives the mysteries that were solved on the way.
void arrive(Call& call, Board& board, std::vector<rich::MessageRandEventIDNotify>& solved) {
  Player& player = call.player();
  board.set_state(rich::eRichState_Throw);
  for (int leg = 0; leg < kMostLegs; ++leg) {
    const uint32_t slot = board.slot();
    if (isCleared(board, slot)) return;
    uint32_t event = eventOf(board, slot);
    if (kindOf(event) == kMystery) {
      event = rollMystery(call.world);
      if (event == 0) return;
      (*board.mutable_rolled())[slot] = event;
      rich::MessageRandEventIDNotify& notice = solved.emplace_back();
      notice.set_slot(slot);
      notice.set_eventid(event);
    }
    const FindEventCfg* row = rowOf(event);
    if (!row) return;
    switch (row->getEventtype()) {
      case kPath: sendLeg(call, board, 1, advance(slot, 1, cellCount(board))); continue;
      case kTeleport: {
        clean(board, slot);
        const uint32_t target = teleportTarget(call.world, board);
        sendLeg(call, board, static_cast<int>(target) - static_cast<int>(slot), target);
        continue;
      }
      case kCoin:
        board.set_waiting(event);
        board.set_state(rich::eRichState_Execute);
        return;
      case kBoxes: {
        const size_t boxes = CfgUtil::readIntList2(row->getValue()).size();
        std::vector<uint32_t> order(boxes);
        std::iota(order.begin(), order.end(), 0U);
        for (size_t i = boxes; i > 1; --i) {
          std::swap(order[i - 1], order[static_cast<size_t>(call.world.random(0, static_cast<int>(i) - 1))]);
        }
        board.clear_box_order();
        for (const uint32_t place : order) board.add_box_order(place);
        board.set_waiting(event);
        board.set_state(rich::eRichState_Execute);
        return;
      }
      case kScore: {
        const int points = rules::elementOr(CfgUtil::readIntList(row->getValue()), 0);
        if (points > 0) spendAndGrant(call, {.grant = {amountOf(Property::RichScore, static_cast<uint32_t>(points))}});
        break;
      }
      case kBomb: {
        const auto lost = std::min<uint32_t>(static_cast<uint32_t>(std::max(CfgUtil::readInt(row->getValue()), 0)),
                                             freeThrowsLeft(player));
        if (lost > 0) player.countToday(kDiceThrows, 0, lost);
        break;
      }
      case kSpareDie: player.countToday(kDiceRegained); break;
      case kGateway:
        if (board.floor() < topFloor()) enterFloor(board, board.floor() + 1);
        return;
      case kChest: board.set_gift_waiting(true); return;
      default: break;  // the start, plain cells and the stall: nothing that the server keeps
    }
    clean(board, slot);
    return;
  }
}

void sendDiceChange(Call& call) {
  rich::MessageRichDiceChange change;
  change.set_dicecount(freeThrowsLeft(call.player()));
  change.set_ctrlcount(call.player().today(kDiceControlled));
  call.send(change);
}

void info(Call& call) {
  Player& player = call.player();
  requireOpen(player);
  Board& board = boardOf(player);
  rich::MessageRichInfoResponse reply;
  reply.set_state(static_cast<rich::RichState>(board.state()));
  reply.set_dicecount(player.today(kDiceControlled));
  describe(player, board, *reply.mutable_richinfo());
  call.send(reply);
}

/// A throw, at random (0) or of a controlled die (1 to 6). A throw while an event waits gives that event up.
void throwDie(Call& call, const rich::MessageRichDiceRequest& request) {
  Player& player = call.player();
  requireOpen(player);
  Board& board = boardOf(player);
  require(board.state() != rich::eRichState_End, rich::eErrorcodeRich_NotInThrowState);
  require(request.dicevalue() <= kDieFaces, rich::eErrorcodeRich_DiceValueError);

  uint32_t step = request.dicevalue();
  if (step == 0) {
    if (freeThrowsLeft(player) > 0) {
      player.countToday(kDiceThrows);
    } else {
      const int price = rules::diceThrowPrice(board.floor());
      require(price > 0, rich::eErrorcodeRich_PriceConfigError);
      spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, static_cast<uint32_t>(price))},
                           .shortage = rich::eErrorcodeRich_DiceCoinNotEnough});
    }
    step = static_cast<uint32_t>(call.world.random(1, kDieFaces));
  } else {
    const std::vector<int> terms = rules::optionList("freetouzi");
    const int64_t bought = int64_t{player.today(kDiceControlled)} - rules::elementOr(terms, kFreeControlled);
    if (bought >= 0) {
      require(bought < rules::elementOr(terms, kMostBought), rich::eErrorcodeRich_UseControllDiceLimit);
      const int price = rules::controlledDiePrice(static_cast<uint32_t>(bought));
      require(price > 0, rich::eErrorcodeRich_PriceConfigError);
      spendAndGrant(call, {.spend = {amountOf(Property::Money, static_cast<uint32_t>(price))},
                           .shortage = rich::eErrorcodeRich_MoneyNotEnough});
    }
    player.countToday(kDiceControlled);
  }
  countForQuests(player, QuestGoal::DiceThrows);

  if (board.state() == rich::eRichState_Execute) clean(board, board.slot());
  board.set_waiting(0);
  board.clear_box_order();
  board.set_gift_waiting(false);
  sendLeg(call, board, static_cast<int>(step), advance(board.slot(), static_cast<int>(step), cellCount(board)));
  std::vector<rich::MessageRandEventIDNotify> solved;
  arrive(call, board, solved);
  for (const auto& notice : solved) call.send(notice);
  sendDiceChange(call);

  rich::MessageRichDiceResponse reply;
  reply.set_step(step);
  call.send(reply);
}

/// The waiting event of the piece's cell, which must be of that kind.
const FindEventCfg& waitingEvent(const Board& board, int kind, uint32_t notWaiting, uint32_t otherEvent) {
  require(board.state() == rich::eRichState_Execute, notWaiting);
  const FindEventCfg* row = rowOf(board.waiting());
  require(row && row->getEventtype() == kind, otherEvent);
  return *row;
}

void finishEvent(Board& board) {
  clean(board, board.slot());
  board.set_waiting(0);
  board.clear_box_order();
  board.set_state(rich::eRichState_Throw);
}

/// The coin die: its points times the event's value in gold, won or lost; a loss takes no more than the player has.
void throwCoinDie(Call& call) {
  Player& player = call.player();
  Board& board = boardOf(player);
  const FindEventCfg& event =
      waitingEvent(board, kCoin, rich::eErrorcodeRich_NotInExecuteState, rich::eErrorcodeRich_EventInvalid);
  const int step = call.world.random(1, kDieFaces);
  const int change = step * CfgUtil::readInt(event.getValue());
  if (change > 0) {
    spendAndGrant(call, {.grant = {amountOf(Property::GameCoin, static_cast<uint32_t>(change))}});
  } else if (const uint32_t lost = std::min(static_cast<uint32_t>(-change), player.get(Property::GameCoin)); lost > 0) {
    spendAndGrant(call, {.spend = {amountOf(Property::GameCoin, lost)}});
  }
  finishEvent(board);
  rich::MessageRichThrowDiceResponse reply;
  reply.set_step(static_cast<uint32_t>(step));
  call.send(reply);
}

PrizeRes prizeOf(const std::vector<int>& triple) {
  return {static_cast<CommonResourceType>(rules::elementOr(triple, 0)),
          static_cast<uint32_t>(rules::elementOr(triple, 1)), static_cast<uint32_t>(rules::elementOr(triple, 2))};
}

/// One of the boxes: each holds one of the event's prizes, shuffled when the piece came, and the chosen one is won.
void openBox(Call& call, const rich::MessageOpenBoxRequest& request) {
  Board& board = boardOf(call.player());
  const FindEventCfg& event =
      waitingEvent(board, kBoxes, rich::eErrorcodeRich_NotInExecuteState2, rich::eErrorcodeRich_EventInvalid2);
  const auto prizes = CfgUtil::readIntList2(event.getValue());
  require(request.index() < prizes.size(), rich::eErrorcodeRich_IndexInvalid);
  // The boxes as they were shuffled when the piece came, unless the saved order is no shuffle of them.
  std::vector<uint32_t> unshuffled(prizes.size());
  std::iota(unshuffled.begin(), unshuffled.end(), 0U);
  std::vector<uint32_t> order(board.box_order().begin(), board.box_order().end());
  if (!std::ranges::is_permutation(order, unshuffled)) order = unshuffled;
  Goods boxes;
  for (const uint32_t place : order) boxes.push_back(prizeOf(prizes[place]));
  spendAndGrant(call, {.grant = {boxes[request.index()]}});
  finishEvent(board);

  rich::MessageOpenBoxResponse reply;
  reply.set_index(request.index());
  listGoods(boxes, *reply.mutable_box());
  call.send(reply);
}

/// The chest of the cell that the piece stands on, once a floor. The top floor's chest ends the board.
void drawChest(Call& call) {
  Board& board = boardOf(call.player());
  require(board.state() == rich::eRichState_Throw, rich::eErrorcodeRich_NotInExecuteState3);
  const FindEventCfg* row = rowOf(eventOf(board, board.slot()));
  require(row && row->getEventtype() == kChest, rich::eErrorcodeRich_EventInvalid3);
  require(board.gift_waiting(), rich::eErrorcodeRich_CantDrawRewards);
  Goods gift;
  for (const auto& triple : CfgUtil::readIntList2(row->getValue())) gift.push_back(prizeOf(triple));
  const Goods won = spendAndGrant(call, {.grant = gift});
  board.set_gift_waiting(false);
  if (!isCleared(board, board.slot())) board.add_cleared(board.slot());  // one chest a floor
  if (board.floor() >= topFloor()) {
    board.set_state(rich::eRichState_End);
    call.player().countToday(kDiceFinished);  // until the day changes
  }

  rich::MessageDrawTerminalGiftResponse reply;
  listGoods(won, *reply.mutable_rewards());
  call.send(reply);
}

/// Up one floor for diamonds, from the floors below the option "richJumpFloor".
void jumpFloor(Call& call) {
  Player& player = call.player();
  requireOpen(player);
  Board& board = boardOf(player);
  require(board.state() == rich::eRichState_Throw, rich::eErrorcodeRich_JumpStateInvalid);
  require(std::cmp_less(board.floor(), rules::optionInt("richJumpFloor")) && board.floor() < topFloor(),
          rich::eErrorcodeRich_JumpCanNot);
  const int price = rules::optionInt("richJumpFloorMoney");
  require(price > 0, rich::eErrorcodeRich_JumpInnerError);
  spendAndGrant(call, {.spend = {amountOf(Property::Money, static_cast<uint32_t>(price))},
                       .shortage = rich::eErrorcodeRich_JumpMoneyNot});
  enterFloor(board, board.floor() + 1);

  rich::MessageJumpFloorResponse reply;
  reply.set_mapid(board.floor());
  describe(player, board, *reply.mutable_richinfo());
  call.send(reply);
}

}  // namespace

void addDiceBoardRoutes(Routes& routes) {
  routes.add(eMessageRich_RichInfo_C, info);
  routes.add(eMessageRich_Dice_C, throwDie);
  routes.add(eMessageRich_ThrowDice_C, throwCoinDie);
  routes.add(eMessageRich_OpenBox_C, openBox);
  routes.add(eMessageRich_DrawTerminalGift_C, drawChest);
  routes.add(eMessageRich_JumpFloor_C, jumpFloor);
}

VELMORA_SERVER_ROUTES(addDiceBoardRoutes);

}  // namespace server
