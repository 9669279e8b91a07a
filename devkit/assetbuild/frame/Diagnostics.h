#pragma once

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetbuild {

/// A line of a source file; line 0 stands for the file as a whole.
struct Place {
  std::string file;
  int line = 0;

  std::string toString() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 of a rewritten comparison for a pointer
  auto operator<=>(const Place&) const = default;
};

/// A fault in the source being worked on. Whoever knows the place catches it: see `Diagnostics::guard`.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Collects the faults of a build, from any thread, so that one run reports them all. A warning is reported with them
/// but fails nothing.
class Diagnostics {
 public:
  void error(const Place& place, const std::string& message);
  void warning(const Place& place, const std::string& message);

  /// Runs `work` and reports what it throws as a fault at `place`. False when it threw.
  template <typename Work>
  bool guard(const Place& place, Work&& work) {
    try {
      work();
      return true;
    } catch (const std::exception& fault) {
      error(place, fault.what());
      return false;
    }
  }

  bool failed() const;
  /// "file:line: error: message" for each fault and "file:line: warning: message" for each warning, in source order
  /// and without repeats.
  std::vector<std::string> messages() const;

 private:
  mutable std::mutex mutex_;
  std::set<std::pair<Place, std::string>> errors_;
  std::set<std::pair<Place, std::string>> warnings_;
};

}  // namespace assetbuild
