#pragma once

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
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

  /// The glyphs of one face in one style, whatever part of a pixel the pen stands at: a text is laid out in one style
  /// a layer, so that it finds its sheet once and each of its glyphs in it, a plain character by its code alone.
  class Sheet {
   public:
    Sheet(const FontFace& face, const GlyphStyle& style) : face_(face), style_(style) {}

   private:
    friend class GlyphAtlas;
    static constexpr char32_t kPlainCharacters = 128;
    /// The pen stands at thirds of a pixel, from 0 to 3 when rounding takes it to the next one.
    static constexpr int kShifts = 4;
    struct Plain {
      std::array<Glyph, kPlainCharacters * kShifts> glyphs;
      std::bitset<kPlainCharacters * kShifts> known;
    };
    struct OtherKey {
      char32_t character;
      float shift;
      bool operator==(const OtherKey&) const = default;
    };
    struct OtherHash {
      size_t operator()(const OtherKey& key) const { return key.character * 31 + std::bit_cast<uint32_t>(key.shift); }
    };
    void clear();

    const FontFace& face_;
    GlyphStyle style_;
    std::unique_ptr<Plain> plain_;
    std::unordered_map<OtherKey, Glyph, OtherHash> others_;
  };

  /// The one atlas, made on first use.
  static std::shared_ptr<GlyphAtlas> acquire();
  /// Lets go of the atlas: the labels that hold it keep it, and the next `acquire` begins a new one.
  static void release();

  /// Draws the glyph into the atlas unless it is there already. It then lies in `getPage`, until the next call.
  Glyph get(const FontFace& face, char32_t character, const GlyphStyle& style) {
    return get(sheetFor(face, style), character, style.shift);
  }
  /// The sheet of that face and style, whatever its shift; it lasts as long as the atlas.
  Sheet& sheetFor(const FontFace& face, const GlyphStyle& style);
  /// The same as `get` with the sheet's face and style, shifted so.
  Glyph get(Sheet& sheet, char32_t character, float shift);
  Texture* getPage() const { return page_; }

 private:
  struct Key {
    const FontFace* face;
    GlyphStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  Glyph render(Sheet& sheet, char32_t character, float shift);
  Glyph add(const GlyphBitmap& bitmap);
  void beginPage();

  Handle<Texture> page_;
  /// Emptied as a page is begun, and kept, as a text being laid out holds its own.
  std::unordered_map<Key, Sheet, KeyHash> sheets_;
  // Glyphs fill the page in rows, from its top-left corner.
  int rowX_ = 0;
  int rowY_ = 0;
  int rowHeight_ = 0;
};

}  // namespace engine
