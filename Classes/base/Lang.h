#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// The text tables of "lang/": every text that the player reads, by file, group and key path.
///
///     Lang::get("view", "comm", "tips", "no_func")
///     formatText(Lang::get("view", "buy", "tips", "buy_strength"), price, amount)
class Lang {
 public:
  /// Stands in for a text that the tables lack.
  static constexpr std::string_view kMissing = "error";

  /// Loads the tables unless they are loaded; `destroy` first to reload.
  static void parse();
  static void destroy();

  template <class... Keys>
  static std::string get(std::string_view file, std::string_view group, const Keys&... keys) {
    return textAt(file, group, {std::string_view(keys)...});
  }

  /// Appends the texts of the list at that path; leaves `out` alone if there is no list.
  template <class... Keys>
  static void getVector(std::vector<std::string>* out, std::string_view file, std::string_view group,
                        const Keys&... keys) {
    appendListAt(out, file, group, {std::string_view(keys)...});
  }

 private:
  using KeyPath = std::initializer_list<std::string_view>;

  static std::string textAt(std::string_view file, std::string_view group, KeyPath keys);
  static void appendListAt(std::vector<std::string>* out, std::string_view file, std::string_view group, KeyPath keys);
};

}  // namespace velmora
