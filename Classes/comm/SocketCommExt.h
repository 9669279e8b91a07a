#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/comm/MsgID.h"
#include "engine/base/Handle.h"

namespace velmora {

class CommData;

/// The session on top of the connection: heartbeat, login, entering the game, the start-up requests, the day change,
/// and what a lost connection means. `SocketComm` owns it and shows it every event before anyone else.
///
///     login -> role list -> (role creation) -> enter -> activities -> chapters -> start-up data -> home scene
///
/// A role that comes back soon after a loss, on the same day, skips everything after entering. What the session reaches
/// that the application acts on (the scenes, the logouts, the regeneration timer, the turn of the day) it raises as the
/// events of `SessionEvents.h`.
class SocketCommExt : public engine::Object {
 public:
  static SocketCommExt* create() { return engine::makePooled<SocketCommExt>(); }

  /// Registers what an account without a role goes through first: the tutorial battle, which ends in the role creation.
  static void setTutorial(void (*start)()) { tutorial_ = start; }

  void onConnecting();
  void onReconnecting(unsigned attempt, unsigned maximum);
  void onConnected(bool success, const std::string& message);
  void onDisconnected();
  void onFlashOff();

  void onSocketData(CommData* data);
  /// What should answer `request` could not be decoded; `awaited` tells whether that request was out.
  void onUnreadableAnswer(MsgID request, bool awaited);

  void heartBeat();
  void stopHeartBeat();

 private:
  /// Ends the session with the alert that says why, whose button leads back to the login.
  void endSession(const char* why);
  void react(const CommData& data);

  void login();
  void onLoginSuccess();
  void onLoginRefused(int errorCode);
  void onForcedLogout();
  void enterCreateRoleScene();
  void onEnterGameSuccess();
  bool isQuickReturn() const;

  /// Moves the start-up on although `request` has had no usable answer.
  void skipStep(MsgID request);
  void requestActivityDetails();
  void checkOPActivityResult(bool first);
  void requestLatestChapters();
  void onInitData();
  void trackInitData(MsgID request);
  void enterMainScene();

  void onCrossDay();

  static inline void (*tutorial_)() = nullptr;

  bool loginPending_ = false;  ///< from the login request until the role is in play
  bool roleCreated_ = false;
  bool activitiesPending_ = false;
  int activityDetailsPending_ = 0;
  bool chaptersPending_ = false;
  std::vector<MsgID> initDataPending_;
  std::optional<uint64_t> lostAt_;
};

}  // namespace velmora
