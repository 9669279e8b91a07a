#pragma once

#include <cstdint>

#include "Classes/comm/SocketComm.h"

/// The requests of the dice board. Each says whether it went out; while there is no connection nothing does, and no
/// reply comes.
namespace velmora::requests {

inline bool getDiceBoard() { return SocketComm::getInstance()->send(eMessageRich_RichInfo_C, true); }
/// 0 throws at random; 1 to 6 is a controlled die.
inline bool throwDie(uint32_t points) { return SocketComm::getInstance()->sendOnce(eMessageRich_Dice_C, points); }
/// The die of a coin event.
inline bool throwCoinDie() { return SocketComm::getInstance()->send(eMessageRich_ThrowDice_C, true); }
/// One box of a drop event; a second goes nowhere while the first waits.
inline bool openPrizeBox(uint32_t index) { return SocketComm::getInstance()->sendOnce(eMessageRich_OpenBox_C, index); }
inline bool drawTerminalGift() { return SocketComm::getInstance()->send(eMessageRich_DrawTerminalGift_C, true); }
inline bool jumpFloor() { return SocketComm::getInstance()->sendOnce(eMessageRich_JumpFloor_C); }

}  // namespace velmora::requests
