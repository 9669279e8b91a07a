/*
 * Moves requests out to the socket and brings answers back to the models, the session and the
 * event listeners. A request passes through frameFor, which builds it, and dispatch, which notes
 * and sends it; what comes in enters by onRecvData and leaves through deliverReply, deliverRefusal
 * or dropUnreadable. waiting_, paid_ and pingSentAt_ hold what is still open, and a loss empties
 * them through forgetRequests. Handlers called from here may destroy the singleton, which is why
 * several methods keep a handle to it on the stack and test isRetired between steps.
 */
#include "Classes/comm/SocketComm.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Classes/app/Lang.h"
#include "Classes/app/Prompts.h"
#include "Classes/comm/Scheduling.h"
#include "Classes/comm/SocketCommExt.h"
#include "Classes/comm/messages/CommRecvFactory.h"
#include "Classes/comm/messages/CommSendFactory.h"
#include "Classes/comm/transport/SPackage.h"
#include "Classes/comm/transport/Socket.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "lumo/util/TimeUtil.h"

namespace velmora {
namespace {

constexpr unsigned kMaxReconnects = 5;
constexpr float kReconnectInterval = 3;
constexpr int kPingTimeoutSeconds = 6;
/// An answer that comes faster than this never shows the busy indicator.
constexpr float kIndicatorDelay = 0.3f;
/// The longest gap between the two touches of a double tap.
constexpr std::chrono::milliseconds kDoubleTap{400};

void showIndicator() { prompts::showBusy(Lang::get("view", "network", "label", "requestData")); }

void post(CommData* data) {
  engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kSocketCommEvent, data);
}

}  // namespace

SocketObserver::~SocketObserver() {
  if (SocketComm* comm = SocketComm::existing()) comm->removeObserver(this);
}

SocketComm::SocketComm() : session_(engine::makeHandle<SocketCommExt>()) {
  mainScheduler().schedule(this, "SocketComm::update", 0.f, [this](float) { update(); });
}

SocketComm::~SocketComm() = default;

// The object can outlive this call, so the timers that captured it and the socket's pointers to it
// are cut here and not left to the destructor.
void SocketComm::shutDown() {
  mainScheduler().unscheduleAll(this);
  session_->stopHeartBeat();
  observers_.clear();
  if (Socket* socket = Socket::existing()) {
    socket->setDelegate(nullptr);
    socket->setDatasource(nullptr);
  }
}

bool SocketComm::didSend(MsgID id, bool wait, bool delayIndicator, CommArgs args) {
  SPackage* frame = frameFor(id, args);
  if (frame) dispatch(frame, id, wait, delayIndicator);
  return frame != nullptr;
}

bool SocketComm::didSendOnce(MsgID id, CommArgs args) {
  // The wait is matched by id alone, so the same request with other fields is held back too until
  // the answer is in.
  SPackage* frame = isWaitingFor(id) ? nullptr : frameFor(id, args);
  if (!frame) return false;
  std::string bytes(frame->getBody());
  const engine::Clock::SteadyTime now = engine::Clock::steadyNow();
  const auto paid = paid_.find(id);
  // Say a purchase is answered after 100 ms. A second tap at 250 ms with the same body returns
  // false, while one at 450 ms goes out; a different body need not wait for the 400 ms.
  if (paid != paid_.end() && paid->second.frame == bytes && now - paid->second.at < kDoubleTap) return false;
  paid_[id] = Paid{std::move(bytes), now};
  dispatch(frame, id, true, true);
  return true;
}

SPackage* SocketComm::frameFor(MsgID id, CommArgs args) const {
  const engine::Handle<Socket> socket = Socket::existing();
  if (!socket || !socket->isConnected()) return nullptr;
  SPackage* frame = SPackage::create();
  return CommSendFactory::parse(frame, id, args) ? frame : nullptr;
}

void SocketComm::dispatch(SPackage* frame, MsgID id, bool wait, bool delayIndicator) {
  if (wait) addRWL(id, delayIndicator);
  if (id == eMessageUtils_Ping_CS) {
    // Only the oldest unanswered ping counts, so further pings do not push the deadline back: with
    // one sent at second 100 and another at 103, time runs out at 106.
    if (!pingSentAt_) pingSentAt_ = lumo::TimeUtil::getTimestamp();
  } else {
    ++requestsSent_;
  }
  lastRequest_ = id;
  // Needs no null check: both callers have just got their frame from frameFor, which returns one
  // only while the socket exists and is connected.
  Socket::existing()->sendData(frame);
}

bool SocketComm::isWaitingFor(MsgID request) const { return std::ranges::find(waiting_, request) != waiting_.end(); }

bool SocketComm::connect(bool reconnect) {
  if (!account().getSelectedServer()) return false;

  Socket* socket = Socket::getInstance();
  socket->setDelegate(this);
  socket->setDatasource(this);
  socket->connect(reconnect);
  return true;
}

SocketParameters SocketComm::parameters() {
  const ServerVO* server = account().getSelectedServer();
  return {server ? server->getIp() : "", server ? server->getPort() : 0, kMaxReconnects, kReconnectInterval};
}

void SocketComm::registerObserver(SocketObserver* observer) {
  if (!observers_.find([&](const SocketObserver* known) { return known == observer; })) observers_.add(observer);
}

void SocketComm::dispatchSocketStatus(bool connected) {
  observers_.forEach([&](SocketObserver* observer) { observer->onConnectStatusChange(connected); });
}

void SocketComm::onConnecting() { session_->onConnecting(); }

void SocketComm::onReconnecting(unsigned attempt, unsigned maximum) { session_->onReconnecting(attempt, maximum); }

void SocketComm::onConnected(bool success, const std::string& message) {
  // Only a new connection counts; a repeated login on the same one goes straight to startSession
  // and leaves the number alone.
  if (success) ++connection_;
  startSession(success, message);
}

void SocketComm::startSession(bool success, const std::string& message) {
  const engine::Handle<SocketComm> self(this);
  account().cacheSelectedServer();
  session_->onConnected(success, message);
  if (!success) dispatchSocketStatus(false);
}

void SocketComm::onDisconnected() {
  const engine::Handle<SocketComm> self(this);
  forgetRequests();
  if (isRetired()) return;  // a refusal's handler has ended the game
  session_->onDisconnected();
  dispatchSocketStatus(false);
}

void SocketComm::onFlashOff() {
  const engine::Handle<SocketComm> self(this);
  Socket::destory();
  forgetRequests();
  if (isRetired()) return;
  session_->onFlashOff();
  dispatchSocketStatus(false);
}

void SocketComm::update() {
  const auto overdue = [this] {
    // The signed cast matters when the clock has been set back: a difference of -5 stays -5 and is
    // not overdue, where the unsigned value would be huge.
    return pingSentAt_ && static_cast<int32_t>(lumo::TimeUtil::getTimestamp() - *pingSentAt_) >= kPingTimeoutSeconds;
  };
  if (!overdue()) return;
  const engine::Handle<SocketComm> self(this);
  // The answer may have come in since the last frame, which can lie far back after a pause: what has arrived is
  // delivered before the ping counts as lost.
  if (const engine::Handle<Socket> socket = Socket::existing()) socket->update();
  if (overdue()) onFlashOff();
}

void SocketComm::forgetRequests() {
  pingSentAt_.reset();
  paid_.clear();
  // Whatever waits for an answer that the connection took hears it as a refusal, and goes on. The session is not
  // told: the loss itself decides what becomes of the login and the start-up.
  for (const MsgID request : std::exchange(waiting_, {})) {
    DataMgr::getInstance()->onRequestFailed(request);
    if (!isRetired()) post(CommData::create(request, kConnectionLost));
  }
}

void SocketComm::addRWL(MsgID request, bool delayIndicator) {
  if (std::ranges::find(waiting_, request) == waiting_.end()) waiting_.push_back(request);
  if (!delayIndicator || waiting_.size() > 1) return showIndicator();

  mainScheduler().scheduleOnce(this, "SocketCommDelayShowIndicator", kIndicatorDelay, [this](float) {
    if (!waiting_.empty()) showIndicator();
  });
}

MsgID SocketComm::procRWL(MsgID id) {
  const auto isAnswered = [id](MsgID request) { return CfgMgr::getInstance()->getResponseMsgId(request) == id; };
  auto entry = std::ranges::find(waiting_, id);
  // The direct match covers refusals and requests answered under their own id; failing that, the
  // oldest request whose configured response is this id is taken. One answer ends one wait.
  if (entry == waiting_.end() && id != eMessage_None) entry = std::ranges::find_if(waiting_, isAnswered);

  MsgID request = eMessage_None;
  if (entry != waiting_.end()) {
    request = *entry;
    waiting_.erase(entry);
  }
  if (waiting_.empty()) prompts::hideBusy();
  return request;
}

void SocketComm::onRecvData(SPackage* frame) {
  const engine::Handle<SocketComm> self(this);
  const MsgID id = frame->getHead()->getMsgId();
  // Reset before parsing, so even a ping answer that cannot be read stops the timeout.
  if (id == eMessageUtils_Ping_CS) pingSentAt_.reset();

  std::optional<CommData::UserData> userData = CommRecvFactory::parse(frame);
  if (!userData) return dropUnreadable(id);

  CommData* data = CommData::create(id);
  data->setUserData(std::move(*userData));
  if (id == eMessageUtils_Errorcode_S) {
    deliverRefusal(data);
  } else {
    deliverReply(data);
  }
}

void SocketComm::deliverReply(CommData* data) {
  const engine::Handle<Socket> socket = Socket::existing();
  session_->onSocketData(data);
  // The session may have ended the game or dropped the socket while handling the message; the
  // listeners then no longer get it.
  if (isRetired() || (socket && socket->isRetired())) return;

  post(data);
  // The wait ends after the listeners have run, so a sendOnce of the answered request from inside
  // one returns false. A refusal ends its wait first, which lets a listener retry.
  if (!isRetired() && !waiting_.empty()) procRWL(data->getMsgId());
}

void SocketComm::deliverRefusal(CommData* data) {
  const auto request = static_cast<MsgID>(data->getResult("msgid").asInt());
  data->setMsgId(request);
  data->setErrorCode(data->getResult("code").asInt());

  procRWL(request);
  paid_.erase(request);  // nothing was paid, so the next tap may try again at once
  DataMgr::getInstance()->onRequestFailed(request);
  session_->onSocketData(data);
  post(data);
}

void SocketComm::dropUnreadable(MsgID id) {
  // The server answers in order, so a refusal that cannot be read is taken for that of the oldest request.
  const bool isRefusal = id == eMessageUtils_Errorcode_S;
  // With A and B waiting, an unreadable refusal ends A. Another unreadable answer ends the wait
  // that matches its id, and the failed request is looked up in the configuration even if nothing
  // waited.
  const MsgID awaited = waiting_.empty() ? eMessage_None : procRWL(isRefusal ? waiting_.front() : id);
  const MsgID request = isRefusal ? awaited : static_cast<MsgID>(CfgMgr::getInstance()->getRequestMsgId(id));

  DataMgr::getInstance()->onRequestFailed(request);
  session_->onUnreadableAnswer(request, awaited != eMessage_None);
}

}  // namespace velmora
