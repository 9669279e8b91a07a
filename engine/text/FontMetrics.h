#pragma once

namespace engine {

/// What text layout needs to know of a font, in the font's own unit: ems for outline fonts, points for bitmap fonts.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  /// How far the pen moves for a character; 0 for one that the font lacks.
  virtual float advance(char32_t character) const = 0;
  virtual float kerning(char32_t left, char32_t right) const = 0;
  virtual float lineHeight() const = 0;
};

}  // namespace engine
