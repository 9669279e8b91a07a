/*
 * Turns names into real paths, and reads, writes and removes files. resolve() consults the
 * remembered names and falls back on find(), which tries the search paths; read() and readPlist()
 * build on it. mutex_ guards the folders and search paths, resolvedMutex_ the remembered names and
 * their count, and where both are needed mutex_ is taken first. forgetResolved() empties that
 * memory and raises the count, by which FailedReads notices a change.
 */
#include "engine/platform/Files.h"

#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/FileHandle.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

// An empty path stays empty, since a slash alone would mean the root of the file system.
std::string asFolder(std::string path) {
  if (!path.empty() && !path.ends_with('/')) path += '/';
  return path;
}

/// Far more than the names of the packaged tree: a caller that makes up names without end does not grow it for ever.
constexpr size_t kMostResolved = 1 << 16;

bool hasType(const std::string& path, mode_t type) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

// The size comes from the open stream, not from the path, so a file renamed over it meanwhile
// cannot mix the two. Fewer bytes than that count as failure.
std::optional<std::string> readWhole(const std::string& path) {
  const FileHandle file(std::fopen(path.c_str(), "rbe"));
  struct stat status;
  if (!file || fstat(fileno(file.get()), &status) != 0) return std::nullopt;

  std::string bytes(status.st_size, '\0');
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return std::nullopt;
  return bytes;
}

const char* textOf(const XMLElement& element) { return element.GetText() ? element.GetText() : ""; }

// Calls itself for nested values. In a dict, a key pairs with the element right after it, a last
// key without one is dropped, and a repeated key keeps its last value. Kinds not listed, such as
// string, become text.
Value plistValue(const XMLElement& element) {
  const std::string_view kind = element.Name();
  if (kind == "dict") {
    ValueMap map;
    for (auto* key = element.FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
      if (const auto* value = key->NextSiblingElement()) map[textOf(*key)] = plistValue(*value);
    }
    return map;
  }
  if (kind == "array") {
    ValueVector values;
    for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
      values.push_back(plistValue(*child));
    }
    return values;
  }
  if (kind == "true" || kind == "false") return kind == "true";
  if (kind == "integer") return element.IntText();
  if (kind == "real") return element.DoubleText();
  return textOf(element);
}

}  // namespace

Files& Files::getInstance() {
  static Files instance;
  return instance;
}

void Files::setPackagedRoot(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  packagedRoot_ = asFolder(fs::absolute(folder));
  forgetResolved();
}

void Files::setWritablePath(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  writablePath_ = asFolder(fs::absolute(folder));
  createTree(writablePath_);
}

std::string Files::getWritablePath() const {
  const std::shared_lock lock(mutex_);
  return writablePath_;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
  const std::lock_guard lock(mutex_);
  searchPaths_.clear();
  for (const std::string& path : paths) searchPaths_.push_back(asFolder(path));
  // Appended last, the packaged files are the fallback: a list of "patch" becomes "patch/",
  // "assets/".
  if (std::ranges::find(searchPaths_, kDefaultRoot) == searchPaths_.end()) searchPaths_.emplace_back(kDefaultRoot);
  forgetResolved();
}

void Files::forgetResolved() {
  const std::lock_guard lock(resolvedMutex_);
  resolved_.clear();
  ++forgotten_;
}

uint64_t Files::getChangeCount() const {
  const std::shared_lock lock(resolvedMutex_);
  return forgotten_;
}

std::vector<std::string> Files::getSearchPaths() const {
  const std::shared_lock lock(mutex_);
  return searchPaths_;
}

// Reads packagedRoot_, so the caller holds mutex_. With the root "/data/", both "assets/a.png" and
// "a.png" become "/data/a.png".
std::string Files::toRealPath(std::string_view path) const {
  if (path.starts_with('/')) return std::string(path);
  if (path.starts_with(kDefaultRoot)) path.remove_prefix(kDefaultRoot.size());
  return std::string(packagedRoot_).append(path);
}

template <class Test>
std::string Files::find(std::string_view name, Test test) const {
  if (name.empty()) return {};
  const std::shared_lock lock(mutex_);
  if (name.starts_with('/') || name.starts_with(kDefaultRoot)) {
    std::string path = toRealPath(name);
    return test(path) ? path : std::string();
  }
  for (const std::string& folder : searchPaths_) {
    std::string path = toRealPath(folder).append(name);
    if (test(path)) return path;
  }
  return {};
}

std::string Files::resolve(std::string_view name) const {
  const bool remembered = !name.empty() && !name.starts_with('/');
  uint64_t forgottenBefore = 0;
  if (remembered) {
    const std::shared_lock lock(resolvedMutex_);
    if (const auto known = resolved_.find(name); known != resolved_.end()) return known->second;
    // Read under the same lock as the miss, so any forgetting during the search below shows as a
    // higher count.
    forgottenBefore = forgotten_;
  }
  std::string path = find(name, [](const std::string& candidate) { return hasType(candidate, S_IFREG); });
  if (remembered && !path.empty()) {
    const std::lock_guard lock(resolvedMutex_);
    // What was found while the search paths changed may be where they no longer lead.
    if (forgotten_ == forgottenBefore) {
      if (resolved_.size() >= kMostResolved) resolved_.clear();
      resolved_.try_emplace(std::string(name), path);
    }
  }
  return path;
}

bool Files::isDirectory(std::string_view name) const {
  return !find(name, [](const std::string& path) { return hasType(path, S_IFDIR); }).empty();
}

std::optional<std::string> Files::read(std::string_view name) const {
  // A name not found resolves to an empty path, which cannot be opened, so both failures end here
  // alike.
  std::optional<std::string> bytes = readWhole(resolve(name));
  if (!bytes) reportMissing("file", name);
  return bytes;
}

ValueMap Files::readPlist(std::string_view name) const {
  const std::optional<std::string> text = read(name);
  if (!text) return {};

  tinyxml2::XMLDocument document;
  document.Parse(text->data(), text->size());
  // The handle passes null along the chain, so broken XML, another root element and a missing dict
  // all end in the one test below.
  const XMLElement* top =
      tinyxml2::XMLConstHandle(document).FirstChildElement("plist").FirstChildElement("dict").ToElement();
  if (!top) {
    logError("%s is not a property list", std::string(name).c_str());
    return {};
  }
  return std::move(plistValue(*top).editValueMap());
}

bool Files::createTree(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  // Judged by what is there, because create_directories() returns false for a folder that already
  // existed.
  return hasType(folder, S_IFDIR);
}

bool Files::removeTree(const std::string& path) {
  getInstance().forgetResolved();
  // A trailing slash would make a link stand for its target.
  const std::string entry = path.substr(0, path.find_last_not_of('/') + 1);
  // A path of slashes alone trims to nothing, as npos + 1 is 0, so "/" is refused.
  if (entry.empty()) return false;
  std::error_code error;
  fs::remove_all(entry, error);
  return !error;
}

bool Files::isSearched(const std::string& path) const {
  // Without its trailing separator, a folder's last part is its own name.
  const auto real = [](const std::string& name, std::error_code& error) {
    fs::path found = fs::weakly_canonical(name, error);
    return found.has_filename() ? found : found.parent_path();
  };
  std::error_code error;
  const fs::path file = real(path, error);
  // When it cannot be told, the answer is yes: forgetting needlessly costs no more than looking
  // again.
  if (error) return true;
  const std::shared_lock lock(mutex_);
  return std::ranges::any_of(searchPaths_, [&](const std::string& folder) {
    const fs::path root = real(toRealPath(folder), error);
    // Compares whole parts, so the root "/data/up" holds "/data/up/a.png" but not
    // "/data/update/a.png".
    return error || std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
  });
}

bool Files::writeAtomically(const std::string& path, std::string_view bytes) {
  // Lies beside the target, since rename() replaces atomically only within one file system, and
  // bears the thread's id, so that two threads writing one path do not share a draft.
  const std::string draft = path + ".new" + std::to_string(gettid());
  FileHandle file(std::fopen(draft.c_str(), "wbe"));
  // The bytes reach the disk before the rename; otherwise a power cut could leave the new name on
  // an incomplete file.
  const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
  file.reset();
  if (written && std::rename(draft.c_str(), path.c_str()) == 0) {
    if (getInstance().isSearched(path)) getInstance().forgetResolved();
    return true;
  }

  std::remove(draft.c_str());
  logError("cannot write %s", path.c_str());
  return false;
}

// Compares whole steps: "a/../b" is refused, "a..b/c" passes.
bool isConfinedPath(std::string_view name) {
  const fs::path path(name);
  return !path.is_absolute() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace engine
