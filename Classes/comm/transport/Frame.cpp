/*
 * Builds a frame from an id and a body, and cuts whole frames back off a byte stream.
 */
#include "Classes/comm/transport/Frame.h"

#include "Classes/comm/transport/Crc.h"

namespace velmora {

uint8_t CheckKey::checkByte(std::string_view body) const {
  // The product wraps at 32 bits before the last remainder, which leaves 0 to 254.
  return static_cast<uint8_t>(Utils::CRC16::calc(body) % modulus * multiplier % 255);
}

std::optional<std::string> encodeFrame(MsgID id, std::string_view body, const CheckKey& key) {
  if (body.size() > PackHead::kMaxBodySize) return std::nullopt;

  PackHead head;
  head.setMsgId(id);
  head.setSeq(key.checkByte(body));
  head.setBodySize(static_cast<uint16_t>(body.size()));
  return std::string(head.getBytes()).append(body);
}

std::string_view cutFrame(std::string_view& stream) {
  // Missing head bytes read as 0, so the length is at least 6 and a shorter stream counts as
  // incomplete.
  const size_t length = PackHead::kSize + PackHead(stream).getBodySize();
  if (stream.size() < length) return {};

  const std::string_view frame = stream.substr(0, length);
  stream.remove_prefix(length);
  return frame;
}

}  // namespace velmora
