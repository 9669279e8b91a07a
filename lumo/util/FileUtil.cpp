/*
 * Creates and deletes files and directories, with delDirectory emptying a tree depth first and
 * handing whatever is no real directory to delFile.
 */
#include "lumo/util/FileUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Files.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

constexpr int kIndentStep = 4;

bool isRealDirectory(const fs::path& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link to a directory counts as a plain entry and
  // its target is left alone.
  return fs::is_directory(fs::symlink_status(path, ignored));
}

}  // namespace

int FileUtil::delDirectory(const std::string& path, int indent) {
  // With a trailing slash the system would look through a link.
  const fs::path directory = path.substr(0, path.find_last_not_of('/') + 1);
  std::error_code error;
  fs::directory_iterator entry(directory, error);
  // A path of slashes alone has become empty by now and ends here too.
  if (error || !isRealDirectory(directory)) {
    std::fprintf(stderr, "cannot open directory: %s\n", path.c_str());
    return -1;
  }
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const fs::path& child = entry->path();
    if (isRealDirectory(child)) {
      delDirectory(child, indent + kIndentStep);
      std::printf("%*s%s/\n", indent, "", child.filename().c_str());
    } else {
      delFile(child);
      std::printf("%*s%s\n", indent, "", child.filename().c_str());
    }
  }
  // rmdir takes only an empty directory, so an entry that could not be deleted above surfaces here
  // as -1.
  return ::rmdir(directory.c_str());
}

bool FileUtil::createDirectory(const std::string& path) {
  // The process's umask would strip bits from the mode, 022 turning 0777 into 0755, so it is
  // cleared for this one call.
  const mode_t previousMask = ::umask(0);
  const bool created = ::mkdir(path.c_str(), S_IRWXU | S_IRWXG | S_IRWXO) == 0;
  ::umask(previousMask);
  std::error_code ignored;
  // mkdir also fails when the path exists; a directory there counts as success, a plain file does
  // not.
  return created || fs::is_directory(path, ignored);
}

int FileUtil::delFile(const std::string& path) {
  // Where the name was found is no longer where it lies.
  engine::Files::getInstance().forgetResolved();
  return std::remove(path.c_str());
}

}  // namespace lumo
