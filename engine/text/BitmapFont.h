#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/FontMetrics.h"

namespace engine {

/// A font whose characters are rectangles of pictures, described by a plain-text ".fnt" file. Its unit is the point.
class BitmapFont final : public FontMetrics {
 public:
  struct Glyph {
    int x = 0;  ///< The rectangle in its page, from the upper-left corner.
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;  ///< From the pen at the top of the line, right and down.
    int offsetY = 0;
    int advance = 0;
    size_t page = 0;
  };

  /// The font in that file, read once and kept; null, with a log line, when it is missing or damaged, which is not
  /// read again until the files change.
  static const BitmapFont* load(const std::string& path);
  /// Null when the description is damaged. Page files are named relative to `directory`.
  static std::unique_ptr<BitmapFont> parse(std::string_view description, const std::string& directory);

  float advance(char32_t character) const override;
  float kerning(char32_t left, char32_t right) const override;
  float lineHeight() const override { return static_cast<float>(lineHeight_); }

  /// Null for a character that the font lacks.
  const Glyph* find(char32_t character) const;
  /// The paths of its pictures.
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  int lineHeight_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, int> kernings_;
};

}  // namespace engine
