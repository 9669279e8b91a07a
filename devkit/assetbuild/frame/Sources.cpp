/*
 * Reads and replaces whole files, and hands out the source files below a root. `Sources` lists
 * them once, sorted; the take methods then move the matching ones out, so a file goes to the first
 * step that wants it.
 */
#include "devkit/assetbuild/frame/Sources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SourceError("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // The partial file lies beside its target, so the rename stays within one file system and
  // readers see either the old content or the new.
  const fs::path partial = path.string() + ".partial";
  std::ofstream file(partial, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk shows up in the check below.
  file.close();
  if (!file) throw SourceError("cannot write " + path.string());
  fs::rename(partial, path);
}

std::vector<SourceLine> SourceFile::lines() const {
  std::vector<SourceLine> lines;
  int number = 0;
  for (std::string& text : split(read(), '\n')) {
    // Skipped lines are counted too, so places match the file as an editor shows it.
    ++number;
    const std::string_view content = trim(text);
    if (!content.empty() && content.front() != '#') lines.push_back({place(number), std::move(text)});
  }
  return lines;
}

Sources::Sources(const fs::path& root) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || path.extension() == ".md" || path.filename().string().starts_with('.')) continue;
    const std::string relative = path.lexically_relative(root).generic_string();
    // "ui/icons/a.txt" gives feature "ui" and name "icons/a.txt". Files directly in the root have
    // no feature and are left out.
    const size_t slash = relative.find('/');
    if (slash != std::string::npos) files_.push_back({path, relative.substr(0, slash), relative.substr(slash + 1)});
  }
  std::ranges::sort(files_, {}, &SourceFile::path);
}

std::vector<SourceFile> Sources::take(const std::function<bool(const SourceFile&)>& wanted) {
  std::vector<SourceFile> taken;
  std::vector<SourceFile> left;
  for (SourceFile& file : files_) (wanted(file) ? taken : left).push_back(std::move(file));
  files_ = std::move(left);
  return taken;
}

std::vector<SourceFile> Sources::takeExtension(std::string_view extension) {
  return take([&](const SourceFile& file) { return file.name.ends_with(extension); });
}

}  // namespace assetbuild
