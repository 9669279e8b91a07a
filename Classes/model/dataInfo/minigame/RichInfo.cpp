/*
 * Keeps the dice board in step with the server and answers the screens' questions on positions,
 * prices and dialogue. A full board resets the path to the piece's cell and rebuilds the floor
 * from the config tables, then lays the server's events and used cells over it. Later notices
 * append cells to the path, and popSlotPath takes them off the front as the piece walks. What
 * concerns the piece's cell reads that front entry, so it depends on how far the path has been
 * popped.
 */
#include "Classes/model/dataInfo/minigame/RichInfo.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Classes/base/Lang.h"
#include "Classes/base/util/Format.h"
#include "Classes/base/util/Numbers.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/records/ActivityRecords.h"
#include "Classes/config/records/ShopRecords.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "Classes/model/rules/Lists.h"
#include "Classes/model/rules/Options.h"
#include "Classes/model/rules/Prices.h"
#include "Classes/model/rules/VipRules.h"
#include "lumo/util/MathUtil.h"
#include "rich.pb.h"

namespace velmora {
namespace {

// The board is isometric.
constexpr int kTilesPerRow = 12;
constexpr int kTileStepX = 70;
constexpr int kTileStepY = 30;
constexpr int kSpan = 2 * (kTilesPerRow - 1);
constexpr int kDepthOffset = 10;

/// Places in the option "freetouzi".
constexpr size_t kFreeDice = 0;
constexpr size_t kMostDice = 2;

/// The kinds of dialogue that have a list of their own in the option "xunbaodialogue"; all others share the last.
constexpr std::array kDialogueKinds = {0, 10};

int freeControlledDice() { return rules::elementOr(rules::optionList("freetouzi"), kFreeDice); }

// The empty case must go first, since there is no index to draw from; callers get 0 for no
// dialogue.
int pickOne(const std::vector<int>& ids) {
  return ids.empty() ? 0 : ids[lumo::MathUtil::random(0, static_cast<int>(ids.size()) - 1)];
}

std::vector<const FindCfg*> cellsOf(uint32_t floor) {
  return rules::rowsWhere(&FindCfg::getSceneid, floor, cfgRows<FindCfg>());
}

}  // namespace

void RichInfo::sync(const msg::rich::MessageRichInfoResponse& reply) {
  richState_ = static_cast<State>(reply.state());
  // The two dice counts differ: the reply's own is controlled dice used, the one inside the board
  // is ordinary throws left.
  ctrlDiceCount_ = reply.dicecount();
  parse(reply.richinfo());
  init_ = true;
}

void RichInfo::parse(const msg::rich::RichInfo& board) {
  mapId_ = board.mapid();
  diceCount_ = board.dicecount();
  path_ = {{board.slot(), 1}};
  if (mapId_ == 0) return;

  // This has to precede the loops below, because it clears the list and refills it with the
  // configured events, which would wipe out the server's random events and used marks.
  buildFloor();
  for (const auto& random : board.randslots()) {
    if (Slot* slot = getSlotData(random.slot())) {
      slot->eventId = random.event();
      slot->eventCfg = cfgRow<FindEventCfg>(random.event());
    }
  }
  for (const uint32_t slotId : board.execslots()) {
    if (Slot* slot = getSlotData(slotId)) slot->executed = true;
  }
  if (Slot* slot = getSlotData(board.slot())) slot->pendingEventId = board.eventid();
}

void RichInfo::buildFloor() {
  slotList_.clear();
  for (const FindCfg* cell : cellsOf(mapId_)) {
    Slot& slot = slotList_.emplace_back();
    slot.slotId = cell->getCellid();
    slot.eventId = cell->getEventid();
    slot.tileIndex = cell->getXyid();
    slot.cellIcon = cell->getCellicon();
    slot.eventCfg = cfgRow<FindEventCfg>(cell->getEventid());
  }
}

void RichInfo::sync(const msg::rich::MessageRichGotoSlot& notice) { path_.push_back({notice.slot(), notice.step()}); }

void RichInfo::sync(const msg::rich::MessageRichDiceChange& notice) {
  diceCount_ = notice.dicecount();
  ctrlDiceCount_ = notice.ctrlcount();
}

void RichInfo::sync(const msg::rich::MessageRichDiceResponse& reply) { step_ = reply.step(); }

void RichInfo::sync(const msg::rich::MessageRichThrowDiceResponse& reply) { step_ = reply.step(); }

void RichInfo::sync(const msg::rich::MessageOpenBoxResponse& reply) {
  hitBoxIndex_ = reply.index();
  boxList_ = InfoUtil::proResources(reply.box());
}

void RichInfo::sync(const msg::rich::MessageRandEventIDNotify& notice) {
  if (Slot* slot = getSlotData(notice.slot())) slot->eventId = notice.eventid();
}

void RichInfo::sync(const msg::rich::MessageDrawTerminalGiftResponse& reply) {
  boxList_ = InfoUtil::proResources(reply.rewards());
}

// Replaces the board alone; the state and the count of controlled dice stay as they were.
void RichInfo::sync(const msg::rich::MessageJumpFloorResponse& reply) { parse(reply.richinfo()); }

void RichInfo::onCrossDay() {
  ctrlDiceCount_ = 0;
  diceCount_ = getFreeRandDice();
}

// The result points into slotList_, so do not keep it past the next buildFloor.
RichInfo::Slot* RichInfo::getSlotData(uint32_t slotId) { return rules::findBy(slotList_, slotId, &Slot::slotId); }

const RichInfo::Slot* RichInfo::getSlotData(uint32_t slotId) const {
  return rules::findBy(slotList_, slotId, &Slot::slotId);
}

void RichInfo::popSlotPath() {
  if (!path_.empty()) path_.pop_front();
}

// Call this before popSlotPath, which would move the front of the path to another cell.
bool RichInfo::doRecordCleanSlot() {
  Slot* slot = getSlotData(getSlotPath());
  if (!slot || !slot->eventCfg || slot->eventCfg->getIsclean() == 0) return false;
  slot->executed = true;
  return true;
}

engine::Size RichInfo::getMapMaxSize() { return {kSpan * kTileStepX, kSpan * kTileStepY}; }

// Tiles count from 1 along rows of 12. A column step goes right and up in y, a row step right and
// down: tile 1 lies at (0, 330), tile 12 at (770, 660) and tile 14 at (140, 330).
engine::Vec2 RichInfo::getPositionWithTileIdx(uint32_t tileIndex) {
  const auto [row, column] = std::div(static_cast<int>(tileIndex) - 1, kTilesPerRow);
  return {static_cast<float>((row + column) * kTileStepX),
          static_cast<float>((column - row + kTilesPerRow - 1) * kTileStepY)};
}

engine::Vec2 RichInfo::getPositionWithTileID(uint32_t slotId) const {
  const Slot* slot = getSlotData(slotId);
  return slot ? getPositionWithTileIdx(slot->tileIndex) : engine::Vec2();
}

// Depth falls by one per column and rises by 12 per row, so tiles with smaller y in a row or
// column get more. Tile 1 gives 11, tile 12 gives 12 - 22 + 10 = 0, and tile 13 gives 23.
int RichInfo::getDepthWithTileIdx(uint32_t tileIndex) {
  const auto index = static_cast<int>(tileIndex);
  return index - 2 * ((index - 1) % kTilesPerRow) + kDepthOffset;
}

int RichInfo::getFloorTileTotalNum() const { return static_cast<int>(cellsOf(mapId_).size()); }

int RichInfo::getDiceCost() const { return rules::diceThrowPrice(mapId_); }

bool RichInfo::isEnoughCoinForThrow() const { return std::cmp_greater_equal(player().getGameCoin(), getDiceCost()); }

int RichInfo::getFreeRandDice() const { return rules::vipValue(player().getVipLv(), &VipCfg::getFreedice); }

int RichInfo::getJumpCostCashNum() const { return rules::optionInt("richJumpFloorMoney"); }

int RichInfo::getJumpFloor() const { return rules::optionInt("richJumpFloor"); }

bool RichInfo::isCanJumpFloor() {
  const bool allowed = std::cmp_less(mapId_, getJumpFloor());
  // The tip is written on refusal only; after a yes, commonTips_ still holds older text.
  if (!allowed) commonTips_ = Lang::get("view", "rich", "tips", "no_jump");
  return allowed;
}

int RichInfo::getFreeCtrlDice() const {
  return static_cast<int>(rules::remaining(ctrlDiceCount_, freeControlledDice()));
}

// Returns a reference to commonTips_, which the other prompts also write, so copy the text if it
// must outlast the next call.
const std::string& RichInfo::getFmtStrFreeCtrlDiceCount() {
  return commonTips_ = formatText("%d/%d", getFreeCtrlDice(), freeControlledDice());
}

const std::string& RichInfo::getFmtStrBuyCtrlDice(int& price, int& bought, int& most) {
  // Subtracting in 64 bits lets the result go below zero instead of wrapping: 1 used of 3 free
  // gives -2, which is then priced as 0 bought.
  bought = rules::clampTo<int>(int64_t{ctrlDiceCount_} - freeControlledDice());
  most = rules::elementOr(rules::optionList("freetouzi"), kMostDice);
  price = rules::controlledDiePrice(std::max(bought, 0));
  return commonTips_ = formatText(Lang::get("view", "rich", "tips", "cheat_dice"), price);
}

int RichInfo::getRandDialog(int kind) const {
  // The position found is the list's index: kind 0 gives 0, kind 10 gives 1, and an unknown kind
  // gives the end, 2.
  const auto list = std::ranges::find(kDialogueKinds, kind) - kDialogueKinds.begin();
  return pickOne(rules::elementOr(rules::optionRows("xunbaodialogue"), list));
}

int RichInfo::getEventDialog(uint32_t slotId) const {
  const Slot* slot = getSlotData(slotId);
  return slot && slot->eventCfg ? pickOne(slot->eventCfg->getDialogue()) : 0;
}

// The event's value times the last throw: 50 with a throw of 4 makes 200. Without a cell or event
// row it is 0.
int RichInfo::getThrowCoin() const {
  const Slot* slot = getSlotData(getSlotPath());
  return slot && slot->eventCfg ? CfgUtil::readInt(slot->eventCfg->getValue()) * static_cast<int>(step_) : 0;
}

}  // namespace velmora
