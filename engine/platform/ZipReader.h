#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// What one archive may unpack to, beyond the reach of any real one. Its size counts as at least one mebibyte for the
/// ratio, so that small archives of well-packed text are not refused.
struct ZipLimits {
  uint64_t mostBytes = uint64_t{1} << 30;
  uint64_t mostRatio = 200;

  /// From the settings "unpackMostMebibytes" and "unpackMostRatio", which default to the above. Main thread only.
  static ZipLimits fromSettings();
};

/// Reads a zip archive from a file or from memory. Every failure is logged. The entries of an archive in memory are
/// inflated from where they lie, without a copy of their packed bytes.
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
  /// The same into `bytes`, whose room is used again; false, with `bytes` of no value, when the entry cannot be read.
  bool read(size_t index, std::string& bytes);
  /// The same into the front of `room`, followed by a NUL. The room only grows from entry to entry, and what it held
  /// before is overwritten, not cleared first. Nothing when the entry cannot be read.
  std::optional<std::span<char>> readInto(size_t index, std::string& room);

  /// Unpacks everything below `folder`. An entry is written no further than its stated size and the limits allow; at
  /// the first entry that fails, or a cancel, everything that this call wrote is removed again.
  bool extractAll(const std::string& folder, const Progress& progress = {}, const ZipLimits& limits = {});

 private:
  struct Archive;
  using Sink = std::function<bool(std::string_view chunk)>;

  explicit ZipReader(std::unique_ptr<Archive> archive);
  static std::unique_ptr<ZipReader> index(std::unique_ptr<Archive> archive, const char* description);
  bool stream(size_t index, const Sink& sink);
  bool readStreamed(size_t index, std::string& bytes);
  bool unpack(size_t index, char* out);
  struct Unpacking;
  bool extract(size_t index, Unpacking& unpacking);

  std::unique_ptr<Archive> archive_;
};

}  // namespace engine
