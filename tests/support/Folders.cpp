/*
 * Finds the build's folders from where the running program lies, not from the working directory,
 * and gives tests places for pictures and temporary files.
 */
#include "tests/support/Folders.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/platform/Files.h"

namespace test {

namespace fs = std::filesystem;

// Two steps up from the program: `build/release/bin/tests` gives `build/release`.
fs::path buildFolder() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

fs::path sourceFolder() { return buildFolder().parent_path().parent_path(); }

// Build kinds share one `shots` folder, and a name may hold slashes, as in `edges/a`.
std::string shotPath(const std::string& name) {
  const fs::path path = buildFolder().parent_path() / "shots" / (name + ".png");
  fs::create_directories(path.parent_path());
  return path;
}

TempFolder::TempFolder() {
  std::string pattern = fs::temp_directory_path() / "velmora-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::write(std::string_view name, std::string_view content) const {
  const fs::path file = path_ / name;
  fs::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the content is written before the
  // path is returned.
  std::ofstream(file, std::ios::binary) << content;
  // Where the game finds its files is remembered; a test puts its own among them as an update would.
  engine::Files::getInstance().forgetResolved();
  return file;
}

}  // namespace test
