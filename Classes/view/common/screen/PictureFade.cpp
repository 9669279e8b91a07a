#include "Classes/view/common/screen/PictureFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace velmora {
namespace {

using engine::Color;
using engine::Vec2;

/// How widely the edge's colours are softened along it, as a share of the edge's length.
constexpr float kSoftened = 1.f / 16;
/// Beyond the mirrored depth the softened colours dissolve, over so many times that depth, into colours softened four
/// times as widely, so that a cloud or a patch of grass at the edge thins away instead of going on as a bar.
constexpr float kDissolving = 3;
/// A colour with its alpha multiplied in, which averages without darkening at the picture's clear parts.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;

  Premultiplied& operator+=(const Premultiplied& other) {
    r += other.r;
    g += other.g;
    b += other.b;
    a += other.a;
    return *this;
  }
  Premultiplied operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  Premultiplied operator+(const Premultiplied& other) const {
    return {r + other.r, g + other.g, b + other.b, a + other.a};
  }
};

Premultiplied premultiplied(Color color) {
  const float alpha = color.a / 255.f;
  return {color.r * alpha, color.g * alpha, color.b * alpha, alpha};
}

Color straight(const Premultiplied& color) {
  if (color.a <= 0) return Color::kTransparent;
  const auto channel = [&](float value) {
    return static_cast<uint8_t>(std::clamp(value / color.a + 0.5f, 0.f, 255.f));
  };
  return {channel(color.r), channel(color.g), channel(color.b),
          static_cast<uint8_t>(std::clamp(color.a * 255 + 0.5f, 0.f, 255.f))};
}

/// A running mean over `radius` on each side, twice, which is close to a bell's softening; the ends hold their value.
void soften(std::vector<Premultiplied>& line, int radius) {
  const int count = static_cast<int>(line.size());
  if (count < 2 || radius < 1) return;
  std::vector<Premultiplied> sums(line.size() + 1);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + line[i];
    for (int i = 0; i < count; ++i) {
      // Beyond the ends the line goes on in its end colours.
      const int from = i - radius;
      const int to = i + radius + 1;
      Premultiplied sum = sums[std::clamp(to, 0, count)] + sums[std::clamp(from, 0, count)] * -1;
      if (from < 0) sum += line.front() * static_cast<float>(-from);
      if (to > count) sum += line.back() * static_cast<float>(to - count);
      line[i] = sum * (1.f / static_cast<float>(2 * radius + 1));
    }
  }
}

/// What goes on beyond one edge, at each place along it: the colour of its outermost texels, softened along the edge,
/// and how plain the strip that goes on mirrored there is. Where the strip is plain, as a clear sky's or a smooth
/// gradient's, the band is that colour from the edge on, which carries the gradient on without the crease of a
/// reflection; where something stands in it, its reflection fades into that colour.
struct Edge {
  std::vector<Premultiplied> colours;
  std::vector<float> plain;
  /// The edge's own outermost texels, softened ever more widely, each as widely as `radii` says, the last as widely as
  /// `colours`, which it is. A plain strip goes on in them, from the least softened at the edge, where the band then
  /// meets the picture without a seam, to the most at the mirrored depth: the softening widens as the band goes out,
  /// so that a speck at the edge, a pebble or a star, spreads and fades within a few texels instead of running on as a
  /// streak, as it would in colours that only cross from the one to the other.
  std::vector<std::vector<Premultiplied>> widening;
  std::vector<int> radii;
  /// The colours far out, softened so widely that no single thing at the edge shows in them.
  std::vector<Premultiplied> far;
};

/// `along` runs along the edge, `into` into the picture from it.
Edge edgeOf(int length, int depth, int radius, const std::function<Color(int along, int into)>& at) {
  // The outermost rows, or columns, that the colour is read from.
  const int outer = std::max(2, depth / 16);
  const int nearby = std::min(depth, std::max(2, depth / 4));
  // Below this much change from one texel to the next the strip counts as plain; at four times as much, as busy.
  constexpr float kPlain = 1.5f;
  constexpr float kBusy = 6.f;
  Edge edge{std::vector<Premultiplied>(static_cast<size_t>(length)), {}, {}, {}, {}};
  std::vector<Premultiplied> outermost;
  outermost.reserve(static_cast<size_t>(length));
  std::vector<Premultiplied> busy(static_cast<size_t>(length));
  for (int along = 0; along < length; ++along) {
    Premultiplied sum;
    for (int into = 0; into < std::min(outer, depth); ++into) sum += premultiplied(at(along, into));
    edge.colours[along] = sum * (1.f / static_cast<float>(std::min(outer, depth)));
    outermost.push_back(premultiplied(at(along, 0)));
    // How busy the strip is next to the edge, where a cloud or a tree that the edge cuts would be cut by a plain band.
    float change = 0;
    const int next = std::min(along + 1, length - 1);
    for (int into = 0; into + 1 < nearby; ++into) {
      const Color here = at(along, into);
      const auto gap = [&](Color other) {
        return static_cast<float>(std::max({std::abs(here.r - other.r), std::abs(here.g - other.g),
                                            std::abs(here.b - other.b), std::abs(here.a - other.a)}));
      };
      change += gap(at(along, into + 1)) + gap(at(next, into));
    }
    busy[along].r = change / static_cast<float>(std::max(1, nearby - 1));
  }
  // Even at the edge a speck in the outermost row is softened a little, which leaves a gradient as it is; each step out
  // softens twice as widely as the one before.
  soften(edge.colours, radius);
  for (int step = radius / 12; step < radius; step = std::max(1, 2 * step)) {
    edge.widening.push_back(outermost);
    soften(edge.widening.back(), step);
    edge.radii.push_back(step);
  }
  edge.widening.push_back(edge.colours);
  edge.radii.push_back(radius);
  edge.far = edge.colours;
  soften(edge.far, radius * 4);
  soften(busy, radius / 4);
  edge.plain.resize(busy.size());
  for (size_t i = 0; i < busy.size(); ++i) edge.plain[i] = std::clamp((kBusy - busy[i].r) / (kBusy - kPlain), 0.f, 1.f);
  return edge;
}

/// The edge's outermost texels at a place along it, softened as widely as they are at `share` of the mirrored depth:
/// from the least at the edge to the most at that depth, and between two softenings a blend of them. The softening
/// widens fastest next to the edge, where a speck would otherwise go on unchanged for a while, each line outward a
/// copy of the one before.
Premultiplied softenedAt(const Edge& edge, int along, float share) {
  const auto& radii = edge.radii;
  const float radius = radii.front() + (radii.back() - radii.front()) * std::sqrt(std::clamp(share, 0.f, 1.f));
  size_t step = 0;
  while (step + 2 < radii.size() && radii[step + 1] <= radius) ++step;
  if (step + 1 >= radii.size()) return edge.widening[step][along];
  const float beyond = std::clamp((radius - radii[step]) / static_cast<float>(radii[step + 1] - radii[step]), 0.f, 1.f);
  return edge.widening[step][along] * (1 - beyond) + edge.widening[step + 1][along] * beyond;
}

float smoothstep(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

/// How deep each edge goes on mirrored, in texels: across the picture's width at its sides, across its height above
/// and below.
struct Depths {
  int x = 1;
  int y = 1;
};

Depths depthsOf(int width, int height) {
  return {std::max(1, static_cast<int>(std::lround(width * kFadeMirrored))),
          std::max(1, static_cast<int>(std::lround(height * kFadeMirrored)))};
}

}  // namespace

PictureFade fadeFrameOf(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const Depths deep = depthsOf(width, height);
  // A few texels of the fade's own beyond the depth, so that its filtering at the texture's edge finds whole colours.
  const float pad = 4 / kFadeScale;
  PictureFade fade;
  fade.margin = {deep.x * (1 + kDissolving) + pad, deep.y * (1 + kDissolving) + pad};
  fade.width = static_cast<int>(std::ceil((width + 2 * fade.margin.x) * kFadeScale));
  fade.height = static_cast<int>(std::ceil((height + 2 * fade.margin.y) * kFadeScale));
  return fade;
}

PictureFade makeFade(std::span<const Color> texels, int stride, int left, int top, int width, int height) {
  const int rows = stride > 0 ? static_cast<int>(texels.size()) / stride : 0;
  left = std::clamp(left, 0, std::max(stride, 0));
  top = std::clamp(top, 0, rows);
  width = std::min(width, stride - left);
  height = std::min(height, rows - top);
  if (width <= 0 || height <= 0) return {};
  const auto texel = [&](int x, int y) { return texels[static_cast<size_t>(top + y) * stride + left + x]; };
  PictureFade fade = fadeFrameOf(width, height);
  const Depths depths = depthsOf(width, height);
  const int deepX = depths.x;
  const int deepY = depths.y;
  const int alongX = std::max(1, static_cast<int>(std::lround(width * kSoftened)));
  const int alongY = std::max(1, static_cast<int>(std::lround(height * kSoftened)));
  const Edge above = edgeOf(width, deepY, alongX, [&](int x, int into) { return texel(x, into); });
  const Edge below = edgeOf(width, deepY, alongX, [&](int x, int into) { return texel(x, height - 1 - into); });
  const Edge leftSide = edgeOf(height, deepX, alongY, [&](int y, int into) { return texel(into, y); });
  const Edge rightSide = edgeOf(height, deepX, alongY, [&](int y, int into) { return texel(width - 1 - into, y); });

  const Vec2 margin = fade.margin;
  const int fadeWidth = fade.width;
  const int fadeHeight = fade.height;
  fade.texels.assign(static_cast<size_t>(fadeWidth) * fadeHeight, Color::kTransparent);
  for (int j = 0; j < fadeHeight; ++j) {
    // Where the fade's texel lies in the picture's texels, the rows counting from the top.
    const float y = (j + 0.5f) / kFadeScale - margin.y;
    const float outY = y < 0 ? -y : std::max(0.f, y - height);
    const int row = std::clamp(static_cast<int>(y), 0, height - 1);
    for (int i = 0; i < fadeWidth; ++i) {
      const float x = (i + 0.5f) / kFadeScale - margin.x;
      const float outX = x < 0 ? -x : std::max(0.f, x - width);
      if (outX <= 0 && outY <= 0) continue;  // over the picture, which draws itself
      const int column = std::clamp(static_cast<int>(x), 0, width - 1);
      const Edge& upOrDown = y < 0 ? above : below;
      const Edge& side = x < 0 ? leftSide : rightSide;
      // How much of the edge's colour there is from the edge on, and how much more it gets over the mirrored depth.
      const auto comingIn = [](float plain, float out, int deep) {
        return plain + (1 - plain) * smoothstep(out / deep);
      };
      // The edge's colour at a place along it: its own outermost texels at the edge, softened ever more widely over
      // the mirrored depth, and dissolving beyond it.
      const auto colourOf = [](const Edge& edge, int along, float out, int deep) {
        const float dissolved = smoothstep((out - deep) / (deep * kDissolving));
        return softenedAt(edge, along, out / deep) * (1 - dissolved) + edge.far[along] * dissolved;
      };
      Premultiplied colour;
      float coming = 0;
      if (outX > 0 && outY > 0) {
        // Beyond a corner, the two edges' colours meet as the corner's two bands do.
        const float share = outX / (outX + outY);
        colour = colourOf(side, row, outX, deepX) * share + colourOf(upOrDown, column, outY, deepY) * (1 - share);
        coming = std::max(comingIn(side.plain[row], outX, deepX), comingIn(upOrDown.plain[column], outY, deepY));
      } else if (outY > 0) {
        colour = colourOf(upOrDown, column, outY, deepY);
        coming = comingIn(upOrDown.plain[column], outY, deepY);
      } else {
        colour = colourOf(side, row, outX, deepX);
        coming = comingIn(side.plain[row], outX, deepX);
      }
      fade.texels[static_cast<size_t>(j) * fadeWidth + i] = straight(colour * coming);
    }
  }
  return fade;
}

}  // namespace velmora
