#pragma once

#include <map>
#include <string>

namespace velmora {

/// Reads the archive of the configuration tables.
class CfgZip {
 public:
  /// Adds the text of every top-level entry under its name. An entry that cannot be read is logged and left out.
  static void readCfgZipData(const std::string& path, std::map<std::string, std::string>* entries);

  /// Reads a plain file and ends the text with a NUL. Throws std::runtime_error when the file cannot be opened.
  static void readFileData(const std::string& path, std::string* text);
};

}  // namespace velmora
