#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>

namespace velmora {

/// Reads the archive of the configuration tables.
class CfgZip {
 public:
  /// The text is followed by a NUL. The visitor may use it up, parsing in it: it is not read again.
  using Visitor = std::function<void(const std::string& name, std::span<char> text)>;

  /// Hands over the text of every top-level entry under its name, each as soon as it is read, in the archive's order
  /// and in one buffer used again. Entries of one name make one text, handed over with the last of them. An entry that
  /// cannot be read is logged and left out.
  static void visitCfgZipData(const std::string& path, const Visitor& visit);
  /// The same texts, gathered by name.
  static void readCfgZipData(const std::string& path, std::map<std::string, std::string>* entries);

  /// Reads a plain file and ends the text with a NUL. Throws std::runtime_error when the file cannot be opened.
  static void readFileData(const std::string& path, std::string* text);
};

}  // namespace velmora
