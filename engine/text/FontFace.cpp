/*
 * Opens outline fonts with FreeType, measures their characters in ems and draws them as coverage
 * bitmaps. Measuring goes through glyph, which caches index and advance, and reads unscaled font
 * units, so the pixel size that render last set on the face does not affect it. render shifts the
 * outline, grows it, rasterizes it and blurs the result, in that order. The FreeType face is
 * shared, changing state behind const methods.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr char kBundledFacePath[] = "font/system.ttc";

/// FreeType counts pixels in 64ths.
FT_Pos toFixed(float pixels) { return std::lround(pixels * 64); }

// Each face holds a share of the library, which therefore is not closed before the last face,
// whatever order statics are destroyed in.
std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
  static const std::shared_ptr<FT_LibraryRec_> shared = [] {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    return std::shared_ptr<FT_LibraryRec_>(library, FT_Done_FreeType);
  }();
  return shared;
}

/// Replaces a glyph's shape by one that is `width` pixels larger on every side.
void grow(FT_Library library, FT_Glyph& glyph, float width) {
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(library, &stroker) != 0) return;
  FT_Stroker_Set(stroker, toFixed(width), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  // Takes the outer border of the stroke as the new shape and frees the old one. Without a stroker
  // the glyph keeps its size.
  FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
  FT_Stroker_Done(stroker);
}

// Leaves room for the blur around the glyph. With a margin of 2, a bitmap of 10 by 12 at left 1,
// top 12 becomes one of 14 by 16 at left -1, top 14. A blank glyph stays empty, without a margin.
GlyphBitmap copyWithMargin(const FT_BitmapGlyphRec& source, int margin) {
  const auto columns = static_cast<int>(source.bitmap.width);
  const auto rows = static_cast<int>(source.bitmap.rows);
  if (columns == 0 || rows == 0) return {};

  GlyphBitmap bitmap{columns + 2 * margin, rows + 2 * margin, source.left - margin, source.top + margin, {}};
  bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
  for (ptrdiff_t row = 0; row < rows; ++row) {
    // The pitch is the step from row to row in bytes and may differ from the number of columns.
    std::copy_n(source.bitmap.buffer + row * source.bitmap.pitch, columns,
                bitmap.coverage.begin() + (row + margin) * bitmap.width + margin);
  }
  return bitmap;
}

/// Spreads each pixel over `radius` pixels to either side, with weights that fall off linearly.
void blurAlong(GlyphBitmap& bitmap, int radius, int stepX, int stepY) {
  // Reads must come from this copy, or pixels already blurred would be spread again.
  const std::vector<uint8_t> sharp = bitmap.coverage;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      int sum = 0;
      for (int distance = -radius; distance <= radius; ++distance) {
        const int fromX = x + distance * stepX;
        const int fromY = y + distance * stepY;
        if (fromX < 0 || fromX >= bitmap.width || fromY < 0 || fromY >= bitmap.height) continue;
        sum += sharp[fromY * bitmap.width + fromX] * (radius + 1 - std::abs(distance));
      }
      // The weights add up to this square: for radius 2 they are 1, 2, 3, 2, 1, in sum 9. Places
      // outside the bitmap count as clear, so the divisor stays the same at the edges.
      bitmap.coverage[y * bitmap.width + x] = static_cast<uint8_t>(sum / ((radius + 1) * (radius + 1)));
    }
  }
}

}  // namespace

const FontFace* FontFace::load(const std::string& path) {
  static std::unordered_map<std::string, std::unique_ptr<FontFace>> faces;
  static FailedReads failed;
  if (const auto known = faces.find(path); known != faces.end()) return known->second.get();
  if (failed.has(path)) return nullptr;

  const uint64_t readAt = FailedReads::now();
  const std::string file = Files::getInstance().resolve(path);
  if (file.empty()) {
    reportMissing("font", path);
    failed.add(path, readAt);
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(sharedLibrary().get(), file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
    // The face is null if opening failed, which FreeType tolerates, and must be closed if it
    // opened but has no outlines.
    FT_Done_Face(face);
    logError("Not an outline font: %s", path.c_str());
    failed.add(path, readAt);
    return nullptr;
  }
  return faces.emplace(path, new FontFace(sharedLibrary(), face)).first->second.get();
}

const FontFace* FontFace::bundled() {
  static const std::string path = kBundledFacePath;
  return load(path);
}

// The ascent and line height need emsPerUnit_, which is declared and so initialized before them.
// The descender is negative below the baseline: with 1000 units per em, 800 and -200 give an
// ascent of 0.8 and a line height of 1.
FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face)
    : library_(std::move(library)),
      face_(face),
      emsPerUnit_(1.f / static_cast<float>(face->units_per_EM)),
      ascent_(static_cast<float>(face->ascender) * emsPerUnit_),
      lineHeight_(static_cast<float>(face->ascender - face->descender) * emsPerUnit_) {
  // Characters below the space keep index 0 and advance 0, so control characters take no room and
  // draw nothing.
  for (char32_t character = U' '; character < asciiGlyphs_.size(); ++character) {
    asciiGlyphs_[character] = lookUp(character);
  }
}

// This runs before the members are destroyed, while library_ still holds the library that the face
// needs.
FontFace::~FontFace() { FT_Done_Face(face_); }

const FontFace::Glyph& FontFace::glyph(char32_t character) const {
  if (character < asciiGlyphs_.size()) return asciiGlyphs_[character];
  // Characters that the face lacks are stored too and looked up once. References into the map stay
  // valid as it grows.
  const auto [entry, isNew] = otherGlyphs_.try_emplace(character);
  if (isNew) entry->second = lookUp(character);
  return entry->second;
}

FontFace::Glyph FontFace::lookUp(char32_t character) const {
  const unsigned index = FT_Get_Char_Index(face_, character);
  FT_Fixed units = 0;
  // Index 0 is the font's picture for missing characters; returning an empty glyph keeps it from
  // being measured or drawn.
  if (index == 0 || FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &units) != 0) return {};
  return {index, static_cast<float>(units) * emsPerUnit_};
}

float FontFace::kerning(char32_t left, char32_t right) const {
  FT_Vector units{};
  if (FT_HAS_KERNING(face_)) FT_Get_Kerning(face_, glyph(left).index, glyph(right).index, FT_KERNING_UNSCALED, &units);
  return static_cast<float>(units.x) * emsPerUnit_;
}

GlyphBitmap FontFace::render(char32_t character, const GlyphStyle& style) const {
  // Light hinting fits only the heights to the grid, which sharpens a glyph without changing its width.
  const unsigned index = glyph(character).index;
  // A resolution of 0 means 72 dots per inch, at which a point is a pixel, so the size can be
  // given in pixels.
  if (index == 0 || FT_Set_Char_Size(face_, 0, toFixed(style.size), 0, 0) != 0 ||
      FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
    return {};
  }
  // Done before rasterizing, so that the edges get the right partial coverage. A third of a pixel
  // becomes 21 of 64 parts.
  FT_Outline_Translate(&face_->glyph->outline, toFixed(style.shift), 0);

  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(face_->glyph, &shape) != 0) return {};
  if (style.outline > 0) grow(library_.get(), shape, style.outline);
  GlyphBitmap bitmap;
  // Success replaces the outline by a bitmap glyph, while failure leaves the outline;
  // FT_Done_Glyph below frees whichever it is.
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
    bitmap = copyWithMargin(*reinterpret_cast<FT_BitmapGlyph>(shape), style.blur);
  }
  FT_Done_Glyph(shape);

  if (style.blur > 0) {
    // A pass along each axis gives the same spread as one over a square, with far fewer reads.
    blurAlong(bitmap, style.blur, 1, 0);
    blurAlong(bitmap, style.blur, 0, 1);
  }
  return bitmap;
}

}  // namespace engine
