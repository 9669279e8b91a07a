#pragma once

#include <vector>

#include "Classes/comm/CommArg.h"
#include "Classes/comm/MsgID.h"

namespace velmora {

class SPackage;

/// Turns a request's id and arguments into its frame.
class CommSendFactory {
 public:
  /// Fills the frame; an id without a builder leaves it empty. False, and logged, when an argument is missing or of the
  /// wrong sort, or the body is too large. Spare arguments are ignored.
  static bool parse(SPackage* frame, MsgID id, CommArgs args);

  /// Every id that has a builder, ascending.
  static std::vector<MsgID> getIds();
};

}  // namespace velmora
