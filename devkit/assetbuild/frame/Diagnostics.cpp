#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

void Diagnostics::error(const Place& place, const std::string& message) {
  const std::lock_guard lock(mutex_);
  errors_.emplace(place, message);
}

bool Diagnostics::failed() const {
  const std::lock_guard lock(mutex_);
  return !errors_.empty();
}

std::vector<std::string> Diagnostics::messages() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const auto& [place, message] : errors_) messages.push_back(place.toString() + ": error: " + message);
  return messages;
}

}  // namespace assetbuild
