#include "Classes/comm/messages/CommRecvFactory.h"

#include <google/protobuf/message.h>

#include <memory>
#include <ranges>
#include <string_view>

#include "Classes/comm/messages/HandlerTable.h"
#include "Classes/comm/transport/SPackage.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

using google::protobuf::Message;

const auto& handlers() {
  static const HandlerTable kTable = [] {
    HandlerTable table;
    addPlayerHandlers(table);
    addItemHandlers(table);
    addModeHandlers(table);
    addDailyHandlers(table);
    return table;
  }();
  return kTable.getHandlers();
}

CommData::MessagePtr decode(const Message& prototype, std::string_view body) {
  std::shared_ptr<Message> message(prototype.New());
  return message->ParsePartialFromArray(body.data(), static_cast<int>(body.size())) ? message : nullptr;
}

}  // namespace

std::optional<CommData::UserData> CommRecvFactory::parse(const SPackage* frame) {
  const MsgID id = frame->getHead()->getMsgId();
  const auto row = handlers().find(id);
  if (row == handlers().end()) return CommData::UserData();

  const HandlerTable::Handler& handler = row->second;
  if (!handler.prototype) return handler.run(nullptr);
  if (const CommData::MessagePtr message = decode(*handler.prototype, frame->getBody())) return handler.run(message);

  engine::logError("message %d is dropped: its %zu bytes do not decode", id, frame->getBody().size());
  return std::nullopt;
}

std::vector<MsgID> CommRecvFactory::getIds() {
  std::vector<MsgID> ids;
  for (const auto& entry : handlers()) ids.push_back(entry.first);
  return ids;
}

}  // namespace velmora
