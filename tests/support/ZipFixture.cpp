/*
 * Builds zip archives with minizip in a temporary folder and returns their bytes, so nothing stays
 * on disk for the caller to remove. makeZip writes ordinary entries, while makeBomb compresses a
 * run of zeros itself and inserts the finished stream, which lets the header state a size of the
 * caller's choosing.
 */
#include "tests/support/ZipFixture.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>

#include "engine/platform/Files.h"
#include "tests/support/Folders.h"

namespace test {

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate) {
  const TempFolder folder;
  const std::string path = folder / "fixture.zip";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [name, content] : entries) {
    zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, content.data(), content.size());
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  // Read only after zipClose, which writes the central directory; the folder lives until the
  // function returns.
  return engine::Files::getInstance().read(path).value();
}

std::string makeBomb(const std::string& name, uint64_t inflated, uint64_t stated,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  // A raw deflate stream of zeros, and their CRC.
  const std::string zeros(size_t{1} << 20, '\0');
  std::string packed;
  uLong crc = crc32(0, nullptr, 0);
  z_stream deflater{};
  // Negative window bits give a bare deflate stream without zlib's header and trailer, which is
  // the form a zip entry holds.
  deflateInit2(&deflater, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::string out(size_t{1} << 16, '\0');
  // Feeds the same 1 MiB buffer again and again. For 2.5 MiB it takes 1, 1 and 0.5 MiB, the last
  // with Z_FINISH; for 0 it still runs once, to end the stream.
  for (uint64_t left = inflated;;) {
    const auto size = static_cast<uInt>(std::min<uint64_t>(left, zeros.size()));
    left -= size;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), size);
    deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    deflater.avail_in = size;
    int status = Z_OK;
    do {
      deflater.next_out = reinterpret_cast<Bytef*>(out.data());
      deflater.avail_out = static_cast<uInt>(out.size());
      // A completely filled output buffer may mean that more is pending, so deflate is called
      // again until it leaves room.
      status = deflate(&deflater, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      packed.append(out.data(), out.size() - deflater.avail_out);
    } while (deflater.avail_out == 0);
    if (left == 0 && status == Z_STREAM_END) break;
  }
  deflateEnd(&deflater);

  const TempFolder folder;
  const std::string path = folder / "bomb.zip";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const auto& [entry, content] : entries) {
    zipOpenNewFileInZip(zip, entry.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
    zipWriteInFileInZip(zip, content.data(), content.size());
    zipCloseFileInZip(zip);
  }
  // The last two arguments select raw mode, in which the bytes are stored as already compressed,
  // and zip64 fields for sizes beyond 32 bits.
  zipOpenNewFileInZip2_64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION,
                          1, 1);
  zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size()));
  // In raw mode the size and CRC come from the caller: the CRC is that of the real zeros, while
  // the size is whatever was asked for, even if it differs from `inflated`.
  zipCloseFileInZipRaw64(zip, stated, crc);
  zipClose(zip, nullptr);
  return engine::Files::getInstance().read(path).value();
}

}  // namespace test
