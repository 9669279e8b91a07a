#pragma once

#include <cstdint>
#include <string>

namespace velmora {

/// Calls the static methods of one Java class. When a method cannot be found or throws, the call answers "" or 0. No
/// reference outlives a call.
class JavaClass {
 public:
  explicit constexpr JavaClass(const char* path) : path_(path) {}

  void call(const char* method) const;
  void call(const char* method, bool argument) const;
  void call(const char* method, int32_t argument) const;
  void call(const char* method, int64_t argument) const;
  void call(const char* method, const std::string& argument) const;
  int getInt(const char* method) const;
  std::string getString(const char* method) const;

 private:
  const char* path_;
};

}  // namespace velmora
