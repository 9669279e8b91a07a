#include "engine/platform/FailedReads.h"

#include "engine/platform/Files.h"

namespace engine {
namespace {

/// Far more than the files of the packaged tree: names made up without end do not grow it for ever.
constexpr size_t kMostRemembered = 1 << 16;

}  // namespace

void FailedReads::catchUp() const {
  const uint64_t changeCount = Files::getInstance().getChangeCount();
  if (changeCount == changeCount_) return;
  names_.clear();
  changeCount_ = changeCount;
}

bool FailedReads::has(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  catchUp();
  return names_.contains(name);
}

uint64_t FailedReads::now() { return Files::getInstance().getChangeCount(); }

void FailedReads::add(std::string_view name, uint64_t readAt) {
  const std::lock_guard lock(mutex_);
  catchUp();
  if (readAt != changeCount_) return;
  if (names_.size() >= kMostRemembered) names_.clear();
  names_.emplace(name);
}

void FailedReads::clear() {
  const std::lock_guard lock(mutex_);
  names_.clear();
}

}  // namespace engine
