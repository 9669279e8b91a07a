#include "engine/platform/ZipReader.h"

#include <minizip/unzip.h>
#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
  /// As the archive's directory states them.
  uint64_t packedSize = 0;
  uLong crc = 0;
  int method = 0;
  bool encrypted = false;
};

std::optional<Entry> describeCurrent(unzFile zip) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;

  Entry entry{.name = std::string(info.size_filename, '\0'),
              .size = info.uncompressed_size,
              .packedSize = info.compressed_size,
              .crc = info.crc,
              .method = static_cast<int>(info.compression_method),
              .encrypted = (info.flag & 1) != 0};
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

#if defined(__x86_64__)
/// Carries `value` over 128 bits or more, onto `next`.
[[gnu::target("pclmul,sse4.1")]] __m128i fold(__m128i value, __m128i by, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(value, by, 0x00), _mm_clmulepi64_si128(value, by, 0x11)),
                       next);
}

/// The CRC of `bytes`, a multiple of 16 and at least 64 of them, as zlib gives it: the input is folded 64 bytes at a
/// time by carry-less multiplications, then reduced to 32 bits. It takes a small part of the time of zlib's tables.
[[gnu::target("pclmul,sse4.1")]] uint32_t foldedCrc(const char* bytes, size_t size) {
  // x^n mod P for the distances folded over (512 ± 32, 128 ± 32 and 64 bits), then P and the Barrett quotient, all
  // bit-reflected.
  const __m128i byFour = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  const __m128i byOne = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  const __m128i toWord = _mm_set_epi64x(0, 0x163cd6124);
  const __m128i reduce = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

  const auto load = [bytes](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)); };
  __m128i a = _mm_xor_si128(load(0), _mm_cvtsi32_si128(-1));
  __m128i b = load(16);
  __m128i c = load(32);
  __m128i d = load(48);
  size_t at = 64;
  for (; at + 64 <= size; at += 64) {
    a = fold(a, byFour, load(at));
    b = fold(b, byFour, load(at + 16));
    c = fold(c, byFour, load(at + 32));
    d = fold(d, byFour, load(at + 48));
  }
  a = fold(fold(fold(a, byOne, b), byOne, c), byOne, d);
  for (; at < size; at += 16) a = fold(a, byOne, load(at));

  a = _mm_xor_si128(_mm_srli_si128(a, 8), _mm_clmulepi64_si128(byOne, a, 0x01));
  a = _mm_xor_si128(_mm_srli_si128(a, 4), _mm_clmulepi64_si128(_mm_and_si128(a, low32), toWord, 0x00));
  __m128i quotient = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(a, low32), reduce, 0x10), low32);
  a = _mm_xor_si128(a, _mm_clmulepi64_si128(quotient, reduce, 0x00));
  return ~static_cast<uint32_t>(_mm_extract_epi32(a, 1));
}
#endif

/// The CRC-32 of a zip entry.
uLong checksum(const char* bytes, size_t size) {
#if defined(__x86_64__)
  static const bool folds = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  constexpr size_t kLeastFolded = 64;
  if (folds && size >= kLeastFolded) {
    const size_t folded = size & ~size_t{15};
    return crc32_z(foldedCrc(bytes, folded), reinterpret_cast<const Bytef*>(bytes + folded), size - folded);
  }
#endif
  return crc32_z(0, reinterpret_cast<const Bytef*>(bytes), size);
}

/// Inflates an entry of an archive in memory from where its bytes lie, in one pass.
bool unpackInPlace(unzFile zip, const std::string& archive, const Entry& entry, char* out) {
  // Opened raw, minizip checks the entry's local header and tells where its data start, and reads nothing.
  if (entry.encrypted || unzGoToFilePos64(zip, &entry.position) != UNZ_OK ||
      unzOpenCurrentFile2(zip, nullptr, nullptr, 1) != UNZ_OK) {
    return false;
  }
  const ZPOS64_T start = unzGetCurrentFileZStreamPos64(zip);
  if (unzCloseCurrentFile(zip) != UNZ_OK || start > archive.size() || entry.packedSize > archive.size() - start) {
    return false;
  }
  const auto* packed = reinterpret_cast<const Bytef*>(archive.data() + start);

  if (entry.method == 0) {
    if (entry.packedSize != entry.size) return false;
    std::memcpy(out, packed, entry.size);
  } else if (entry.method == Z_DEFLATED) {
    if (entry.packedSize > std::numeric_limits<uInt>::max()) return false;
    z_stream inflater{};
    if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK) return false;
    inflater.next_in = const_cast<Bytef*>(packed);  // zlib does not write through it
    inflater.avail_in = static_cast<uInt>(entry.packedSize);
    inflater.next_out = reinterpret_cast<Bytef*>(out);
    inflater.avail_out = static_cast<uInt>(entry.size);
    // All the output fits, so zlib keeps no window of its own.
    const int status = inflate(&inflater, Z_FINISH);
    const bool whole = status == Z_STREAM_END && inflater.total_out == entry.size;
    inflateEnd(&inflater);
    if (!whole) return false;
  } else {
    return false;
  }
  return checksum(out, entry.size) == entry.crc;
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
  bool inMemory = false;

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
  archive->inMemory = true;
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
  if (index >= getEntryCount() || !acceptsName(getEntryName(index))) return false;
  if (archive_->entries[index].size > kLargestReserve) return readStreamed(index, bytes);
  bytes.resize(archive_->entries[index].size);
  return unpack(index, bytes.data());
}

std::optional<std::span<char>> ZipReader::readInto(size_t index, std::string& room) {
  if (index >= getEntryCount() || !acceptsName(getEntryName(index))) return std::nullopt;
  const size_t size = archive_->entries[index].size;
  if (size > kLargestReserve) {
    if (!readStreamed(index, room)) return std::nullopt;
    return std::span(room.data(), room.size());
  }
  // The room only grows, so that it is not filled with zeros each time before it is overwritten.
  if (room.size() <= size) room.resize(size + 1);
  if (!unpack(index, room.data())) return std::nullopt;
  room[size] = '\0';
  return std::span(room.data(), size);
}

bool ZipReader::readStreamed(size_t index, std::string& bytes) {
  bytes.clear();
  const auto append = [&bytes](std::string_view chunk) {
    bytes += chunk;
    return true;
  };
  return stream(index, append);
}

/// An entry small enough to trust its stated size with the room, which it must fill exactly.
bool ZipReader::unpack(size_t index, char* out) {
  const Entry& entry = archive_->entries[index];
  if (archive_->inMemory) {
    if (unpackInPlace(archive_->zip, archive_->memory.bytes, entry, out)) return true;
    logError("zip entry cannot be unpacked: %s", entry.name.c_str());
    return false;
  }

  unzFile zip = archive_->zip;
  if (unzGoToFilePos64(zip, &entry.position) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    size_t filled = 0;
    while (filled < entry.size) {
      const auto wanted = static_cast<unsigned>(std::min<size_t>(entry.size - filled, std::numeric_limits<int>::max()));
      const int count = unzReadCurrentFile(zip, out + filled, wanted);
      if (count <= 0) break;
      filled += static_cast<size_t>(count);
    }
    char beyond = 0;
    const bool whole = filled == entry.size && unzReadCurrentFile(zip, &beyond, 1) == 0;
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

  // What is unpacked, or taken back, may lie where names were found before.
  Files::getInstance().forgetResolved();
  for (size_t i = 0; i < getEntryCount(); ++i) {
    if ((progress && !progress(i, getEntryCount())) || !extract(i, unpacking)) {
      unpacking.undo();
      Files::getInstance().forgetResolved();
      return false;
    }
  }
  Files::getInstance().forgetResolved();
  return true;
}

}  // namespace engine
