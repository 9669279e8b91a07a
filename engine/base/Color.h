/*
 * Holds a colour as four bytes and does its arithmetic in whole numbers, at compile time where the
 * inputs allow. Multiplying and premultiplying both go through `modulate`, channel by channel, so
 * they share its rounding.
 */
#pragma once

#include <cstdint>

namespace engine {

/// Multiplies two channels, where 255 stands for 1.
constexpr uint8_t modulate(uint8_t first, uint8_t second) { return static_cast<uint8_t>(first * second / 255); }

/// Red, green, blue and alpha from 0 to 255, not premultiplied.
struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Color() = default;
  /// Each channel keeps its low eight bits.
  constexpr Color(int red, int green, int blue, int alpha = 255)
      : r(static_cast<uint8_t>(red)),
        g(static_cast<uint8_t>(green)),
        b(static_cast<uint8_t>(blue)),
        a(static_cast<uint8_t>(alpha)) {}
  /// From 0xRRGGBB.
  static constexpr Color fromRgb(uint32_t rgb) {
    // The casts drop the higher bits: 0xFF8000 gives 255, 128 and 0. Anything above the low 24
    // bits is ignored, and alpha is 255.
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
  }

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color other) const {
    return {modulate(r, other.r), modulate(g, other.g), modulate(b, other.b), modulate(a, other.a)};
  }
  constexpr Color withAlpha(int alpha) const { return {r, g, b, alpha}; }
  // {200, 100, 50, 128} becomes {100, 50, 25, 128}. The result has the same type, so nothing stops
  // a second call, which would darken it again.
  constexpr Color premultiplied() const { return {modulate(r, a), modulate(g, a), modulate(b, a), a}; }

  // Only declared here, since `Color` is incomplete inside its own body; the values follow below
  // the struct.
  static const Color kWhite, kBlack, kGray, kRed, kGreen, kBlue, kYellow, kMagenta, kOrange, kTransparent;
};

inline constexpr Color Color::kWhite{255, 255, 255};
inline constexpr Color Color::kBlack{0, 0, 0};
inline constexpr Color Color::kGray{166, 166, 166};
inline constexpr Color Color::kRed{255, 0, 0};
inline constexpr Color Color::kGreen{0, 255, 0};
inline constexpr Color Color::kBlue{0, 0, 255};
inline constexpr Color Color::kYellow{255, 255, 0};
inline constexpr Color Color::kMagenta{255, 0, 255};
inline constexpr Color Color::kOrange{255, 127, 0};
inline constexpr Color Color::kTransparent{0, 0, 0, 0};

}  // namespace engine
