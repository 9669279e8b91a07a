#pragma once

#include <memory>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/text/FontFace.h"

namespace engine {

class Texture;

/// The texture that holds the glyphs of all outline fonts, sizes and effects, so that neighbouring labels are one draw
/// call. When it is full a fresh one is begun; the old one lives as long as labels still show it. The atlas outlives
/// its labels, so that the next screen finds its glyphs drawn, until it is released.
class GlyphAtlas {
 public:
  struct Glyph {
    Rect area;  ///< In pixels, from the pen on the baseline; empty when there is nothing to draw.
    Rect texCoords;
  };

  /// The one atlas, made on first use.
  static std::shared_ptr<GlyphAtlas> acquire();
  /// Lets go of the atlas: the labels that hold it keep it, and the next `acquire` begins a new one.
  static void release();

  /// Draws the glyph into the atlas unless it is there already. It then lies in `getPage`, until the next call.
  Glyph get(const FontFace& face, char32_t character, const GlyphStyle& style);
  Texture* getPage() const { return page_; }

 private:
  struct Key {
    const FontFace* face;
    char32_t character;
    GlyphStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  Glyph add(const GlyphBitmap& bitmap);
  void beginPage();

  Handle<Texture> page_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  // Glyphs fill the page in rows, from its top-left corner.
  int rowX_ = 0;
  int rowY_ = 0;
  int rowHeight_ = 0;
};

}  // namespace engine
