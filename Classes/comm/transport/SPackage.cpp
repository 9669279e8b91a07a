/*
 * Holds one frame as raw bytes beside a parsed copy of its head, and keeps the two in step. A
 * request gets its id first and then its body, which builds the bytes; a received frame is copied
 * in and its head read from it.
 */
#include "Classes/comm/transport/SPackage.h"

#include <google/protobuf/message_lite.h>

#include <algorithm>
#include <utility>

#include "Classes/comm/NetSettings.h"
#include "engine/base/Log.h"

namespace velmora {

bool SPackage::init(const char* data, unsigned length) {
  bytes_.assign(data, length);
  head_ = PackHead(bytes_);
  return true;
}

void SPackage::setMsgId(uint16_t id) {
  head_.setMsgId(id);
  copyHeadToBytes();
}

void SPackage::setBodySize(uint16_t size) {
  head_.setBodySize(size);
  copyHeadToBytes();
}

bool SPackage::writeProtoBufMsg(const google::protobuf::MessageLite& message) {
  const std::string body = message.SerializePartialAsString();
  return writeBody(body.data(), static_cast<unsigned>(body.size()));
}

bool SPackage::writeBody(const char* data, unsigned length) {
  std::optional<std::string> frame = encodeFrame(head_.getMsgId(), {data, length}, NetSettings::current().checkKey);
  if (!frame) {
    engine::logError("request %d is not sent: %u bytes do not fit a frame", head_.getMsgId(), length);
    return false;
  }
  bytes_ = std::move(*frame);
  head_ = PackHead(bytes_);
  return true;
}

std::string_view SPackage::getBody() const {
  // The clamp keeps `substr` from throwing on a request that has no bytes yet.
  return std::string_view(bytes_).substr(std::min(PackHead::kSize, bytes_.size()));
}

uint8_t SPackage::checkSum(const char* data, uint16_t length) {
  return NetSettings::current().checkKey.checkByte({data, length});
}

// Copies no more than `bytes_` holds, so before the body is written only `head_` takes the change.
void SPackage::copyHeadToBytes() { head_.getBytes().copy(bytes_.data(), bytes_.size()); }

}  // namespace velmora
