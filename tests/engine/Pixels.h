#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"

/// For tests that build a picture and look at its pixels.
namespace test {

/// Adds a node at a position and returns it.
template <class T>
T* put(engine::Node& parent, T* child, engine::Vec2 position) {
  child->setPosition(position);
  parent.addChild(child);
  return child;
}

/// The pixel that far from the lower-left corner.
inline engine::Color pixelAt(const engine::Bitmap& picture, engine::Vec2 at) {
  return picture.at(static_cast<int>(at.x), picture.getHeight() - 1 - static_cast<int>(at.y));
}

/// Equal but for rounding.
inline bool looksLike(engine::Color first, engine::Color second) {
  const auto near = [](int one, int other) { return std::abs(one - other) <= 2; };
  return near(first.r, second.r) && near(first.g, second.g) && near(first.b, second.b) && near(first.a, second.a);
}

struct Spot {
  const char* what;
  engine::Vec2 at;
  engine::Color color;
};

inline void expectPixels(const engine::Bitmap& picture, std::initializer_list<Spot> spots) {
  ASSERT_FALSE(picture.empty());
  for (const Spot& spot : spots) {
    const engine::Color seen = pixelAt(picture, spot.at);
    EXPECT_TRUE(looksLike(seen, spot.color))
        << spot.what << " is " << +seen.r << ", " << +seen.g << ", " << +seen.b << ", " << +seen.a;
  }
}

}  // namespace test
