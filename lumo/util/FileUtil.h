#pragma once

#include <string>

namespace lumo {

/// Creating and deleting things on the device's file system.
class FileUtil {
 public:
  /// Deletes a directory with everything below it, listing each entry on standard output, `indent` spaces in.
  /// Symbolic links are removed, never followed. Returns 0 on success, else -1.
  static int delDirectory(const std::string& path, int indent = 0);
  /// Creates one directory (not its parents) that is open to everyone. True also when it existed.
  static bool createDirectory(const std::string& path);
  /// Returns 0 on success, else -1.
  static int delFile(const std::string& path);
};

}  // namespace lumo
