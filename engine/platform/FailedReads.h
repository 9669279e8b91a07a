#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

/// The files that a reader could not read, because they are missing or damaged, until the files that the search paths
/// lead to change (`Files::getChangeCount`), as when an update is downloaded or cleared: the failure is logged once,
/// and asking for such a file again reads nothing. Any thread.
class FailedReads {
 public:
  /// Whether the file failed since the files last changed.
  bool has(std::string_view name) const;
  /// Where the files stand, taken before a read: a failure is not remembered past a change made while it was read.
  static uint64_t now();
  void add(std::string_view name, uint64_t readAt);
  void clear();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  /// Drops what failed before the files last changed; under the lock.
  void catchUp() const;

  mutable std::mutex mutex_;
  mutable uint64_t changeCount_ = 0;
  mutable std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
};

}  // namespace engine
