#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/comm/CommArg.h"
#include "Classes/comm/CommData.h"
#include "Classes/comm/CountedSingleton.h"
#include "Classes/comm/MsgID.h"
#include "Classes/comm/SocketObserver.h"
#include "Classes/comm/transport/SocketDelegate.h"
#include "engine/base/Clock.h"
#include "engine/base/SafeList.h"

namespace velmora {

class SocketCommExt;

/// The game's one door to the game server.
///
///     SocketComm::getInstance()->send(eMessageItem_BuyArticle_C, true, shopId, index);
///
/// CommSendFactory.cpp lists the arguments of every request. Each received message updates the models, passes through
/// the session logic and is then posted as `kSocketCommEvent`. When the connection is lost, each request that still
/// waits for its answer is posted as a refusal with `kConnectionLost`, so that no screen is left waiting: screens
/// learn of a loss that way alone. Main thread only.
class SocketComm : public CountedSingleton<SocketComm>, public SocketDelegate, public SocketDatasource {
 public:
  /// Sends a request, and says whether it went out: nothing goes while there is no connection. With `wait`, the busy
  /// indicator shows from a moment later until the answer. Arguments that do not fit the request are logged, and
  /// nothing is sent. Screens send through the typed functions of `Classes/comm/requests/`.
  template <class... Args>
  bool send(MsgID id, bool wait, const Args&... args) {
    return didSend(id, wait, true, std::array<CommArg, sizeof...(Args)>{CommArg(args)...});
  }

  /// The same, but the busy indicator shows at once.
  template <class... Args>
  bool sendWithoutDelayIndicator(MsgID id, bool wait, const Args&... args) {
    return didSend(id, wait, false, std::array<CommArg, sizeof...(Args)>{CommArg(args)...});
  }

  /// A request that spends money or items, sent with `wait`. While the same request waits for its answer, and for a
  /// double tap's moment after it went out with the same fields (the answer may be in by then), no second one goes
  /// out, and false says so: a double tap pays once. A refused or lost one does not count.
  template <class... Args>
  bool sendOnce(MsgID id, const Args&... args) {
    return didSendOnce(id, std::array<CommArg, sizeof...(Args)>{CommArg(args)...});
  }

  bool didSend(MsgID id, bool wait, bool delayIndicator, CommArgs args);
  bool didSendOnce(MsgID id, CommArgs args);

  /// Connects to the selected server; false when none is selected.
  bool connect(bool reconnect);
  /// Runs the login again on a connection that is already up.
  void onConnected() { startSession(true, {}); }

  void registerObserver(SocketObserver* observer);
  void removeObserver(SocketObserver* observer) { observers_.remove(observer); }
  /// The role is in play on this connection.
  void onRealConnected() { dispatchSocketStatus(true); }
  void dispatchSocketStatus(bool connected);

  /// The requests that were sent with `wait` and are not answered yet, oldest first.
  const std::vector<MsgID>& getWaitingRequests() const { return waiting_; }
  bool isWaitingFor(MsgID request) const;
  /// The id of the last request that went out.
  MsgID getLastRequest() const { return lastRequest_; }
  bool isAwaitingPing() const { return pingSentAt_.has_value(); }
  /// How many requests have gone out, pings aside: whether something asked the server between two moments.
  unsigned getRequestsSent() const { return requestsSent_; }
  /// Which connection the socket is on: it counts the connections made, so that what went out on an earlier one can be
  /// told from what the present one carries.
  unsigned getConnection() const { return connection_; }

  void onConnected(bool success, const std::string& message) override;
  void onConnecting() override;
  void onDisconnected() override;
  void onFlashOff() override;
  void onReconnecting(unsigned attempt, unsigned maximum) override;
  void onRecvData(SPackage* frame) override;
  SocketParameters parameters() override;

 private:
  friend CountedSingleton;
  SocketComm();
  ~SocketComm() override;
  void shutDown();
  void startSession(bool connected, const std::string& message);

  /// Gives the connection up when a ping stays unanswered.
  void update();
  void forgetRequests();

  /// A frame ready to go, or null when nothing can be sent.
  SPackage* frameFor(MsgID id, CommArgs args) const;
  void dispatch(SPackage* frame, MsgID id, bool wait, bool delayIndicator);

  void addRWL(MsgID request, bool delayIndicator);
  /// Ends the wait for the request that `id` is or answers, and returns that request.
  MsgID procRWL(MsgID id);

  void deliverReply(CommData* data);
  void deliverRefusal(CommData* data);
  void dropUnreadable(MsgID id);

  std::vector<MsgID> waiting_;
  engine::Handle<SocketCommExt> session_;
  engine::SafeList<SocketObserver*> observers_;
  std::optional<uint64_t> pingSentAt_;
  MsgID lastRequest_ = eMessage_None;
  unsigned requestsSent_ = 0;
  unsigned connection_ = 0;
  /// The body of the last of each request sent with `sendOnce`, and when it went out.
  struct Paid {
    std::string frame;
    engine::Clock::SteadyTime at;
  };
  std::map<MsgID, Paid> paid_;
};

}  // namespace velmora
