#pragma once

#include <functional>

#include "Classes/app/EngineTypes.h"
#include "Classes/comm/SocketObserver.h"

namespace velmora {

/// The answer that a screen waits for before it can show anything. A connection that goes and comes back before the
/// answer has taken the request with it, so the request goes out again then, while the owner is on the stage:
///
///     FirstAnswer gifts_{this};
///     gifts_.ask([] { return requests::getVipLevelRewardInfo(); });  // in onEnter
///     onReply(eMessageRole_GetVipLVRewardInfo_C, [this](CommData&) { gifts_.answered(); show(); });
///
/// Only for requests that change nothing on the server: one that may have been served is not asked for again.
class FirstAnswer : public SocketObserver {
 public:
  explicit FirstAnswer(const Node* owner) : owner_(owner) {}
  FirstAnswer(const FirstAnswer&) = delete;
  FirstAnswer& operator=(const FirstAnswer&) = delete;

  /// Sends the request, which returns whether it went out, and waits for its answer; a request that could not go
  /// out waits for the connection.
  void ask(std::function<bool()> request);
  void answered();
  bool isWaiting() const { return waiting_; }

  void onConnectStatusChange(bool connected) override;

 private:
  const Node* owner_;
  std::function<bool()> request_;
  bool waiting_ = false;
};

}  // namespace velmora
