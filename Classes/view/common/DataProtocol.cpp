#include "Classes/view/common/DataProtocol.h"

#include "Classes/config/CfgMgr.h"
#include "Classes/view/common/popup/ToastView.h"
#include "engine/core/Services.h"

namespace velmora {
namespace {

/// A refusal that two open screens both declared is shown once.
void toastOnce(CommData& refusal) {
  static engine::WeakHandle<engine::Object> lastToasted;
  if (lastToasted.get() == &refusal) return;
  lastToasted = &refusal;
  toastIfRefused(&refusal);
}

}  // namespace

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

void DataProtocol::receive(CommData& data) {
  const auto& handlers = data.getErrorCode() == 0 ? replies_ : refusals_;
  if (const auto found = handlers.find(data.getMsgId()); found != handlers.end()) {
    const ReplyHandler handler = found->second;  // it may declare again, or close the screen
    if (handler) {
      handler(data);
    } else {
      toastOnce(data);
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
  ToastView::Toast(CfgMgr::getInstance()->getErrorcodeDesc(data->getErrorCode()));
  return true;
}

}  // namespace velmora
