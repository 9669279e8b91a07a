#pragma once

#include <string>

namespace velmora {

// What the application's own SDK layer reports (`LoginMode::AppSdk`). Each message is one JSON text. Messages hold
// access tokens, so no part of one is ever logged.

/// Stores "userid" and "token" in the player's login record.
void doCbLoginOK(const std::string& message);
/// Replaces the token of the login record.
void doRefreshToken(const std::string& message);

// The game has no use for these; a malformed one is logged.
void doCbLink(const std::string& message);
void doCbUnlink(const std::string& message);
void doCbReset(const std::string& message);
void doCbLoad(const std::string& message);
void doCbBalance(const std::string& message);

/// Delivers the SDK layer's answers to the callbacks in `FunctionRegister<std::string>`.
class NativeAdapter {
 public:
  /// Calls the callback of the message's "dsh_request_id", waiting up to three seconds for it to be registered.
  static void loadJsonNonCallback(const std::string& message);
};

}  // namespace velmora
