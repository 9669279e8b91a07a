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
/// A role that comes back soon after a loss, on the same day, skips everything after entering.
class SocketCommExt : public engine::Object {
 public:
  static SocketCommExt* create() { return engine::makePooled<SocketCommExt>(); }
  ~SocketCommExt() override;

  void onConnecting();
  void onReconnecting(unsigned attempt, unsigned maximum);
  void onConnected(bool success, const std::string& message);
  void onDisconnected();
  void onFlashOff();

  void onSocketData(CommData* data);
  /// The answer to `request` could not be decoded.
  void onUnreadableAnswer(MsgID request);

  void heartBeat();
  void stopHeartBeat();

 private:
  void login();
  void onLoginSuccess();
  void onLoginRefused(int errorCode);
  void onForcedLogout();
  void enterCreateRoleScene();
  void onEnterGameSuccess();
  bool isQuickReturn() const;

  /// Moves the start-up on once `request` has had its answer, good or bad.
  void finishStep(MsgID request);
  void requestActivityDetails();
  void checkOPActivityResult(bool first);
  void requestLatestChapters();
  void onInitData();
  void trackInitData(MsgID request);
  void enterMainScene();

  void onCrossDay();

  bool loginPending_ = false;  ///< from the login request until the role is in play
  bool roleCreated_ = false;
  bool activitiesPending_ = false;
  int activityDetailsPending_ = 0;
  bool chaptersPending_ = false;
  std::vector<MsgID> initDataPending_;
  std::optional<uint64_t> lostAt_;
};

}  // namespace velmora
