#pragma once

#include <string>
#include <vector>

namespace assetbuild {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

/// The bytes of a zip archive; the same entries always give the same bytes. Throws `SourceError` on failure.
std::string packZip(const std::vector<ZipEntry>& entries);

}  // namespace assetbuild
