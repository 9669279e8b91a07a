#include <fnmatch.h>

#include <algorithm>

#include "Classes/view/common/screen/PictureFade.h"
#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/frame/Zip.h"

namespace assetbuild {

namespace fs = std::filesystem;

namespace {

/// A picture's fade goes where its picture goes.
bool isPackaged(const Build& build, std::string path) {
  if (path.ends_with(velmora::kFadeSuffix)) path.resize(path.size() - velmora::kFadeSuffix.size());
  return std::ranges::any_of(
      build.packaged, [&](const std::string& pattern) { return fnmatch(pattern.c_str(), path.c_str(), 0) == 0; });
}

}  // namespace

void writeExpansion(Build& build, const fs::path& tree, const fs::path& target) {
  const Place place{target.string()};
  const std::string language = std::string(kLanguageDirectory) + "/";
  OutputTree packaged(build.diagnostics);
  std::vector<ZipEntry> entries;
  for (const std::string& path : build.output.paths()) {
    if (isPackaged(build, path)) {
      packaged.addCopy(place, language + path, tree / path);
    } else {
      entries.push_back({std::string("assets/").append(language).append(path), readFile(tree / path)});
    }
  }
  packaged.write(target / "packaged", target / "packaged.manifest", "copies");

  // The host offers the archive again when it is newer than what was unpacked, so an unchanged one keeps its date.
  const fs::path archive = target / "main.obb";
  const std::string bytes = packZip(entries);
  if (!fs::exists(archive) || readFile(archive) != bytes) writeFile(archive, bytes);
}

}  // namespace assetbuild
