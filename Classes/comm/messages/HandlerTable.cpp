/*
 * Registers a handler that runs a plain function, reads no body and gives listeners empty user
 * data.
 */
#include "Classes/comm/messages/HandlerTable.h"

namespace velmora {

void HandlerTable::onNotice(MsgID id, void (*work)()) {
  const auto run = [work](const CommData::MessagePtr&) {
    work();
    return UserData();
  };
  handlers_[id] = {nullptr, run};
}

}  // namespace velmora
