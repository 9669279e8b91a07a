#pragma once

#include <cstdint>

/// What the session announces to the application (see Classes/base/Events.h), which acts on it at once: the scenes
/// that the login and the start-up reach, the logouts that a loss or the server decides, the regeneration timer's
/// running, and the messages whose handlers live above the network layer.
namespace velmora::events {

/// The role is in play on the connection: the regeneration timer runs.
struct SessionInPlay {};
/// The connection is lost or given up: the regeneration timer stops.
struct SessionLost {};
/// The session ends the login: back to the login, and with `destroy` the managers start afresh.
struct LogoutWanted {
  bool destroy = true;
};
/// The account has no role: the role creation shows, unless it already does, after `tutorial` when one is set.
struct RoleCreationDue {
  void (*tutorial)() = nullptr;
};
/// Every start-up answer is in: the town shows, if the login or the role creation still does.
struct StartUpDone {};
/// The server's day has turned, and the models have turned with it.
struct DayTurned {};
/// The start-up asks for the dialogues: the application fills in the last one seen.
struct DialoguesAsked {
  uint32_t lastSeen = 0;
};
/// A message that the network layer decodes for a handler above it.
template <class Message>
struct Arrived {
  const Message& message;
};

}  // namespace velmora::events
