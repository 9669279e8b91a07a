#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/text/FontMetrics.h"

namespace engine {
namespace {

/// Keeps rounding errors from wrapping a text in a box of exactly its own width.
constexpr float kWidthTolerance = 0.01f;

constexpr std::u32string_view kNeverFirstInLine = U"、。，．！？：；）」』】》”’…,.!?:;)";
constexpr std::u32string_view kNeverLastInLine = U"（「『【《“‘(";

/// The start of a text that goes on one line.
struct Line {
  size_t length = 0;    ///< The characters shown.
  size_t consumed = 0;  ///< Also counts the spaces that a wrap swallows.
  float width = 0;
};

/// Places the characters of a paragraph until the line is full. Every line takes at least one.
Line fillLine(std::u32string_view text, const FontMetrics& font, float scale, const TextFormat& format,
              std::vector<TextLayout::Letter>& letters) {
  const size_t firstLetter = letters.size();
  Line inked;    // up to the last character that is no space
  Line atBreak;  // up to the last place where the line may end
  float pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t character = text[i];
    const float x = i == 0 ? 0 : pen + font.kerning(text[i - 1], character) * scale;
    pen = x + font.advance(character) * scale;
    if (character != U' ') {
      if (format.boxWidth > 0 && inked.length > 0) {
        inked.consumed = i;
        if (format.breakAnywhere || mayBreakBetween(text[i - 1], character)) atBreak = inked;
        if (pen > format.boxWidth + kWidthTolerance) {
          const Line line = atBreak.length > 0 ? atBreak : inked;
          letters.resize(firstLetter + line.length);
          return line;
        }
      }
      inked = {i + 1, i + 1, pen};
    }
    letters.push_back({character, x, 0});
  }
  return {text.size(), text.size(), format.boxWidth > 0 ? std::min(pen, std::max(format.boxWidth, inked.width)) : pen};
}

/// The part of the spare room that goes before the text; both alignments count start, middle, end.
template <class Align>
float leadingShare(Align align) {
  return static_cast<float>(align) / 2;
}

}  // namespace

bool mayBreakBetween(char32_t left, char32_t right) {
  if (left == U' ' || left == U'-') return true;
  return (isFullWidth(left) || isFullWidth(right)) && kNeverFirstInLine.find(right) == std::u32string_view::npos &&
         kNeverLastInLine.find(left) == std::u32string_view::npos;
}

TextLayout layOutText(std::u32string_view text, const FontMetrics& font, float scale, const TextFormat& format) {
  TextLayout layout;
  layout.letters.reserve(text.size());

  std::vector<Line> lines;
  float widest = 0;
  for (size_t start = 0; !text.empty() && start <= text.size();) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    do {
      const Line& line =
          lines.emplace_back(fillLine(text.substr(start, end - start), font, scale, format, layout.letters));
      widest = std::max(widest, line.width);
      start += line.consumed;
    } while (start < end);
    ++start;
  }

  const float fontHeight = font.lineHeight() * scale;
  const float lineHeight = format.lineHeight > 0 ? format.lineHeight : std::ceil(fontHeight);
  const float textHeight = lineHeight * static_cast<float>(lines.size());
  layout.lineCount = static_cast<int>(lines.size());
  layout.width = format.boxWidth > 0 ? format.boxWidth : widest;
  layout.height = format.boxHeight > 0 ? format.boxHeight : textHeight;

  float top =
      layout.height - (layout.height - textHeight) * leadingShare(format.vAlign) - (lineHeight - fontHeight) / 2;
  std::span<TextLayout::Letter> rest = layout.letters;
  for (const Line& line : lines) {
    const float left = (layout.width - line.width) * leadingShare(format.hAlign);
    for (TextLayout::Letter& letter : rest.first(line.length)) {
      letter.x += left;
      letter.top = top;
    }
    rest = rest.subspan(line.length);
    top -= lineHeight;
  }
  return layout;
}

}  // namespace engine
