#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

/// The files of the asset tree, by their path as the game asks for them ("image/ui/panel.png").
///
/// Steps first plan their outputs; `write` then makes, in parallel, those whose recipe differs from the last build's.
/// A recipe is any text that changes whenever the output would. Makers run on worker threads and may throw.
class OutputTree {
 public:
  struct Summary {
    size_t made = 0;
    size_t kept = 0;
    size_t removed = 0;
  };

  explicit OutputTree(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

  void add(const Place& place, std::string path, std::string_view recipe, std::function<std::string()> make);
  /// A file whose content is at hand already.
  void addBytes(const Place& place, std::string path, const std::string& bytes);
  void addCopy(const Place& place, std::string path, const std::filesystem::path& original);
  /// Files that are made together; `make` answers their contents in the order of `paths`.
  void addGroup(const Place& place, std::vector<std::string> paths, std::string_view recipe,
                std::function<std::vector<std::string>()> make);

  bool contains(std::string_view path) const { return owners_.contains(path); }
  std::vector<std::string> paths() const;

  /// Brings `directory` up to date and records the recipes in `manifest`. A new `toolVersion` remakes everything.
  Summary write(const std::filesystem::path& directory, const std::filesystem::path& manifest,
                std::string_view toolVersion);

 private:
  struct Job {
    Place place;
    std::vector<std::string> paths;
    size_t recipeHash;
    std::function<std::vector<std::string>()> make;
  };

  bool run(const Job& job, const std::filesystem::path& directory);
  size_t removeStrays(const std::filesystem::path& directory) const;

  Diagnostics& diagnostics_;
  std::vector<Job> jobs_;
  std::map<std::string, Place, std::less<>> owners_;
};

}  // namespace assetbuild
