#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Object.h"

namespace velmora {

/// An announcement for the town's bulletin bar.
class BulletinVO : public engine::Object {
 public:
  /// The lower value is shown first.
  uint32_t getPriority() const { return priority_; }
  void setPriority(uint32_t priority) { priority_ = priority; }
  /// Showings left.
  uint32_t getCycletimes() const { return cycletimes_; }
  void setCycletimes(uint32_t cycletimes) { cycletimes_ = cycletimes; }
  bool getShowInChat() const { return showInChat_; }
  void setShowInChat(bool showInChat) { showInChat_ = showInChat; }
  const std::string& getMessage() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }

 private:
  uint32_t priority_ = 0;
  uint32_t cycletimes_ = 0;
  bool showInChat_ = false;
  std::string message_;
};

}  // namespace velmora
