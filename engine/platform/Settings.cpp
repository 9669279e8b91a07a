/*
 * Keeps typed values in a map and mirrors them in a JSON file. Loading fills the map, the getters
 * and setters work on memory alone, and flush writes the whole map back if the changed flag is
 * set. Whole numbers are stored as 64 bits whichever setter was used, so both integer getters find
 * them.
 */
#include "engine/platform/Settings.h"

#include <json/json.h>

#include <fstream>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// A file that cannot be opened gives a null value without a warning; reload iterates over null as
// over an empty object.
Json::Value readObject(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {};
  try {
    Json::Value root;
    if (Json::parseFromStream(Json::CharReaderBuilder(), file, &root, nullptr) && root.isObject()) return root;
  } catch (const Json::Exception&) {
    // Nested too deeply: damaged like any other.
  }
  logWarning("%s is damaged; starting with empty settings", path.c_str());
  return {};
}

}  // namespace

Settings& Settings::getInstance() {
  static Settings instance;
  // Compared on each call; a new path reloads the map, so changes not yet flushed to the old one
  // are dropped.
  if (std::string path = Files::getInstance().getWritablePath() + "settings.json"; path != instance.path_) {
    instance.path_ = std::move(path);
    instance.reload();
  }
  return instance;
}

template <class T>
T Settings::get(const std::string& key, const T& fallback) const {
  const auto entry = entries_.find(key);
  const T* value = entry != entries_.end() ? std::get_if<T>(&entry->second) : nullptr;
  return value ? *value : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const { return get(key, fallback); }

int Settings::getInt(const std::string& key, int fallback) const {
  // A stored 3000000000 gives the fallback instead of a truncated number.
  const int64_t value = get<int64_t>(key, fallback);
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? static_cast<int>(value)
                                                                                              : fallback;
}

int64_t Settings::getInt64(const std::string& key, int64_t fallback) const { return get(key, fallback); }

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  return get(key, fallback);
}

void Settings::set(const std::string& key, Entry value) {
  // An existing entry is left as it was here, so the next line can compare old with new; storing
  // an equal value causes no write.
  const auto [entry, added] = entries_.try_emplace(key, value);
  changed_ |= added || entry->second != value;
  entry->second = std::move(value);
}

void Settings::remove(const std::string& key) { changed_ |= entries_.erase(key) > 0; }

bool Settings::flush() {
  if (!changed_) return true;
  Json::Value root(Json::objectValue);
  for (const auto& [key, entry] : entries_) {
    root[key] = std::visit([](const auto& value) { return Json::Value(value); }, entry);
  }
  Json::StreamWriterBuilder writer;
  writer["emitUTF8"] = true;  // keeps every byte of a text, valid or not
  // A failed write leaves the flag set, so the next flush tries again.
  changed_ = !Files::writeAtomically(path_, Json::writeString(writer, root));
  return !changed_;
}

void Settings::reload() {
  entries_.clear();
  changed_ = false;
  const Json::Value root = readObject(path_);
  for (auto member = root.begin(); member != root.end(); ++member) {
    // Nulls, arrays, objects and fractions such as 2.5 pass none of these tests, so they stay out
    // of the map and of the next file written.
    if (member->isBool()) entries_[member.name()] = member->asBool();
    if (member->isInt64()) entries_[member.name()] = member->asInt64();
    if (member->isString()) entries_[member.name()] = member->asString();
  }
}

}  // namespace engine
