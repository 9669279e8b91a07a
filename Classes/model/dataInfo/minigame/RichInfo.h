#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Classes/config/TableList.h"
#include "Classes/model/dataInfo/DataMgr.h"
#include "Classes/model/dataInfo/FeatureModel.h"
#include "Classes/model/vo/PrizeRes.h"
#include "engine/base/Geometry.h"

namespace msg::rich {
class MessageDrawTerminalGiftResponse;
class MessageJumpFloorResponse;
class MessageOpenBoxResponse;
class MessageRandEventIDNotify;
class MessageRichDiceChange;
class MessageRichDiceResponse;
class MessageRichGotoSlot;
class MessageRichInfoResponse;
class MessageRichThrowDiceResponse;
class RichInfo;
}  // namespace msg::rich

namespace velmora {

/// The dice board: the current floor's cells, the path that the piece has yet to walk, the dice and their prices.
class RichInfo : public FeatureModel<RichInfo> {
 public:
  /// The protocol's states, and NotLoaded before the first board.
  enum class State { None = 0, Trigger, Execute, Throw, End, NotLoaded };

  struct Slot {
    uint32_t slotId = 0;
    uint32_t eventId = 0;
    uint32_t pendingEventId = 0;  ///< an event that was under way on the piece's cell when the board arrived
    bool executed = false;
    uint32_t tileIndex = 0;  ///< the place on the grid, from 1
    std::string cellIcon;
    const FindEventCfg* eventCfg = nullptr;
  };

  void sync(const msg::rich::MessageRichInfoResponse& reply);
  void sync(const msg::rich::MessageRichGotoSlot& notice);
  void sync(const msg::rich::MessageRichDiceChange& notice);
  void sync(const msg::rich::MessageRichDiceResponse& reply);
  void sync(const msg::rich::MessageRichThrowDiceResponse& reply);
  void sync(const msg::rich::MessageOpenBoxResponse& reply);
  void sync(const msg::rich::MessageRandEventIDNotify& notice);
  void sync(const msg::rich::MessageDrawTerminalGiftResponse& reply);
  void sync(const msg::rich::MessageJumpFloorResponse& reply);
  void parse(const msg::rich::RichInfo& board);
  void onCrossDay();

  Slot* getSlotData(uint32_t slotId);
  const Slot* getSlotData(uint32_t slotId) const;
  /// The cell that the piece stands on or walks to next, and its step; 0 when the path is empty.
  uint32_t getSlotPath() const { return path_.empty() ? 0 : path_.front().slotId; }
  int getSlotStep() const { return path_.empty() ? 0 : path_.front().step; }
  int getSlotPathNum() const { return static_cast<int>(path_.size()); }
  void popSlotPath();
  /// Marks the piece's cell as used up if its event is of that kind, and says whether it is.
  bool doRecordCleanSlot();

  static engine::Size getMapMaxSize();
  static engine::Vec2 getPositionWithTileIdx(uint32_t tileIndex);
  engine::Vec2 getPositionWithTileID(uint32_t slotId) const;
  static int getDepthWithTileIdx(uint32_t tileIndex);
  int getFloorTileTotalNum() const;

  int getDiceCost() const;
  bool isEnoughCoinForThrow() const;
  /// Throws given each day.
  int getFreeRandDice() const;
  int getJumpCostCashNum() const;
  /// Floors below this one may jump.
  int getJumpFloor() const;
  bool isCanJumpFloor();
  /// Free controlled dice left today.
  int getFreeCtrlDice() const;
  const std::string& getFmtStrFreeCtrlDiceCount();
  /// The prompt for buying a controlled die; `bought` is negative while free ones are left.
  const std::string& getFmtStrBuyCtrlDice(int& price, int& bought, int& most);
  bool isCanPlayRich() const { return init_ && (diceCount_ != 0 || getFreeCtrlDice() > 0); }
  bool isNeedPullRichInfo() const { return richState_ == State::NotLoaded; }
  /// A random dialogue id for the kinds 0, 10 and all others; 0 for none.
  int getRandDialog(int kind) const;
  int getEventDialog(uint32_t slotId) const;
  int getThrowCoin() const;

  /// Controlled dice used today.
  uint32_t getCtrlDiceCount() const { return ctrlDiceCount_; }
  State getRichState() const { return richState_; }
  /// The current floor.
  uint32_t getMapID() const { return mapId_; }
  /// Ordinary throws left.
  uint32_t getDiceCount() const { return diceCount_; }
  const std::vector<Slot>& getSlotList() const { return slotList_; }
  /// The points of the last throw.
  uint32_t getStep() const { return step_; }
  const std::vector<PrizeRes>& getBoxList() const { return boxList_; }
  uint32_t getHitBoxIndex() const { return hitBoxIndex_; }
  bool getInit() const { return init_; }
  const std::string& getCommonTips() const { return commonTips_; }
  const std::string& getDiceMovementName() const { return diceMovementName_; }
  void setDiceMovementName(std::string name) { diceMovementName_ = std::move(name); }

 private:
  struct Waypoint {
    uint32_t slotId;
    int step;
  };

  void buildFloor();

  std::deque<Waypoint> path_;
  uint32_t ctrlDiceCount_ = 0;
  State richState_ = State::NotLoaded;
  uint32_t mapId_ = 0;
  uint32_t diceCount_ = 0;
  std::vector<Slot> slotList_;
  uint32_t step_ = 0;
  std::vector<PrizeRes> boxList_;
  uint32_t hitBoxIndex_ = 0;
  bool init_ = false;
  std::string commonTips_;
  std::string diceMovementName_;
};

inline RichInfo& diceBoard() { return *DataMgr::getInstance()->getRichInfo(); }

}  // namespace velmora
