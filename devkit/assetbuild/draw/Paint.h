#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace assetbuild {

/// Channels from 0 to 1, not premultiplied.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;

  constexpr Rgba mix(Rgba other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
  }
  constexpr Rgba lighter(double t) const { return mix({1, 1, 0.97, a}, t); }
  /// Shadows lean towards the game's night blue, which keeps them from looking dirty.
  constexpr Rgba darker(double t) const { return mix({0.06, 0.03, 0.12, a}, t); }
  constexpr Rgba alpha(double factor) const { return {r, g, b, a * factor}; }
  constexpr double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

constexpr Rgba rgb(uint32_t hex) { return {(hex >> 16 & 255) / 255.0, (hex >> 8 & 255) / 255.0, (hex & 255) / 255.0}; }

/// A colour, or a gradient from the top of a shape to its bottom.
struct Paint {
  Rgba top;
  Rgba bottom;

  constexpr Paint(Rgba color = {}) : top(color), bottom(color) {}
  constexpr Paint(Rgba upper, Rgba lower) : top(upper), bottom(lower) {}

  constexpr Rgba middle() const { return top.mix(bottom, 0.5); }
  constexpr Paint lighter(double t) const { return {top.lighter(t), bottom.lighter(t)}; }
  constexpr Paint darker(double t) const { return {top.darker(t), bottom.darker(t)}; }
  constexpr Paint alpha(double factor) const { return {top.alpha(factor), bottom.alpha(factor)}; }
  /// A gradient as it is; a plain colour lit from above.
  constexpr Paint shaded() const {
    const bool plain = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b;
    return plain ? Paint(top.lighter(0.18), top.darker(0.18)) : *this;
  }
  /// The dark line that goes round a shape of this paint.
  constexpr Rgba outline() const { return bottom.darker(0.68); }
};

namespace palette {
inline constexpr Rgba kWhite = rgb(0xffffff);
inline constexpr Rgba kBlack = rgb(0x000000);
inline constexpr Rgba kNone{0, 0, 0, 0};
inline constexpr Rgba kCream = rgb(0xfff6e0);
inline constexpr Rgba kInk = rgb(0x4a3a22);
inline constexpr Rgba kWell = rgb(0x1a1535);
inline constexpr Paint kNight{rgb(0x3a2f6b), rgb(0x1c163a)};
inline constexpr Paint kPaper{rgb(0xfbf1d8), rgb(0xead7a8)};
inline constexpr Paint kRim{rgb(0xe9c872), rgb(0xb08834)};
inline constexpr Paint kGold{rgb(0xffd86b), rgb(0xd98a1f)};
inline constexpr Paint kBlue{rgb(0x6db4ff), rgb(0x2c5fb8)};
inline constexpr Paint kGreen{rgb(0x8fe06a), rgb(0x35963a)};
inline constexpr Paint kRed{rgb(0xff7a68), rgb(0xbf2a30)};
inline constexpr Paint kBrown{rgb(0xb9834f), rgb(0x6f4526)};
inline constexpr Paint kSilver{rgb(0xf4f7fc), rgb(0x9aa7bd)};
}  // namespace palette

/// A palette name, "#rrggbb", "#rrggbbaa", or two of those around a "/".
std::optional<Paint> parsePaint(std::string_view text);

}  // namespace assetbuild
