/*
 * Reads armature files, parses them and registers the results by path and by name. `addFile` runs
 * `readFile`, which reads and parses without holding the mutex, then `add`, which fills both maps
 * under it. A third map keeps the last parse of each path and survives `removeFile`, so an
 * unchanged file that is added again is read but not parsed.
 */
#include "engine/armature/ArmatureLibrary.h"

#include <functional>

#include "engine/platform/Files.h"

namespace engine {

ArmatureLibrary& ArmatureLibrary::getInstance() {
  static ArmatureLibrary library;
  return library;
}

std::shared_ptr<const ArmatureData> ArmatureLibrary::readFile(const std::string& path) {
  ArmatureLibrary& library = getInstance();
  if (library.failed_.has(path)) return nullptr;
  // Taken before the read, so that a failure is recorded with the time the attempt began, even
  // when it is the parse that fails.
  const uint64_t readAt = FailedReads::now();
  const std::optional<std::string> json = Files::getInstance().read(path);
  if (!json) {
    library.failed_.add(path, readAt);
    return nullptr;
  }
  const size_t hash = std::hash<std::string_view>{}(*json);
  {
    const std::lock_guard lock(library.mutex_);
    const auto known = library.parsed_.find(path);
    if (known != library.parsed_.end() && known->second.size == json->size() && known->second.hash == hash) {
      return known->second.data;
    }
  }
  std::shared_ptr<const ArmatureData> data = ArmatureData::parse(*json, path);
  if (data) {
    const std::lock_guard lock(library.mutex_);
    library.parsed_.insert_or_assign(path, Parsed{json->size(), hash, data});
  } else {
    library.failed_.add(path, readAt);
  }
  return data;
}

void ArmatureLibrary::add(const std::string& path, std::shared_ptr<const ArmatureData> data) {
  const std::lock_guard lock(mutex_);
  // A known path makes the first `emplace` fail, which also skips the name, so the two maps keep
  // one entry each per file.
  if (data && byFile_.emplace(path, data).second) byName_.emplace(data->name, data);
}

bool ArmatureLibrary::addFile(const std::string& path) {
  if (!hasFile(path)) add(path, readFile(path));
  return hasFile(path);
}

bool ArmatureLibrary::hasFile(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return byFile_.contains(path);
}

void ArmatureLibrary::removeFile(const std::string& path) {
  const std::lock_guard lock(mutex_);
  const auto file = byFile_.extract(path);
  if (!file) return;
  // Files may share a name, so the walk goes on to the entry that holds this very data. It ends
  // because `add` fills both maps together.
  auto entry = byName_.lower_bound(file.mapped()->name);
  while (entry->second != file.mapped()) ++entry;
  byName_.erase(entry);
}

void ArmatureLibrary::clear() {
  const std::lock_guard lock(mutex_);
  byFile_.clear();
  byName_.clear();
  parsed_.clear();
  failed_.clear();
}

std::shared_ptr<const ArmatureData> ArmatureLibrary::find(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  const auto [first, last] = byName_.equal_range(name);
  // A multimap puts a new equal key after the others, so the last of the range was registered
  // latest. Once that is removed, the one before it is found again.
  return first == last ? nullptr : std::prev(last)->second;
}

}  // namespace engine
