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
  size_t hash = std::hash<const FontFace*>()(key.face) + key.character;
  for (const float value : {key.style.size, key.style.outline, key.style.shift, static_cast<float>(key.style.blur)}) {
    hash = hash * 8191 + static_cast<size_t>(value * 64);
  }
  return hash;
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

void GlyphAtlas::release() { currentAtlas().reset(); }

GlyphAtlas::Glyph GlyphAtlas::get(const FontFace& face, char32_t character, const GlyphStyle& style) {
  const Key key{&face, character, style};
  if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;
  const Glyph glyph = add(face.render(character, style));
  glyphs_.emplace(key, glyph);
  return glyph;
}

GlyphAtlas::Glyph GlyphAtlas::add(const GlyphBitmap& bitmap) {
  const int width = bitmap.width + 2 * kMargin;
  const int height = bitmap.height + 2 * kMargin;
  if (bitmap.coverage.empty() || width > kPageSize || height > kPageSize) return {};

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

  const Glyph glyph{{bitmap.left - kMargin, bitmap.top + kMargin - height, width, height},
                    page_->toCoordinates({rowX_, rowY_, width, height})};
  rowX_ += width;
  rowHeight_ = std::max(rowHeight_, height);
  return glyph;
}

void GlyphAtlas::beginPage() {
  page_ = makeHandle<Texture>(Bitmap(kPageSize, kPageSize));
  glyphs_.clear();
  rowX_ = rowY_ = rowHeight_ = 0;
}

}  // namespace engine
