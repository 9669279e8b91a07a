/*
 * Keeps errors and warnings from any thread in two sets under one mutex, so a message repeated at
 * the same place is stored once. Errors alone make `failed` true, while `messages` merges both
 * sets.
 */
#include "devkit/assetbuild/frame/Diagnostics.h"

#include <map>

namespace assetbuild {

void Diagnostics::error(const Place& place, const std::string& message) {
  const std::lock_guard lock(mutex_);
  errors_.emplace(place, message);
}

void Diagnostics::warning(const Place& place, const std::string& message) {
  const std::lock_guard lock(mutex_);
  warnings_.emplace(place, message);
}

bool Diagnostics::failed() const {
  const std::lock_guard lock(mutex_);
  return !errors_.empty();
}

std::vector<std::string> Diagnostics::messages() const {
  const std::lock_guard lock(mutex_);
  std::map<Place, std::vector<std::string>> byPlace;
  for (const auto& [place, message] : errors_) byPlace[place].push_back(place.toString() + ": error: " + message);
  for (const auto& [place, message] : warnings_) byPlace[place].push_back(place.toString() + ": warning: " + message);
  std::vector<std::string> messages;
  for (auto& [place, lines] : byPlace) messages.insert(messages.end(), lines.begin(), lines.end());
  return messages;
}

}  // namespace assetbuild
