#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// The build folder that this program lies in (build/release, say).
std::filesystem::path buildFolder();
/// The checkout.
std::filesystem::path sourceFolder();
/// The built asset tree.
inline std::filesystem::path assetFolder() { return buildFolder() / "assets"; }
/// Where a picture of that name belongs: build/shots/NAME.png. Its folder is made.
std::string shotPath(const std::string& name);

/// An empty folder that is removed with all that it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The full path of an entry.
  std::string operator/(std::string_view name) const { return path_ / name; }
  /// Writes a file, with the folders above it, and returns its full path. The game's files look for names afresh.
  std::string write(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace test
