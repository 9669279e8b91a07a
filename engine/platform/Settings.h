#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// Small values that outlive the process, kept in "settings.json" in the writable folder. Main thread only.
///
/// A value that is absent, or of another type than asked for, gives the default. A damaged file reads as empty.
class Settings {
 public:
  /// Reads the file on first use, and again when the writable folder has moved.
  static Settings& getInstance();

  bool getBool(const std::string& key, bool fallback = false) const;
  /// A stored whole number beyond the range of `int` gives the default.
  int getInt(const std::string& key, int fallback = 0) const;
  int64_t getInt64(const std::string& key, int64_t fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;

  void setBool(const std::string& key, bool value) { set(key, value); }
  void setInt(const std::string& key, int value) { set(key, int64_t{value}); }
  void setInt64(const std::string& key, int64_t value) { set(key, value); }
  void setString(const std::string& key, const std::string& value) { set(key, value); }
  void remove(const std::string& key);

  /// Writes the changes, replacing the file atomically. The host also does so on leaving the foreground and at exit.
  bool flush();
  /// Drops what is in memory for what the file holds.
  void reload();

 private:
  using Entry = std::variant<bool, int64_t, std::string>;

  template <class T>
  T get(const std::string& key, const T& fallback) const;
  void set(const std::string& key, Entry value);

  std::string path_;
  std::map<std::string, Entry> entries_;
  bool changed_ = false;
};

}  // namespace engine
