#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads a zip archive from a file or from memory. Every failure is logged.
///
/// An entry whose bytes do not match its CRC, or whose name is absolute or has a ".." step, cannot be read or
/// extracted. One reader serves one thread at a time.
class ZipReader {
 public:
  /// Told the index of the entry about to be extracted and the number of entries; false cancels.
  using Progress = std::function<bool(size_t index, size_t count)>;

  /// Null when it is not an archive. `path` is a real path.
  static std::unique_ptr<ZipReader> openFile(const std::string& path);
  static std::unique_ptr<ZipReader> openMemory(std::string bytes);
  ~ZipReader();

  size_t getEntryCount() const;
  /// A folder's name ends in "/".
  const std::string& getEntryName(size_t index) const;
  std::optional<std::string> read(size_t index);

  /// Unpacks everything below `folder`, stopping at the first entry that fails; that entry leaves no file.
  bool extractAll(const std::string& folder, const Progress& progress = {});

 private:
  struct Archive;
  using Sink = std::function<bool(std::string_view chunk)>;

  explicit ZipReader(std::unique_ptr<Archive> archive);
  static std::unique_ptr<ZipReader> index(std::unique_ptr<Archive> archive, const char* description);
  bool stream(size_t index, const Sink& sink);
  bool extract(size_t index, const std::string& folder);

  std::unique_ptr<Archive> archive_;
};

}  // namespace engine
