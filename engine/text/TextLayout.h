#pragma once

#include <string_view>
#include <vector>

#include "engine/text/TextAlign.h"

namespace engine {

class FontMetrics;

/// How a text is broken into lines and placed in its box. All lengths are points.
struct TextFormat {
  float boxWidth = 0;    ///< Lines wrap at this width; 0 leaves it free.
  float boxHeight = 0;   ///< 0 leaves it free. Lines that do not fit stick out.
  float lineHeight = 0;  ///< 0 takes the font's own.
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  bool breakAnywhere = false;  ///< Words are not kept together.
};

/// A text set in lines.
struct TextLayout {
  /// A character, with its pen position and the top of the font's line, from the lower-left corner of the box.
  struct Letter {
    char32_t character;
    float x;
    float top;
  };

  std::vector<Letter> letters;
  float width = 0;
  float height = 0;
  int lineCount = 0;
};

/// Sets a text in lines; `scale` turns the font's unit into points. Lines end at line feeds and wrap after spaces and
/// hyphens and around CJK characters; a word that is wider than the box is cut where it must be.
TextLayout layOutText(std::u32string_view text, const FontMetrics& font, float scale, const TextFormat& format);

/// Whether a line that keeps words together may end between the two characters.
bool mayBreakBetween(char32_t left, char32_t right);

/// True for the scripts whose characters are as wide as high and are written without spaces.
constexpr bool isFullWidth(char32_t character) { return character >= 0x2E80; }

}  // namespace engine
