#include "engine/platform/ZipReader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileHandle.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr size_t kChunkSize = size_t{64} << 10;
/// An entry's stated size is only a claim, so no more than this is set aside on its word.
constexpr size_t kLargestReserve = size_t{64} << 20;

/// The file layer through which minizip reads an archive held in memory.
struct MemoryFile {
  std::string bytes;
  size_t position = 0;

  static MemoryFile& of(void* stream) { return *static_cast<MemoryFile*>(stream); }

  zlib_filefunc64_def functions() {
    zlib_filefunc64_def table{};
    table.opaque = this;
    table.zopen64_file = [](void* self, const void*, int) { return self; };
    table.zread_file = [](void*, void* stream, void* out, uLong size) -> uLong {
      MemoryFile& file = of(stream);
      const size_t count = file.bytes.copy(static_cast<char*>(out), size, file.position);
      file.position += count;
      return count;
    };
    table.ztell64_file = [](void*, void* stream) -> ZPOS64_T { return of(stream).position; };
    table.zseek64_file = [](void*, void* stream, ZPOS64_T offset, int origin) -> long {
      MemoryFile& file = of(stream);
      size_t base = 0;
      if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file.position;
      if (origin == ZLIB_FILEFUNC_SEEK_END) base = file.bytes.size();
      if (offset > file.bytes.size() - base) return -1;
      file.position = base + offset;
      return 0;
    };
    table.zclose_file = table.zerror_file = [](void*, void*) { return 0; };
    return table;
  }
};

struct Entry {
  std::string name;
  size_t size = 0;
  unz64_file_pos position{};
};

std::optional<Entry> describeCurrent(unzFile zip) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;

  Entry entry{std::string(info.size_filename, '\0'), info.uncompressed_size};
  if (unzGetCurrentFileInfo64(zip, nullptr, entry.name.data(), entry.name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzGetFilePos64(zip, &entry.position) != UNZ_OK) {
    return std::nullopt;
  }
  return entry;
}

/// An archive without entries is its end record alone, which minizip does not find at the very start of a file.
constexpr std::array<char, 22> kEmptyArchive{'P', 'K', 5, 6};

bool isEmptyArchive(const std::string& path) {
  std::array<char, kEmptyArchive.size() + 1> start{};
  const FileHandle file(std::fopen(path.c_str(), "rbe"));
  const size_t count = file ? std::fread(start.data(), 1, start.size(), file.get()) : 0;
  return std::ranges::equal(std::string_view(start.data(), count), kEmptyArchive);
}

bool acceptsName(const std::string& name) {
  if (!name.empty() && name.find('\0') == std::string::npos && isConfinedPath(name)) return true;
  logError("zip entry name refused: %s", name.c_str());
  return false;
}

}  // namespace

ZipLimits ZipLimits::fromSettings() {
  constexpr ZipLimits kDefaults;
  const Settings& settings = Settings::getInstance();
  const int mebibytes = settings.getInt("unpackMostMebibytes", static_cast<int>(kDefaults.mostBytes >> 20));
  const int ratio = settings.getInt("unpackMostRatio", static_cast<int>(kDefaults.mostRatio));
  return {.mostBytes = static_cast<uint64_t>(std::max(mebibytes, 0)) << 20,
          .mostRatio = static_cast<uint64_t>(std::max(ratio, 0))};
}

struct ZipReader::Archive {
  MemoryFile memory;
  unzFile zip = nullptr;
  std::vector<Entry> entries;
  /// Of the archive itself.
  uint64_t size = 0;

  ~Archive() {
    if (zip) unzClose(zip);
  }

  bool list() {
    unz_global_info64 info;
    if (!zip || unzGetGlobalInfo64(zip, &info) != UNZ_OK) return false;
    for (size_t i = 0; i < info.number_entry; ++i) {
      if ((i == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip)) != UNZ_OK) return false;
      std::optional<Entry> entry = describeCurrent(zip);
      if (!entry) return false;
      entries.push_back(std::move(*entry));
    }
    return true;
  }
};

ZipReader::ZipReader(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::openFile(const std::string& path) {
  auto archive = std::make_unique<Archive>();
  archive->zip = unzOpen64(path.c_str());
  std::error_code ignored;
  archive->size = std::filesystem::file_size(path, ignored);
  if (ignored) archive->size = 0;
  if (!archive->zip && isEmptyArchive(path)) return std::unique_ptr<ZipReader>(new ZipReader(std::move(archive)));
  return index(std::move(archive), path.c_str());
}

std::unique_ptr<ZipReader> ZipReader::openMemory(std::string bytes) {
  auto archive = std::make_unique<Archive>();
  archive->memory.bytes = std::move(bytes);
  archive->size = archive->memory.bytes.size();
  zlib_filefunc64_def functions = archive->memory.functions();
  archive->zip = unzOpen2_64("", &functions);
  return index(std::move(archive), "data in memory");
}

std::unique_ptr<ZipReader> ZipReader::index(std::unique_ptr<Archive> archive, const char* description) {
  if (archive->list()) return std::unique_ptr<ZipReader>(new ZipReader(std::move(archive)));
  logError("not a zip archive: %s", description);
  return nullptr;
}

size_t ZipReader::getEntryCount() const { return archive_->entries.size(); }

const std::string& ZipReader::getEntryName(size_t index) const { return archive_->entries[index].name; }

bool ZipReader::stream(size_t index, const Sink& sink) {
  const Entry& entry = archive_->entries[index];
  unzFile zip = archive_->zip;
  if (unzGoToFilePos64(zip, &entry.position) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    std::array<char, kChunkSize> chunk;
    size_t total = 0;
    int count = 0;
    while ((count = unzReadCurrentFile(zip, chunk.data(), chunk.size())) > 0) {
      if (!sink({chunk.data(), static_cast<size_t>(count)})) break;
      total += count;
    }
    // Closing checks the CRC, but only of an entry that was read to its stated size.
    if (unzCloseCurrentFile(zip) == UNZ_OK && count == 0 && total == entry.size) return true;
  }
  logError("zip entry cannot be unpacked: %s", entry.name.c_str());
  return false;
}

std::optional<std::string> ZipReader::read(size_t index) {
  std::string bytes;
  if (!read(index, bytes)) return std::nullopt;
  return bytes;
}

bool ZipReader::read(size_t index, std::string& bytes) {
  bytes.clear();
  if (index >= getEntryCount() || !acceptsName(getEntryName(index))) return false;

  const Entry& entry = archive_->entries[index];
  if (entry.size > kLargestReserve) {
    const auto append = [&bytes](std::string_view chunk) {
      bytes += chunk;
      return true;
    };
    return stream(index, append);
  }

  // Small enough to trust its stated size with the room: inflated straight into the text, which it must fill exactly.
  unzFile zip = archive_->zip;
  if (unzGoToFilePos64(zip, &entry.position) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    bytes.resize(entry.size);
    size_t filled = 0;
    while (filled < bytes.size()) {
      const auto wanted =
          static_cast<unsigned>(std::min<size_t>(bytes.size() - filled, std::numeric_limits<int>::max()));
      const int count = unzReadCurrentFile(zip, bytes.data() + filled, wanted);
      if (count <= 0) break;
      filled += static_cast<size_t>(count);
    }
    char beyond = 0;
    const bool whole = filled == bytes.size() && unzReadCurrentFile(zip, &beyond, 1) == 0;
    // Closing checks the CRC, but only of an entry that was read to its stated size.
    if (unzCloseCurrentFile(zip) == UNZ_OK && whole) return true;
  }
  logError("zip entry cannot be unpacked: %s", entry.name.c_str());
  return false;
}

/// One call of `extractAll`: where it writes, how much more it may, and what it has made.
struct ZipReader::Unpacking {
  std::filesystem::path folder;
  uint64_t bytesLeft = 0;
  std::vector<std::filesystem::path> made;

  /// Removes what was made, the deepest first, and of the folders only those that are left empty.
  void undo() {
    std::ranges::sort(made, std::greater{});
    for (const std::filesystem::path& path : made) {
      std::error_code ignored;
      if (!std::filesystem::is_directory(path, ignored) || std::filesystem::is_empty(path, ignored)) {
        std::filesystem::remove(path, ignored);
      }
    }
    made.clear();
  }

  /// Notes the folders of `target` that do not exist yet, then makes them.
  bool makeFolders(std::filesystem::path target) {
    target = target.lexically_normal();
    if (!target.has_filename()) target = target.parent_path();
    for (std::filesystem::path step = target; step.has_relative_path(); step = step.parent_path()) {
      std::error_code ignored;
      if (std::filesystem::exists(step, ignored)) break;
      made.push_back(step);
    }
    return Files::createTree(target);
  }
};

bool ZipReader::extract(size_t index, Unpacking& unpacking) {
  const std::string& name = getEntryName(index);
  if (!acceptsName(name)) return false;

  const std::filesystem::path target = unpacking.folder / name;
  const bool hasFolder = unpacking.makeFolders(name.ends_with('/') ? target : target.parent_path());
  if (hasFolder && name.ends_with('/')) return true;

  FileHandle file(hasFolder ? std::fopen(target.c_str(), "wbe") : nullptr);
  if (!file) {
    logError("cannot create %s", target.c_str());
    return false;
  }
  unpacking.made.push_back(target);
  // The stated size is checked as the bytes come, so that an entry that claims little cannot write much.
  uint64_t entryLeft = archive_->entries[index].size;
  const auto write = [&](std::string_view chunk) {
    if (chunk.size() > entryLeft || chunk.size() > unpacking.bytesLeft) {
      logError("zip entry %s unpacks beyond %s", name.c_str(),
               chunk.size() > entryLeft ? "its stated size" : "what the archive may hold");
      return false;
    }
    entryLeft -= chunk.size();
    unpacking.bytesLeft -= chunk.size();
    return std::fwrite(chunk.data(), 1, chunk.size(), file.get()) == chunk.size();
  };
  return stream(index, write) && std::fclose(file.release()) == 0;
}

bool ZipReader::extractAll(const std::string& folder, const Progress& progress, const ZipLimits& limits) {
  constexpr uint64_t kLeastCountedSize = uint64_t{1} << 20;
  const uint64_t counted = std::max(archive_->size, kLeastCountedSize);
  const uint64_t byRatio =
      limits.mostRatio > std::numeric_limits<uint64_t>::max() / counted ? UINT64_MAX : counted * limits.mostRatio;
  Unpacking unpacking{std::filesystem::path(folder), std::min(limits.mostBytes, byRatio), {}};

  // What the entries claim is refused before anything is written.
  uint64_t stated = 0;
  for (const Entry& entry : archive_->entries) {
    stated += std::min<uint64_t>(entry.size, UINT64_MAX - stated);
  }
  if (stated > unpacking.bytesLeft) {
    logError("zip archive refused: it claims %llu bytes, more than the %llu allowed",
             static_cast<unsigned long long>(stated), static_cast<unsigned long long>(unpacking.bytesLeft));
    return false;
  }

  for (size_t i = 0; i < getEntryCount(); ++i) {
    if ((progress && !progress(i, getEntryCount())) || !extract(i, unpacking)) {
      unpacking.undo();
      return false;
    }
  }
  return true;
}

}  // namespace engine
