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

TEST(SheetPages, ACellThatNoSheetHasHadIsGivenWhileThePageIsHeldAndWhatIsHeldStaysAsItWas) {
  SheetPages pages;
  const auto a = pages.add("a", Bitmap(100, 80, Color::kRed), kFull);
  const auto b = pages.add("b", Bitmap(60, 40, Color::kGreen), kFull);
  ASSERT_TRUE(a && b);
  // Held as a kept drawing holds it: it may draw the cell that "a" leaves.
  Handle<Texture> drawn(a->texture);
  pages.remove("a");

  const auto c = pages.add("c", Bitmap(50, 50, Color::kBlue), kFull);
  const auto d = pages.add("d", Bitmap(50, 50, Color::kBlue), kFull);
  ASSERT_TRUE(c && d);
  EXPECT_EQ(c->texture, a->texture);
  EXPECT_EQ(d->texture, a->texture);
  for (const Vec2 origin : {c->origin, d->origin}) {
    EXPECT_NE(origin, a->origin);
    EXPECT_NE(origin, b->origin);
  }
  const Bitmap& pixels = *drawn->getPixels();
  const auto at = [&](Vec2 origin, int x, int y) {
    return pixels.at(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
  };
  EXPECT_EQ(at(a->origin, 99, 79), Color::kRed);
  EXPECT_EQ(at(b->origin, 59, 39), Color::kGreen);
  EXPECT_EQ(at(c->origin, 49, 49), Color::kBlue);

  // The cell that a sheet left is not given while the page is held; once it is let go, it is.
  const auto e = pages.add("e", Bitmap(50, 50, Color::kBlue), kFull);
  ASSERT_TRUE(e);
  EXPECT_NE(e->texture, a->texture);
  EXPECT_EQ(at(a->origin, 99, 79), Color::kRed);
  const Texture* page = drawn.get();
  drawn = nullptr;
  const auto f = pages.add("f", Bitmap(50, 50, Color::kBlue), kFull);
  EXPECT_EQ(f->texture, page);
  EXPECT_EQ(f->origin, a->origin);
}

}  // namespace
}  // namespace engine
