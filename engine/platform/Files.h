#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

/// Finds and reads files. Callable from any thread.
///
/// A relative name is looked for under each search path in turn, and the first hit wins. A path that starts with
/// "assets/" lies in the packaged root, and so does any other relative search path. Where a relative or packaged name
/// was found is remembered until the search paths or the packaged root change, or these files write something where
/// a search path leads or remove anything: a screen asks for the same pictures again and again. A miss is never
/// remembered, and neither is an absolute name, which mostly lies among the writable files.
class Files {
 public:
  static constexpr std::string_view kDefaultRoot = "assets/";

  static Files& getInstance();

  /// Where the packaged files really are. The host sets both folders before the launch.
  void setPackagedRoot(const std::string& folder);
  void setWritablePath(const std::string& folder);
  /// Ends in "/".
  std::string getWritablePath() const;

  /// The default root is appended unless the list has it.
  void setSearchPaths(const std::vector<std::string>& paths);
  std::vector<std::string> getSearchPaths() const;

  /// The full path of the file, or empty when there is none. Reports nothing.
  std::string resolve(std::string_view name) const;
  /// Forgets where names were found, for files that were added or removed by other means than these.
  void forgetResolved();
  /// Moves on whenever where names were found is forgotten: the files that the search paths lead to may have changed
  /// since a reader last looked.
  uint64_t getChangeCount() const;
  bool exists(std::string_view name) const { return !resolve(name).empty(); }
  bool isDirectory(std::string_view name) const;

  /// The file's bytes. A missing or unreadable file is reported to the log.
  std::optional<std::string> read(std::string_view name) const;
  /// The top dictionary of an XML property list; empty, and logged, when it is missing or malformed.
  ValueMap readPlist(std::string_view name) const;

  /// These take real paths. Each succeeds when the outcome already holds; links are not followed on removal.
  static bool createTree(const std::string& folder);
  static bool removeTree(const std::string& path);
  /// Readers see the old content or the new, never a part. A file that no search path leads to, such as the settings,
  /// leaves where names were found as it was.
  static bool writeAtomically(const std::string& path, std::string_view bytes);

 private:
  /// Whether the real path lies within a folder of the search paths, links followed; so when it cannot be told.
  bool isSearched(const std::string& path) const;
  template <class Test>
  std::string find(std::string_view name, Test test) const;
  std::string toRealPath(std::string_view path) const;

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  mutable std::shared_mutex mutex_;
  /// Names found and where, and how many times that was forgotten, under a lock of their own that is never held while
  /// `mutex_` is taken.
  mutable std::shared_mutex resolvedMutex_;
  mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> resolved_;
  uint64_t forgotten_ = 0;
  std::string packagedRoot_{kDefaultRoot};
  std::string writablePath_ = "./";
  std::vector<std::string> searchPaths_{std::string(kDefaultRoot)};
};

/// Whether a name from outside stays below the folder it is appended to: not absolute, and without a ".." step.
bool isConfinedPath(std::string_view name);

}  // namespace engine
