#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// What a take-off reply leaves for the screens: the item, and the hero who wore it before the reply, as the client
/// knew it (0 when the client held no such item). The server's own hero id in the reply is not trusted for this.
class TakenOffVO : public engine::Object {
 public:
  TakenOffVO(uint64_t entityId, uint32_t formerWearer) : entityId_(entityId), formerWearer_(formerWearer) {}

  uint64_t getEntityID() const { return entityId_; }
  uint32_t getFormerWearer() const { return formerWearer_; }

 private:
  uint64_t entityId_;
  uint32_t formerWearer_;
};

}  // namespace velmora
