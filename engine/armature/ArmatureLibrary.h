#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/armature/ArmatureData.h"
#include "engine/platform/FailedReads.h"

namespace engine {

/// The armature data that nodes can be made from, registered by file and found by name. Any thread.
///
/// Nodes share ownership of their data, so removing a file leaves them playing.
class ArmatureLibrary {
 public:
  static ArmatureLibrary& getInstance();

  /// Reads and parses a file without registering it: the slow half of `addFile`, for workers. Null on failure. A file
  /// read before with the same content gives the data parsed then, so that reloading a set costs no second parse. A
  /// file that failed is not read again until the files change.
  static std::shared_ptr<const ArmatureData> readFile(const std::string& path);
  /// Registers what `readFile` gave. Null data, or a file that is registered already, changes nothing.
  void add(const std::string& path, std::shared_ptr<const ArmatureData> data);
  /// Reads and registers a file unless it is registered already. False when it cannot be read.
  bool addFile(const std::string& path);
  bool hasFile(const std::string& path) const;
  void removeFile(const std::string& path);
  /// Also forgets what was parsed.
  void clear();

  /// Null when no registered file has that name. Where several have, the latest holds.
  std::shared_ptr<const ArmatureData> find(std::string_view name) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const ArmatureData>> byFile_;
  std::multimap<std::string, std::shared_ptr<const ArmatureData>, std::less<>> byName_;

  /// What each file held when it was last parsed, removed or not: its content's size and hash, and the data.
  struct Parsed {
    size_t size = 0;
    size_t hash = 0;
    std::shared_ptr<const ArmatureData> data;
  };
  std::map<std::string, Parsed, std::less<>> parsed_;
  FailedReads failed_;
};

}  // namespace engine
