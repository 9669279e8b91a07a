#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontMetrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// How a glyph is drawn. All lengths are pixels.
struct GlyphStyle {
  float size = 0;     ///< Of the em square.
  float outline = 0;  ///< The shape is grown by this much on every side.
  int blur = 0;
  float shift = 0;  ///< The part of a pixel by which the pen stands to the right of the grid.

  bool operator==(const GlyphStyle&) const = default;
};

/// The coverage of one glyph, top row first, and where its upper-left corner lies from the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;
};

/// An outline font file. Its metrics are in ems and unhinted, so a text measures the same in any window.
/// Main thread only.
class FontFace final : public FontMetrics {
 public:
  /// The face in that file, opened once and kept; null, with a log line, when it is missing or no font.
  static const FontFace* load(const std::string& path);
  /// The face that every system font name stands for.
  static const FontFace* bundled();

  ~FontFace() override;

  float advance(char32_t character) const override { return glyph(character).advance; }
  float kerning(char32_t left, char32_t right) const override;
  float lineHeight() const override { return lineHeight_; }
  /// From the top of a line down to its baseline.
  float ascent() const { return ascent_; }

  /// Empty for a blank and for a character that the face lacks.
  GlyphBitmap render(char32_t character, const GlyphStyle& style) const;

 private:
  struct Glyph {
    unsigned index = 0;  ///< 0 when the face lacks the character.
    float advance = 0;
  };

  FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face);
  const Glyph& glyph(char32_t character) const;
  Glyph lookUp(char32_t character) const;

  std::shared_ptr<FT_LibraryRec_> library_;
  FT_FaceRec_* face_;
  float emsPerUnit_;
  float ascent_;
  float lineHeight_;
  std::array<Glyph, 128> asciiGlyphs_;
  mutable std::unordered_map<char32_t, Glyph> otherGlyphs_;
};

}  // namespace engine
