#pragma once

#include <string>

#include "Classes/comm/SocketComm.h"

/// The requests of the utilities module. Each says whether it went out; while there is no connection nothing does, and
/// no reply comes.
namespace velmora::requests {

/// Asks the server for its clock, which also shows that the connection still holds.
inline bool ping() { return SocketComm::getInstance()->send(eMessageUtils_Ping_CS, false); }
/// Turns a gift code into its gift.
inline bool exchangeTicket(const std::string& code, const std::string& affiliate) {
  return SocketComm::getInstance()->send(eMessageUtils_ExchangeTicket_C, true, code, affiliate);
}

}  // namespace velmora::requests
