#include "Classes/view/common/DataProtocol.h"

#include <algorithm>
#include <utility>

#include "Classes/comm/SocketComm.h"
#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Services.h"
#include "engine/scene/Node.h"

namespace velmora {

DataProtocol::~DataProtocol() { stopListening(); }

void DataProtocol::setReceiveSocketData(bool enable) {
  stopListening();
  if (!enable) return;

  const engine::WeakHandle<engine::Object> owner = dynamic_cast<engine::Object*>(this);
  const auto deliver = [this, owner](engine::CustomEvent* event) {
    const auto alive = owner.lock();  // a reply may close the screen that handles it
    receive(*static_cast<CommData*>(event->getUserData()));
  };
  listener_ = engine::eventDispatcher().addCustomListener(kSocketCommEvent, deliver);
}

void DataProtocol::enterStage() {
  if (hasReplies()) setReceiveSocketData(true);
  if (!asks_.empty()) askAgain();  // what a connection took while it was away
  if (auto* observer = dynamic_cast<SocketObserver*>(this)) SocketComm::getInstance()->registerObserver(observer);
}

void DataProtocol::leaveStage() {
  if (hasReplies()) setReceiveSocketData(false);
  // At the app's end the socket front may be gone before the screens.
  if (auto* observer = dynamic_cast<SocketObserver*>(this)) {
    if (SocketComm* comm = SocketComm::existing()) comm->removeObserver(observer);
  }
}

void DataProtocol::onReply(MsgID id, ReplyHandler handler) {
  const CfgMgr& table = *CfgMgr::getInstance();
  const auto response = static_cast<MsgID>(table.getResponseMsgId(id));
  const MsgID reply = response != eMessage_None ? response : id;
  const MsgID request = response != eMessage_None ? id : static_cast<MsgID>(table.getRequestMsgId(id));
  replies_[reply] = std::move(handler);
  // A message that answers nothing is refused, if ever, under its own id.
  refusals_.try_emplace(request != eMessage_None ? request : id);
}

void DataProtocol::onRefusal(MsgID request, ReplyHandler handler) { refusals_[request] = std::move(handler); }

void DataProtocol::onNotice(MsgID id, ReplyHandler handler) {
  const auto response = static_cast<MsgID>(CfgMgr::getInstance()->getResponseMsgId(id));
  replies_[response != eMessage_None ? response : id] = std::move(handler);
}

void DataProtocol::ask(std::function<bool()> request) {
  SocketComm* comm = SocketComm::getInstance();
  const bool sent = request && request();
  const MsgID id = sent ? comm->getLastRequest() : eMessage_None;
  std::erase_if(asks_, [id](const Ask& known) { return known.request == id; });
  asks_.push_back({id, sent ? comm->getConnection() : 0, std::move(request)});
}

void DataProtocol::settleAsks(const CommData& data) {
  if (asks_.empty() || data.isConnectionLost()) return;
  const CfgMgr& table = *CfgMgr::getInstance();
  const MsgID id = data.getMsgId();
  // An answer ends the ask, and so does a refusal: asking again would be refused again.
  std::erase_if(asks_, [&](const Ask& known) {
    return known.request != eMessage_None &&
           (known.request == id || (data.getErrorCode() == 0 && table.getResponseMsgId(known.request) == id));
  });
}

void DataProtocol::askAgain() {
  const auto* node = dynamic_cast<const engine::Node*>(this);
  if (node && !node->isRunning()) return;  // it asks again as it enters
  const unsigned connection = SocketComm::getInstance()->getConnection();
  std::vector<Ask> lost;
  for (Ask& known : std::exchange(asks_, {})) {
    // One that went out on this connection, during its login or after an earlier entry, has its answer on its way.
    const bool waited = known.request != eMessage_None && known.connection == connection;
    (waited ? asks_ : lost).push_back(std::move(known));
  }
  for (Ask& known : lost) ask(std::move(known.send));
}

bool DataProtocol::choose(MsgID request, const std::function<bool()>& send) {
  if (hasChosen(request) || !send || !send()) return false;
  chosen_.insert(request);
  // Its refusal must be heard, and toasts unless the screen says otherwise.
  refusals_.try_emplace(request);
  const auto* node = dynamic_cast<const engine::Node*>(this);
  if (!listener_ && (!node || node->isRunning())) setReceiveSocketData(true);
  return true;
}

bool DataProtocol::isAsked(MsgID request) const {
  return std::ranges::any_of(asks_, [request](const Ask& known) { return known.request == request; });
}

void DataProtocol::receive(CommData& data) {
  if (data.getErrorCode() != 0) chosen_.erase(data.getMsgId());
  // What the connection took from an ask is asked for again: the screen goes on waiting for the answer.
  if (data.isConnectionLost() && isAsked(data.getMsgId())) return;
  settleAsks(data);
  // The role is in play on a new connection: what the last one took is asked for again.
  if (data.getMsgId() == eMessageRole_RoleDetail_S && data.getErrorCode() == 0 && !asks_.empty()) askAgain();
  const auto& handlers = data.getErrorCode() == 0 ? replies_ : refusals_;
  if (const auto found = handlers.find(data.getMsgId()); found != handlers.end()) {
    const ReplyHandler handler = found->second;  // it may declare again, or close the screen
    if (handler) {
      handler(data);
    } else if (data.getErrorCode() != 0) {
      toastIfRefused(&data);
    }
    if (!listener_) return;  // the handler has closed the screen
  }
  onSocketData(&data);
}

void DataProtocol::stopListening() {
  if (listener_) engine::eventDispatcher().removeListener(listener_);
  listener_.reset();
}

bool toastIfRefused(const CommData* data) {
  if (data->getErrorCode() == 0) return false;
  if (data->isConnectionLost()) return true;
  // Each of the screens that hear a refusal may show it; it shows once.
  static engine::WeakHandle<engine::Object> lastShown;
  if (lastShown.get() != data) ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(data->getErrorCode()));
  lastShown = const_cast<CommData*>(data);
  return true;
}

}  // namespace velmora
