#pragma once

#include <optional>
#include <vector>

#include "Classes/comm/CommData.h"
#include "Classes/comm/MsgID.h"

namespace velmora {

class SPackage;

/// Decodes a received frame and applies it to the models.
class CommRecvFactory {
 public:
  /// Runs the handler of the frame's id, if there is one, and returns what it has for the listeners. Nothing, with the
  /// models untouched, when the body does not decode; one that merely lacks required fields is applied.
  static std::optional<CommData::UserData> parse(const SPackage* frame);

  /// Every id that has a handler, ascending.
  static std::vector<MsgID> getIds();
};

}  // namespace velmora
