#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// The state of one gacha pool.
class GachaInfoVO : public engine::Object {
 public:
  static constexpr int kNotReported = -1;

  uint32_t getID() const { return id_; }
  void setID(uint32_t id) { id_ = id; }
  /// The server time from which the next free draw is allowed.
  int64_t getTimestamp() const { return timestamp_; }
  void setTimestamp(int64_t timestamp) { timestamp_ = timestamp; }
  /// Free draws used today.
  uint32_t getTimes() const { return times_; }
  void setTimes(uint32_t times) { times_ = times; }
  /// The server's good-draw count, or kNotReported.
  int getgoodTimes() const { return goodTimes_; }
  void setgoodTimes(int times) { goodTimes_ = times; }

 private:
  int goodTimes_ = kNotReported;
  uint32_t id_ = 0;
  int64_t timestamp_ = 0;
  uint32_t times_ = 0;
};

}  // namespace velmora
