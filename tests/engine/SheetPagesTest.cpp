#include <gtest/gtest.h>

#include "engine/render/SheetPages.h"

namespace engine {
namespace {

constexpr auto kFull = PixelFormat::Rgba8888;

TEST(SheetPages, SmallSheetsShareAPageAndACellIsGivenAgainOnlyWhenNothingCanStillShowItsOldSheet) {
  SheetPages pages;
  const Bitmap red(100, 80, Color::kRed);
  const auto a = pages.add("a", red, kFull);
  const auto b = pages.add("b", red, kFull);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->texture, b->texture);
  EXPECT_NE(a->origin, b->origin);
  EXPECT_EQ(pages.find("b")->origin, b->origin);
  // Another format goes to a page of its own; a sheet larger than a cell, or placed already, is not taken.
  EXPECT_NE(pages.add("light", red, PixelFormat::Rgba4444)->texture, a->texture);
  EXPECT_FALSE(pages.add("large", Bitmap(SheetPages::kCell + 1, 8), kFull));
  EXPECT_FALSE(pages.add("a", red, kFull));

  // A frame of the sheet that left is still held: its cell stays as it is.
  Handle<SpriteFrame> shown = makeHandle<SpriteFrame>(Handle<Texture>(a->texture), Rect(a->origin, {10, 10}));
  pages.keepFrames("a", {shown});
  pages.remove("a");
  EXPECT_FALSE(pages.find("a"));
  const auto c = pages.add("c", red, kFull);
  EXPECT_NE(c->origin, a->origin);

  // Once it is let go the cell is given again, emptied of what the larger sheet before left there.
  shown = nullptr;
  const auto d = pages.add("d", Bitmap(50, 50, Color::kBlue), kFull);
  EXPECT_EQ(d->texture, a->texture);
  EXPECT_EQ(d->origin, a->origin);
  const Bitmap& pixels = *d->texture->getPixels();
  const auto at = [&](float x, float y) {
    return pixels.at(static_cast<int>(d->origin.x + x), static_cast<int>(d->origin.y + y));
  };
  EXPECT_EQ(at(10, 10), Color::kBlue);
  EXPECT_EQ(at(60, 60), Color::kTransparent);

  // Whatever holds the page itself may draw any cell of it: none is given again then.
  const Handle<Texture> drawn(b->texture);
  pages.remove("b");
  EXPECT_NE(pages.add("e", red, kFull)->origin, b->origin);

  for (const char* key : {"c", "d", "e", "light"}) pages.remove(key);
  EXPECT_EQ(pages.getPageCount(), 0u);
}

}  // namespace
}  // namespace engine
