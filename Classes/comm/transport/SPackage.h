#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/comm/transport/Frame.h"
#include "engine/base/Handle.h"

namespace google::protobuf {
class MessageLite;
}

namespace velmora {

/// One frame in memory: a request being built, or a message just received. Main thread only.
class SPackage : public engine::Object {
 public:
  /// A frame for a request. It has no bytes at all until its body is written.
  static SPackage* create() { return engine::makePooled<SPackage>(); }
  /// A copy of a whole received frame.
  static SPackage* create(const char* data, unsigned length) { return engine::make<SPackage>(data, length); }
  bool init(const char* data, unsigned length);

  void setMsgId(uint16_t id);
  void setBodySize(uint16_t size);

  /// Both refuse a body that is too large for a frame: they log it, return false and leave the frame as it was.
  bool writeProtoBufMsg(const google::protobuf::MessageLite& message);
  bool writeBody(const char* data, unsigned length);

  const PackHead* getHead() const { return &head_; }
  std::string_view getBody() const;
  const char* getData() const { return bytes_.data(); }
  unsigned getDataSize() const { return static_cast<unsigned>(bytes_.size()); }

  /// The check byte that these bytes would get as a body.
  static uint8_t checkSum(const char* data, uint16_t length);

 private:
  void copyHeadToBytes();

  PackHead head_;
  std::string bytes_;
};

}  // namespace velmora
