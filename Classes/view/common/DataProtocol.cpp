#include "Classes/view/common/DataProtocol.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Services.h"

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

void DataProtocol::receive(CommData& data) {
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
  // Each of the screens that hear a refusal may show it; it shows once.
  static engine::WeakHandle<engine::Object> lastShown;
  if (lastShown.get() != data) ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(data->getErrorCode()));
  lastShown = const_cast<CommData*>(data);
  return true;
}

}  // namespace velmora
