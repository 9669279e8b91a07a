#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/render/Quad.h"

namespace engine {

class BitmapFont;
class FontFace;
class GlyphAtlas;
class Renderer;
class Texture;
struct TextLayout;

/// The quads that show a text, in layers from back to front. They are white, so colours change without a rebuild.
class TextMesh {
 public:
  enum Layer { kShadow, kGlow, kOutline, kFill, kLayerCount };

  /// How one layer differs from the plain text, in points.
  struct Effect {
    Vec2 offset;
    float outline = 0;
    float blur = 0;
  };

  /// Empties the mesh. Outline glyphs added from now on fit a grid of that many pixels to the point.
  void reset(float pixelsPerPoint);
  float getPixelsPerPoint() const { return pixelsPerPoint_; }

  void add(Layer layer, const TextLayout& layout, const FontFace& face, float fontSize, const Effect& effect);
  void add(Layer layer, const TextLayout& layout, const BitmapFont& font, Vec2 offset);

  void draw(Renderer& renderer, const Transform& world, const std::array<Color, kLayerCount>& colors) const;

 private:
  struct Run {
    Layer layer = kFill;
    Handle<Texture> texture;
    std::vector<Quad> quads;
  };

  void addQuad(Layer layer, Texture* texture, const Rect& area, const Rect& texCoords);
  /// Makes room for that many more quads of a layer, drawn from the texture.
  void reserveFor(Layer layer, Texture* texture, size_t quads);

  std::shared_ptr<GlyphAtlas> atlas_;
  /// The first `runCount_` are the text's; those after them are empty, kept for their room.
  std::vector<Run> runs_;
  size_t runCount_ = 0;
  /// Around all of the runs' quads, in the mesh's space; meaningful only with a run.
  Vec2 least_;
  Vec2 most_;
  float pixelsPerPoint_ = 0;
};

}  // namespace engine
