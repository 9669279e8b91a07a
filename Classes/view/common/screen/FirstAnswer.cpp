/*
 * Registers as a socket observer when a request is asked, repeats that request on each reconnect
 * while it is unanswered and the owner is running, and unregisters once answered.
 */
#include "Classes/view/common/screen/FirstAnswer.h"

#include "Classes/comm/SocketComm.h"
#include "engine/scene/Node.h"

namespace velmora {

void FirstAnswer::ask(std::function<bool()> request) {
  request_ = std::move(request);
  waiting_ = true;
  SocketComm::getInstance()->registerObserver(this);
  if (request_) request_();
}

void FirstAnswer::answered() {
  waiting_ = false;
  if (SocketComm* socket = SocketComm::existing()) socket->removeObserver(this);
}

void FirstAnswer::onConnectStatusChange(bool connected) {
  if (connected && waiting_ && request_ && owner_->isRunning()) request_();
}

}  // namespace velmora
