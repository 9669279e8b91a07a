#include "Classes/view/common/DataProtocol.h"

#include "Classes/comm/CommData.h"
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
    onSocketData(static_cast<CommData*>(event->getUserData()));
  };
  listener_ = engine::eventDispatcher().addCustomListener(kSocketCommEvent, deliver);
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
