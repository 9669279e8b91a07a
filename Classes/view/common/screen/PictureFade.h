#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// What a picture's edges fade into beyond it, for the bands that carry a picture on past its edges to those of a
// window of another shape. It depends on the picture's texels alone, so the asset builder makes it beside every
// picture that it draws, and the game loads it with the picture; the game makes one itself only for a picture that
// comes without it. Nothing here needs the engine, so that the builder compiles it too.

namespace velmora {

/// How deep, as a share of the picture across the edge, its edge goes on mirrored before it has faded into the
/// edge's colours: shallow enough that the sky's strip holds no mountain and the ground's no horizon.
inline constexpr float kFadeMirrored = 0.125f;
/// The fade is drawn at a quarter of the picture's resolution, which it needs no more than: it is soft everywhere.
inline constexpr float kFadeScale = 0.25f;

/// The texture of a picture's fade: transparent over the picture, and beyond each edge the edge's colours, coming in
/// over the depth that the edge goes on mirrored and whole beyond it. It reaches `margin` beyond the picture; further
/// out its own edge goes on, which is the same colours again.
struct PictureFade {
  int width = 0;
  int height = 0;
  /// In the picture's texels.
  engine::Vec2 margin;
  /// Row by row from the top, alpha not premultiplied; empty for a fade that was only measured.
  std::vector<engine::Color> texels;
};

/// The size and margin of the fade of a picture of `width` x `height` texels, without its texels.
PictureFade fadeFrameOf(int width, int height);

/// The fade of the part of a picture from (`left`, `top`) over `width` x `height` texels, whose `texels` run in rows of
/// `stride`. Empty when the part holds no texel.
PictureFade makeFade(std::span<const engine::Color> texels, int stride, int left, int top, int width, int height);

/// Where the fade of the picture file at `picture` lies: beside it, so that a picture that another asset tree brings
/// in its place never meets the fade of ours.
inline std::string fadePathOf(std::string_view picture) { return std::string(picture) + ".fade"; }
inline constexpr std::string_view kFadeSuffix = ".fade";

}  // namespace velmora
