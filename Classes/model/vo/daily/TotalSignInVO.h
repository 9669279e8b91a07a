#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Object.h"

namespace velmora {

/// The state of the rewards for days signed in total.
class TotalSignInVO : public engine::Object {
 public:
  /// The server's cycle counter.
  uint32_t getGroups() const { return groups_; }
  void setGroups(uint32_t groups) { groups_ = groups; }
  /// The "days" of the rewards taken in this cycle.
  const std::vector<uint32_t>& getDrawRecords() const { return drawRecords_; }
  void setDrawRecords(std::vector<uint32_t> drawRecords) { drawRecords_ = std::move(drawRecords); }

 private:
  uint32_t groups_ = 0;
  std::vector<uint32_t> drawRecords_;
};

}  // namespace velmora
