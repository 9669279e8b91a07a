#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/art/ArtReader.h"
#include "devkit/assetbuild/draw/Paint.h"

namespace assetbuild {

/// The words after a style or template. It notes which were asked for, so that a misspelt one is a fault.
/// Where a word is given twice the later holds, so a line can override a definition.
class Options {
 public:
  explicit Options(const Words& words);

  bool flag(std::string_view name) const { return find(Kind::Bare, name).has_value(); }
  std::optional<std::string> value(std::string_view key) const { return find(Kind::Keyed, key); }
  double number(std::string_view key, double fallback) const;
  /// Pixels, or a percentage of `whole`.
  double length(std::string_view key, double whole, double fallback) const;
  /// The index of the value among `names`.
  size_t choice(std::string_view key, std::initializer_list<std::string_view> names, size_t fallback = 0) const;
  std::optional<Paint> paint(std::string_view key) const;
  Paint paint(std::string_view key, const Paint& fallback) const { return paint(key).value_or(fallback); }

  /// The bare colour, glyph and quoted text; the last two are empty when absent.
  std::optional<Paint> color() const;
  Paint color(const Paint& fallback) const { return color().value_or(fallback); }
  std::string glyph() const { return find(Kind::Glyph, "").value_or(""); }
  std::string text() const { return find(Kind::Text, "").value_or(""); }

  /// Throws for the first word that nobody asked for.
  void checkAllUsed(std::string_view user) const;

 private:
  enum class Kind { Bare, Keyed, Glyph, Text };
  struct Entry {
    Kind kind;
    std::string key;
    std::string value;
    mutable bool used = false;
  };

  std::optional<std::string> find(Kind kind, std::string_view key) const;

  std::vector<Entry> entries_;
};

/// The entry of a table whose `name` is the given one; throws, naming `what` is unknown, when there is none.
template <typename Table>
const auto& findNamed(const Table& table, std::string_view name, const char* what) {
  for (const auto& entry : table) {
    if (entry.name == name) return entry;
  }
  throw SourceError(std::string("there is no ") + what + " '" + std::string(name) + "'");
}

/// Two numbers with a separator between them: "80x60", "0.5,0".
std::pair<double, double> parsePair(std::string_view text, char separator);

}  // namespace assetbuild
