#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

/// Points, sizes, rectangles and affine transforms of the plane. The y axis points up.
namespace engine {

constexpr float toRadians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180); }
constexpr float toDegrees(float radians) { return radians * (180 / std::numbers::pi_v<float>); }

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  /// Takes any kind of number, so that `{column * 80, 12.5}` needs no casts.
  template <class X, class Y>
  requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
  constexpr Vec2(X atX, Y atY) : x(static_cast<float>(atX)), y(static_cast<float>(atY)) {}

  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }

  constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
  constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
  float length() const { return std::sqrt(dot(*this)); }
  float distance(Vec2 other) const { return (other - *this).length(); }
  /// Radians counter-clockwise from the x axis.
  float angle() const { return std::atan2(y, x); }
  /// The zero vector stays zero.
  Vec2 normalized() const {
    const float size = length();
    return size > 0 ? *this / size : Vec2();
  }
  constexpr Vec2 lerp(Vec2 to, float t) const { return *this * (1 - t) + to * t; }
};

constexpr Vec2 operator*(float factor, Vec2 vector) { return vector * factor; }

/// The anchor in the middle of a node.
inline constexpr Vec2 kAnchorMiddle{0.5f, 0.5f};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  template <class W, class H>
  requires std::is_arithmetic_v<W> && std::is_arithmetic_v<H>
  constexpr Size(W wide, H high) : width(static_cast<float>(wide)), height(static_cast<float>(high)) {}

  constexpr bool operator==(const Size&) const = default;
  constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
  constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
  constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
  constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }

  constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
  constexpr Vec2 toVec2() const { return {width, height}; }
  constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Vec2 corner, Size extent) : origin(corner), size(extent) {}
  constexpr Rect(auto x, auto y, auto width, auto height) : origin(x, y), size(width, height) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return origin + size.center(); }

  /// The edges count as inside.
  constexpr bool containsPoint(Vec2 point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
  }
  /// Rectangles that only touch count as intersecting.
  constexpr bool intersectsRect(const Rect& other) const {
    return getMinX() <= other.getMaxX() && other.getMinX() <= getMaxX() && getMinY() <= other.getMaxY() &&
           other.getMinY() <= getMaxY();
  }
  /// The common part; its size is never negative.
  constexpr Rect intersection(const Rect& other) const {
    const float x = std::max(getMinX(), other.getMinX());
    const float y = std::max(getMinY(), other.getMinY());
    return {x, y, std::max(0.f, std::min(getMaxX(), other.getMaxX()) - x),
            std::max(0.f, std::min(getMaxY(), other.getMaxY()) - y)};
  }
  /// The smallest rectangle that holds both.
  constexpr Rect unionWith(const Rect& other) const {
    const float x = std::min(getMinX(), other.getMinX());
    const float y = std::min(getMinY(), other.getMinY());
    return {x, y, std::max(getMaxX(), other.getMaxX()) - x, std::max(getMaxY(), other.getMaxY()) - y};
  }
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Transform translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
  /// Clockwise, in degrees.
  static Transform rotation(float degrees) {
    const float sine = std::sin(toRadians(degrees));
    const float cosine = std::cos(toRadians(degrees));
    return {cosine, -sine, sine, cosine, 0, 0};
  }

  constexpr bool operator==(const Transform&) const = default;
  /// `outer * inner` applies `inner` first.
  constexpr Transform operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  /// The upright box around the mapped rectangle. Inline: a crowd's frame asks it of every figure and name.
  Rect apply(const Rect& rect) const {
    const Vec2 corner = apply(rect.origin);
    const Vec2 across = Vec2(a, b) * rect.size.width;
    const Vec2 up = Vec2(c, d) * rect.size.height;
    return {corner.x + std::min(0.f, across.x) + std::min(0.f, up.x),
            corner.y + std::min(0.f, across.y) + std::min(0.f, up.y), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
  }
  /// A map that flattens the plane has no inverse: the result then sends every point far outside any node.
  Transform inverse() const;
};

}  // namespace engine
