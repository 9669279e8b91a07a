#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

/// The whole file; throws `SourceError` when it cannot be read.
std::string readFile(const std::filesystem::path& path);
/// Replaces the file in one step, making its directory first; throws when it cannot.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

struct SourceLine {
  Place place;
  std::string text;
};

/// A file below the source root: `<feature>/<name>`.
struct SourceFile {
  std::filesystem::path path;
  std::string feature;
  std::string name;

  Place place(int line = 0) const { return {path.string(), line}; }
  std::string read() const { return readFile(path); }
  /// The lines, untrimmed, without blank ones and those that start with '#'.
  std::vector<SourceLine> lines() const;
};

/// All source files, in path order. Each step takes its own; what no step takes is a fault.
class Sources {
 public:
  explicit Sources(const std::filesystem::path& root);

  std::vector<SourceFile> take(const std::function<bool(const SourceFile&)>& wanted);
  std::vector<SourceFile> takeExtension(std::string_view extension);
  const std::vector<SourceFile>& remaining() const { return files_; }

 private:
  std::vector<SourceFile> files_;
};

}  // namespace assetbuild
