/*
 * Turns a string and its settings into letters set in lines, and those into a mesh of glyph quads.
 * Setters that move letters go through layOut, which sets the content size at once and marks the
 * mesh stale; building it waits until draw finds that the text may show. Colours stay out of the
 * mesh and are given to it at each draw, though the alpha of a shadow or glow decides whether its
 * layer is built.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextMesh.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

/// Glyphs are rasterised within these sizes, in pixels, and stretched beyond them.
constexpr float kSmallestRaster = 4;
constexpr float kLargestRaster = 256;
/// A glow is the text, thickened and then blurred by these many points.
constexpr float kGlowSpread = 1.5f;
constexpr float kGlowBlur = 4;
/// Sizes come from layouts, mark-up and tables; no text on a screen is larger than this, and none below 0.
constexpr float kLargestFontSize = 512;

// NaN is caught first, as std::clamp would let it through and it would never equal the stored
// size. 600 becomes 512 and -3 becomes 0, a size for which layOut sets no letters.
float fontSizeWithin(float size) { return std::isnan(size) ? 0 : std::clamp(size, 0.f, kLargestFontSize); }

/// Moves the origin of an upright transform to the nearest corner of a pixel.
Transform snappedToPixels(const Transform& world) {
  if (world.b != 0 || world.c != 0) return world;
  const Vec2 origin = Director::getInstance().snapToPixel({world.tx, world.ty});
  Transform snapped = world;
  snapped.tx = origin.x;
  snapped.ty = origin.y;
  return snapped;
}

}  // namespace

Label* Label::createTrueType(const TrueTypeConfig& config, const std::string& text) {
  return makeWith<Label>(&Label::initTrueType, config, text);
}

Label* Label::createBitmap(const std::string& fontFile, const std::string& text) {
  return makeWith<Label>(&Label::initBitmap, fontFile, text);
}

Label* Label::createSystem(const std::string& fontName, float fontSize, const std::string& text) {
  return makeWith<Label>(&Label::initSystem, fontName, fontSize, text);
}

Label::Label() { Node::setAnchorPoint(kAnchorMiddle); }
Label::~Label() = default;

bool Label::initTrueType(const TrueTypeConfig& config, const std::string& text) {
  kind_ = Kind::TrueType;
  text_ = text;
  // The kind and the text must stand already: the setter returns early for another kind, and its
  // layout reads the text.
  setTrueTypeConfig(config);
  return true;
}

bool Label::initBitmap(const std::string& fontFile, const std::string& text) {
  kind_ = Kind::Bitmap;
  text_ = text;
  setBitmapFont(fontFile);
  return true;
}

bool Label::initSystem(const std::string& fontName, float fontSize, const std::string& text) {
  kind_ = Kind::System;
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSizeWithin(fontSize);
  face_ = FontFace::bundled();
  layOut();
  return true;
}

template <class T>
void Label::change(T& setting, const T& value) {
  if (setting == value) return;
  setting = value;
  layOut();
}

void Label::setString(const std::string& text) { change(text_, text); }

int Label::getStringLength() const { return static_cast<int>(utf8::length(text_)); }

void Label::setTrueTypeConfig(const TrueTypeConfig& config) {
  if (kind_ != Kind::TrueType) return;
  fontName_ = config.file;
  fontSize_ = fontSizeWithin(config.size);
  outlineWidth_ = config.outline;
  face_ = FontFace::load(config.file);
  layOut();
}

void Label::setBitmapFont(const std::string& fontFile) {
  if (kind_ != Kind::Bitmap) return;
  fontName_ = fontFile;
  bitmapFont_ = BitmapFont::load(fontFile);
  layOut();
}

void Label::setSystemFontName(const std::string& name) {
  // The face stays the bundled one whatever the name, so the lines need no new layout.
  if (kind_ == Kind::System) fontName_ = name;
}

void Label::setFontSize(float size) {
  if (kind_ != Kind::Bitmap) change(fontSize_, fontSizeWithin(size));
}

void Label::setDimensions(float width, float height) {
  // A negative side becomes 0, which leaves it free.
  change(format_.boxHeight, std::max(height, 0.f));
  change(format_.boxWidth, std::max(width, 0.f));
}

void Label::setHorizontalAlignment(TextHAlign align) { change(format_.hAlign, align); }
void Label::setVerticalAlignment(TextVAlign align) { change(format_.vAlign, align); }
void Label::setLineHeight(float height) { change(format_.lineHeight, height); }
void Label::setBreakAnywhere(bool anywhere) { change(format_.breakAnywhere, anywhere); }

void Label::setTextColor(Color color) {
  if (kind_ != Kind::Bitmap) place(textColor_, color);
}

void Label::enableOutline(Color color, float width) {
  if (kind_ == Kind::Bitmap) return;
  outlineColor_ = color;
  // The outline's colour is applied when drawing, so the quads go stale only when the width
  // differs.
  meshIsStale_ |= std::exchange(outlineWidth_, width) != width;
  changed();
}

void Label::enableShadow(Color color, Size offset, int blurRadius) {
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowBlur_ = blurRadius;
  // Stale even if just the colour changed, as buildMesh leaves the layer out when its alpha is 0.
  meshIsStale_ = true;
  changed();
}

void Label::enableGlow(Color color) {
  glowColor_ = color;
  meshIsStale_ = true;
  changed();
}

void Label::disableEffects() {
  outlineWidth_ = 0;
  shadowColor_ = glowColor_ = Color::kTransparent;
  meshIsStale_ = true;
  changed();
}

std::u32string Label::shownText() const { return utf8::decode(text_); }

// Bitmap metrics are used as points, hence the scale of 1, while those of a face are multiplied by
// the font size. Without a font, or at size 0, there are no letters and the content size is the
// box, 0 on a free side.
void Label::layOut() {
  if (bitmapFont_) {
    layout_ = layOutText(shownText(), *bitmapFont_, 1, format_);
  } else if (face_ && fontSize_ > 0) {
    layout_ = layOutText(shownText(), *face_, fontSize_, format_);
  } else {
    layout_ = {.letters = {}, .width = format_.boxWidth, .height = format_.boxHeight};
  }
  meshIsStale_ = true;
  Node::setContentSize({layout_.width, layout_.height});
  changed();
}

Rect Label::getLettersRect() const {
  const FontMetrics* font = bitmapFont_ ? static_cast<const FontMetrics*>(bitmapFont_) : face_;
  if (!font) return {};
  const float scale = bitmapFont_ ? 1 : fontSize_;
  bool any = false;
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  for (const TextLayout::Letter& letter : layout_.letters) {
    if (letter.character == U' ') continue;
    const float end = letter.x + font->advance(letter.character) * scale;
    const float foot = letter.top - font->lineHeight() * scale;
    left = any ? std::min(left, letter.x) : letter.x;
    right = any ? std::max(right, end) : end;
    top = any ? std::max(top, letter.top) : letter.top;
    bottom = any ? std::min(bottom, foot) : foot;
    any = true;
  }
  return any ? Rect(left, bottom, right - left, top - bottom) : Rect();
}

void Label::draw(Renderer& renderer, const Transform& world) {
  // Past this point there is a letter for mayShowUnbuilt to read with front(), and without a
  // bitmap font the size is above 0, by which rasterScaleFor divides.
  if (layout_.letters.empty() || getDisplayedOpacity() == 0) return;

  if (!mesh_) mesh_ = std::make_unique<TextMesh>();
  const float rasterScale = bitmapFont_ ? 1 : rasterScaleFor(world);
  if (meshIsStale_ || rasterScale != mesh_->getPixelsPerPoint()) {
    // Built once it may show: a long list or a large map has most of its labels out of sight.
    if (!mayShowUnbuilt(renderer, world)) return;
    buildMesh(rasterScale);
  }

  const Color tint = getDisplayedColor();
  renderer.setSnap(&snappedToPixels);
  // The mesh picks a colour by layer index, so these four stand in the order of its layers.
  // Tinting here lets a label fade without new quads.
  mesh_->draw(renderer, snappedToPixels(world),
              {shadowColor_ * tint, glowColor_ * tint, outlineColor_ * tint, shownColor() * tint});
  renderer.setSnap(nullptr);
}

/// A label at rest is rasterised at the size it has on screen. While its scale is changing it stretches the glyphs
/// that it has, so that a zoom does not flood the atlas.
float Label::rasterScaleFor(const Transform& world) {
  const float pixelsPerPoint = Director::getInstance().getPixelsPerPoint();
  const float onScreen = pixelsPerPoint * std::max(Vec2(world.a, world.b).length(), Vec2(world.c, world.d).length());
  // The last scale starts at 0, so a first draw counts as moving.
  const bool isAtRest = std::exchange(lastDrawnScale_, onScreen) == onScreen;
  // One that is not is drawn again next frame, at rest by then or still stretching.
  if (!isAtRest) changed();
  const float scale = isAtRest                         ? onScreen
                      : mesh_->getPixelsPerPoint() > 0 ? mesh_->getPixelsPerPoint()
                                                       : pixelsPerPoint;
  // The limits are on pixels, which are scale times font size: at size 20 the scale stays within
  // 0.2 and 12.8, so at 15 on screen the glyphs are rasterised at 256 pixels and stretched.
  return std::clamp(scale, kSmallestRaster / fontSize_, kLargestRaster / fontSize_);
}

bool Label::mayShowUnbuilt(const Renderer& renderer, const Transform& world) const {
  // A bitmap font's glyphs may be of any size.
  if (!face_ || renderer.wantsEveryQuad()) return true;
  // A glyph lies within an em of its letter's place, and within two below the top of its line, beyond which its
  // effects reach at most this far.
  const float reach = fontSize_ + std::max(outlineWidth_, 0.f) + kGlowSpread + kGlowBlur +
                      std::max(std::abs(shadowOffset_.width), std::abs(shadowOffset_.height)) +
                      static_cast<float>(std::max(shadowBlur_, 0)) + 2;
  float left = layout_.letters.front().x;
  float right = left;
  float top = layout_.letters.front().top;
  float bottom = top;
  for (const TextLayout::Letter& letter : layout_.letters) {
    left = std::min(left, letter.x);
    right = std::max(right, letter.x);
    top = std::max(top, letter.top);
    bottom = std::min(bottom, letter.top);
  }
  // Below the top there is room for the em within reach and one more. At size 20 without effects
  // reach is 27.5, so one letter at x 0 and top 24 gives (-27.5, -23.5) to (47.5, 51.5).
  const Vec2 least(left - reach, bottom - fontSize_ - reach);
  const Vec2 most(right + fontSize_ + reach, top + reach);
  // An infinite or NaN edge leaves no bounds to test, so the mesh is built.
  if (!std::isfinite(least.x) || !std::isfinite(least.y) || !std::isfinite(most.x) || !std::isfinite(most.y)) {
    return true;
  }
  // Snapped as in draw, so that the test looks where the quads will go.
  const Transform placed = snappedToPixels(world);
  const Vec2 corners[] = {placed.apply(least), placed.apply({most.x, least.y}), placed.apply({least.x, most.y}),
                          placed.apply(most)};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2 corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return renderer.mayShow(Rect(low.x, low.y, high.x - low.x, high.y - low.y), true);
}

// Fills the mesh from the back layer to the front, as its runs are queued in the order they were
// added. The reset comes first: it drops the old quads and sets the scale by which the layers of a
// face round their sizes and pens.
void Label::buildMesh(float rasterScale) {
  meshIsStale_ = false;
  mesh_->reset(rasterScale);
  const Vec2 shadowOffset = shadowOffset_.toVec2();
  if (bitmapFont_) {
    if (shadowColor_.a > 0) mesh_->add(TextMesh::kShadow, layout_, *bitmapFont_, shadowOffset);
    mesh_->add(TextMesh::kFill, layout_, *bitmapFont_, {});
    return;
  }

  const auto add = [this](TextMesh::Layer layer, const TextMesh::Effect& effect) {
    mesh_->add(layer, layout_, *face_, fontSize_, effect);
  };
  const float outline = std::max(outlineWidth_, 0.f);
  // The shadow is thickened by the outline too, so that it has the shape of the outlined text: an
  // outline of 2 thickens it by 2, and the glow by 3.5.
  if (shadowColor_.a > 0) add(TextMesh::kShadow, {shadowOffset, outline, static_cast<float>(shadowBlur_)});
  if (glowColor_.a > 0) add(TextMesh::kGlow, {{}, outline + kGlowSpread, kGlowBlur});
  if (outline > 0) add(TextMesh::kOutline, {{}, outline});
  add(TextMesh::kFill, {});
}

}  // namespace engine
