/*
 * Packs entries into a zip archive by letting minizip write to an in-memory file and reading that
 * back.
 */
#include "devkit/assetbuild/frame/Zip.h"

#include <minizip/zip.h>

#include "devkit/assetbuild/frame/ScratchFile.h"

namespace assetbuild {

namespace {

bool isCompressedAlready(const std::string& name) {
  return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".mp3") || name.ends_with(".zip");
}

bool addEntry(zipFile zip, const ZipEntry& entry) {
  zip_fileinfo info{};
  // A fixed date, 1 January 2000, keeps the clock out of the archive's bytes.
  info.tmz_date.tm_year = 2000;
  info.tmz_date.tm_mday = 1;
  const int method = isCompressedAlready(entry.name) ? 0 : Z_DEFLATED;
  return zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, Z_BEST_SPEED) ==
             ZIP_OK &&
         zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
}

}  // namespace

std::string packZip(const std::vector<ZipEntry>& entries) {
  const ScratchFile file;
  zipFile zip = zipOpen(file.path().c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw SourceError("cannot start a zip archive");
  bool sound = true;
  // After a failure the remaining entries are skipped, but the loop still reaches `zipClose`,
  // which must run to release the archive.
  for (const ZipEntry& entry : entries) sound = sound && addEntry(zip, entry);
  if (zipClose(zip, nullptr) != ZIP_OK || !sound) throw SourceError("cannot write a zip archive");
  // Read after closing, since `zipClose` writes the central directory.
  return file.read();
}

}  // namespace assetbuild
