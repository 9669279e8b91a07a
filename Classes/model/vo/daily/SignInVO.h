#pragma once

#include <cstdint>

#include "engine/base/Object.h"

namespace velmora {

/// The state of the monthly sign-in.
class SignInVO : public engine::Object {
 public:
  uint32_t getTotaldays() const { return totaldays_; }
  void setTotaldays(uint32_t totaldays) { totaldays_ = totaldays; }
  /// 0 until today's double reward has been taken.
  uint32_t getDoublestate() const { return doublestate_; }
  void setDoublestate(uint32_t doublestate) { doublestate_ = doublestate; }
  uint64_t getSignintime() const { return signintime_; }
  void setSignintime(uint64_t signintime) { signintime_ = signintime; }
  /// Days signed in the current month's list.
  uint32_t getSignindays() const { return signindays_; }
  void setSignindays(uint32_t signindays) { signindays_ = signindays; }
  /// The server's month counter.
  uint32_t getGroups() const { return groups_; }
  void setGroups(uint32_t groups) { groups_ = groups; }

 private:
  uint32_t totaldays_ = 0;
  uint32_t doublestate_ = 0;
  uint64_t signintime_ = 0;
  uint32_t signindays_ = 0;
  uint32_t groups_ = 0;
};

}  // namespace velmora
