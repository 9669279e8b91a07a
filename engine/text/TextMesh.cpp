#include "engine/text/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

/// Narrow letters stand at thirds of a pixel, which keeps their spacing even. Full-width ones do without.
constexpr float kPenStepsPerPixel = 3;
/// Sizes that differ by less than a step share their glyphs.
constexpr float kSizeStepsPerPixel = 8;
constexpr float kWidestEffect = 32;

float roundTo(float value, float stepsPerUnit) { return std::round(value * stepsPerUnit) / stepsPerUnit; }

}  // namespace

void TextMesh::reset(float pixelsPerPoint) {
  // The runs keep their room for the next text, which is mostly alike: a counter that changes at every frame is laid
  // out again without allocating.
  for (Run& run : std::span(runs_).first(runCount_)) {
    run.texture = nullptr;
    run.quads.clear();
  }
  runCount_ = 0;
  pixelsPerPoint_ = pixelsPerPoint;
}

void TextMesh::add(Layer layer, const TextLayout& layout, const FontFace& face, float fontSize, const Effect& effect) {
  if (!atlas_) atlas_ = GlyphAtlas::acquire();
  const float scale = pixelsPerPoint_;
  const GlyphStyle style{.size = roundTo(fontSize * scale, kSizeStepsPerPixel),
                         .outline = roundTo(std::clamp(effect.outline * scale, 0.f, kWidestEffect), kSizeStepsPerPixel),
                         .blur = static_cast<int>(std::ceil(std::clamp(effect.blur * scale, 0.f, kWidestEffect)))};

  GlyphAtlas::Sheet& sheet = atlas_->sheetFor(face, style);
  reserveFor(layer, atlas_->getPage(), layout.letters.size());
  const float ascent = face.ascent() * fontSize;
  for (const TextLayout::Letter& letter : layout.letters) {
    const float penX =
        roundTo((letter.x + effect.offset.x) * scale, isFullWidth(letter.character) ? 1 : kPenStepsPerPixel);
    const Vec2 pen(std::floor(penX), std::round((letter.top - ascent + effect.offset.y) * scale));

    const GlyphAtlas::Glyph glyph = atlas_->get(sheet, letter.character, roundTo(penX - pen.x, kPenStepsPerPixel));
    addQuad(layer, atlas_->getPage(), {(pen + glyph.area.origin) / scale, glyph.area.size / scale}, glyph.texCoords);
  }
}

void TextMesh::reserveFor(Layer layer, Texture* texture, size_t quads) {
  // Room for a run of each layer, and in the run that the next quads go to for all of them: a label is built once and
  // drawn for as long as it shows, and its first frame builds every one.
  if (runs_.capacity() < kLayerCount) runs_.reserve(kLayerCount);
  const bool joinsLast =
      runCount_ > 0 && runs_[runCount_ - 1].layer == layer && runs_[runCount_ - 1].texture == texture;
  const size_t next = joinsLast ? runCount_ - 1 : runCount_;
  if (next == runs_.size()) runs_.emplace_back();
  std::vector<Quad>& run = runs_[next].quads;
  run.reserve(run.size() + quads);
}

void TextMesh::add(Layer layer, const TextLayout& layout, const BitmapFont& font, Vec2 offset) {
  // Only the pages that the text's letters lie on, each looked up once: a font may name many. They stay among the
  // textures kept lately, so that a screen that shows the font again soon finds them decoded.
  TextureCache& textures = Director::getInstance().getTextureCache();
  std::unordered_map<size_t, Texture*> pages;
  const auto pageOf = [&](size_t page) {
    const auto [known, added] = pages.try_emplace(page);
    if (added) {
      known->second = textures.load(font.pages()[page]);
      textures.keepRecent(known->second);
    }
    return known->second;
  };

  for (const TextLayout::Letter& letter : layout.letters) {
    const BitmapFont::Glyph* glyph = font.find(letter.character);
    Texture* page = glyph ? pageOf(glyph->page) : nullptr;
    if (!page) continue;
    const Rect pixels(glyph->x, glyph->y, glyph->width, glyph->height);
    const Vec2 corner = Vec2(letter.x, letter.top) + Vec2(glyph->offsetX, -glyph->offsetY - glyph->height);
    addQuad(layer, page, {corner + offset, pixels.size}, page->toCoordinates(pixels));
  }
}

void TextMesh::addQuad(Layer layer, Texture* texture, const Rect& area, const Rect& texCoords) {
  if (area.size.isEmpty()) return;
  if (runCount_ == 0) {
    least_ = {area.getMinX(), area.getMinY()};
    most_ = {area.getMaxX(), area.getMaxY()};
  } else {
    least_ = {std::min(least_.x, area.getMinX()), std::min(least_.y, area.getMinY())};
    most_ = {std::max(most_.x, area.getMaxX()), std::max(most_.y, area.getMaxY())};
  }
  if (runCount_ == 0 || runs_[runCount_ - 1].layer != layer || runs_[runCount_ - 1].texture != texture) {
    if (runCount_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[runCount_++];
    run.layer = layer;
    run.texture = texture;
  }
  runs_[runCount_ - 1].quads.push_back(Quad::fromRect(area, texCoords));
}

void TextMesh::draw(Renderer& renderer, const Transform& world, const std::array<Color, kLayerCount>& colors) const {
  if (runCount_ == 0) return;
  // A text wholly out of sight queues nothing, as each of its quads would be dropped; its corners are placed as the
  // quads' are, and the room around them is more than their rounding.
  constexpr float kRoom = 1;
  const Vec2 corners[] = {world.apply(least_), world.apply({most_.x, least_.y}), world.apply({least_.x, most_.y}),
                          world.apply(most_)};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2 corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  // Noted all the same, so that what is kept around it can still be queued where it shows.
  if (!renderer.mayShow(Rect(low.x - kRoom, low.y - kRoom, high.x - low.x + 2 * kRoom, high.y - low.y + 2 * kRoom),
                        true)) {
    for (const Run& run : std::span(runs_).first(runCount_)) {
      renderer.noteLeftOut({.texture = run.texture}, world, run.quads, colors[run.layer]);
    }
    return;
  }
  for (const Run& run : std::span(runs_).first(runCount_)) {
    renderer.addQuads({.texture = run.texture}, world, run.quads, colors[run.layer]);
  }
}

}  // namespace engine
