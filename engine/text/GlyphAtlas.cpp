/*
 * Draws glyphs on demand into one page texture, filled in rows from left to right, and remembers
 * where each lies. A caller gets the sheet of a face and style from sheetFor and then asks get for
 * characters. When the page is full, beginPage starts a new one and empties every sheet, so places
 * handed out earlier fit only the page they were made for.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <functional>

#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
/// Clear pixels around each glyph, so that filtering neither cuts its edge nor picks up a neighbour.
constexpr int kMargin = 1;

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const FontFace*>()(key.face);
  for (const float value : {key.style.size, key.style.outline, key.style.shift, static_cast<float>(key.style.blur)}) {
    // Fractions finer than a 64th are cut off, so close styles may share a hash; comparing the
    // keys still tells them apart.
    hash = hash * 8191 + static_cast<size_t>(value * 64);
  }
  return hash;
}

// Only the glyphs go. The sheet itself stays, so the reference that get is working with survives a
// new page.
void GlyphAtlas::Sheet::clear() {
  plain_.reset();
  others_.clear();
}

namespace {

std::shared_ptr<GlyphAtlas>& currentAtlas() {
  static std::shared_ptr<GlyphAtlas> atlas;
  return atlas;
}

}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::acquire() {
  std::shared_ptr<GlyphAtlas>& atlas = currentAtlas();
  if (!atlas) atlas = std::make_shared<GlyphAtlas>();
  return atlas;
}

// Holders of the old atlas keep it alive until they let go; the next acquire makes a new one.
void GlyphAtlas::release() { currentAtlas().reset(); }

GlyphAtlas::Sheet& GlyphAtlas::sheetFor(const FontFace& face, const GlyphStyle& style) {
  // One sheet serves all shifts of a style, so the shift is left out of its key and given to get
  // instead.
  GlyphStyle unshifted = style;
  unshifted.shift = 0;
  return sheets_.try_emplace(Key{&face, unshifted}, face, unshifted).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::get(Sheet& sheet, char32_t character, float shift) {
  // A shift of a whole number of thirds, as the pen's place is rounded to, names its glyph by that number.
  const float thirds = shift * 3;
  const int third = static_cast<int>(thirds);
  // A shift of 0.5 makes 1.5 thirds and goes to the map below. The last test turns away a shift
  // that merely rounds to a whole number of thirds when multiplied.
  if (character < Sheet::kPlainCharacters && thirds >= 0 && thirds < Sheet::kShifts && third == thirds &&
      shift == static_cast<float>(third) / 3) {
    const size_t index = character * Sheet::kShifts + static_cast<size_t>(third);
    if (sheet.plain_ && sheet.plain_->known[index]) return sheet.plain_->glyphs[index];
    const Glyph glyph = render(sheet, character, shift);
    // Drawing it may have begun a page, which empties every sheet.
    if (!sheet.plain_) sheet.plain_ = std::make_unique<Sheet::Plain>();
    sheet.plain_->glyphs[index] = glyph;
    sheet.plain_->known[index] = true;
    return glyph;
  }
  const Sheet::OtherKey key{character, shift};
  if (const auto known = sheet.others_.find(key); known != sheet.others_.end()) return known->second;
  const Glyph glyph = render(sheet, character, shift);
  // Stored only after drawing, because a page begun by render would have emptied the map.
  sheet.others_.emplace(key, glyph);
  return glyph;
}

GlyphAtlas::Glyph GlyphAtlas::render(Sheet& sheet, char32_t character, float shift) {
  GlyphStyle style = sheet.style_;
  style.shift = shift;
  return add(sheet.face_.render(character, style));
}

GlyphAtlas::Glyph GlyphAtlas::add(const GlyphBitmap& bitmap) {
  const int width = bitmap.width + 2 * kMargin;
  const int height = bitmap.height + 2 * kMargin;
  // Blank glyphs and those too large for a page take no space; get remembers the empty result like
  // any other.
  if (bitmap.coverage.empty() || width > kPageSize || height > kPageSize) return {};

  // At rowX_ 1000 a width of 30 would end at 1030, past 1024, so the row moves down by its tallest
  // glyph. This precedes the page check, which needs the new rowY_.
  if (rowX_ + width > kPageSize) {
    rowY_ += std::exchange(rowHeight_, 0);
    rowX_ = 0;
  }
  if (!page_ || rowY_ + height > kPageSize) beginPage();

  Bitmap patch(bitmap.width, bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      patch.at(x, y) = Color::kWhite.withAlpha(bitmap.coverage[y * bitmap.width + x]);
    }
  }
  page_->update(rowX_ + kMargin, rowY_ + kMargin, patch);

  // The rectangle includes the margin and is measured upwards from the baseline. A bitmap of 8 by
  // 10 with left 1 and top 9 gives x 0, y -2, width 10 and height 12.
  const Glyph glyph{{bitmap.left - kMargin, bitmap.top + kMargin - height, width, height},
                    page_->toCoordinates({rowX_, rowY_, width, height})};
  rowX_ += width;
  rowHeight_ = std::max(rowHeight_, height);
  return glyph;
}

void GlyphAtlas::beginPage() {
  page_ = makeHandle<Texture>(Bitmap(kPageSize, kPageSize));
  // What the sheets know are coordinates in the previous page, which would show wrong pixels in
  // this one.
  for (auto& [key, sheet] : sheets_) sheet.clear();
  rowX_ = rowY_ = rowHeight_ = 0;
}

}  // namespace engine
