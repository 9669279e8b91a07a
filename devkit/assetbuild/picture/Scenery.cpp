// Backdrops and landscapes, whole or plane by plane.

#include <cmath>

#include "devkit/assetbuild/draw/Dice.h"
#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/picture/Props.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

using namespace palette;

// Selects what sky() adds to the gradient: Day has sun and clouds, Sunset a low sun, clouds and a
// few stars, Stars a moon and many stars but no clouds, and Roof only stalactites.
enum class Heavens { Day, Sunset, Stars, Roof };

// One row of colours and switches per landscape. The name is also the option flag that selects the
// row, and "sea" and "snow" are compared by name further down, so renaming a row means changing
// those places too.
struct Theme {
  std::string_view name;
  Heavens heavens;
  Paint sky;
  Rgba mountain;
  Rgba hill;
  Paint plants;
  Paint ground;
  Rgba road;
  // Draws what trees() sets in rows. The castle's rampart is the exception: it is recognised by
  // this pointer and drawn once along the whole box.
  props::Prop plant;
  // Gives tufts and flowers instead of pebbles, bushes instead of rocks, and, under a day sky,
  // white caps on high mountains.
  bool grassy;
};

constexpr Paint span(uint32_t top, uint32_t bottom) { return {rgb(top), rgb(bottom)}; }

// clang-format off
constexpr Theme kThemes[] = {
  // name, heavens, sky, mountain, hill, plants, ground, road, plant, grassy
  {"meadow", Heavens::Day, span(0x4f9ff0, 0xdaf0ff), rgb(0x7f9bd2), rgb(0x6fb483), span(0x8fd456, 0x3f9446), span(0x9bd66e, 0x4f9a48), rgb(0xe8d2a0), props::tree, true},
  {"forest", Heavens::Day, span(0x4aa6b8, 0xdff5d8), rgb(0x5f9a9c), rgb(0x3f8668), span(0x4fae62, 0x1f6446), span(0x6cb25c, 0x2c6a3e), rgb(0xbfa274), props::pine, true},
  {"dusk", Heavens::Sunset, span(0x33296a, 0xf59a6c), rgb(0x5d438a), rgb(0x463670), span(0x4d3f7a, 0x2b2350), span(0xa47c58, 0x5a3e30), rgb(0xc49c70), props::pine, false},
  {"night", Heavens::Stars, span(0x0d0c2c, 0x3f4590), rgb(0x2c3070), rgb(0x222a5c), span(0x2f5a74, 0x172e4c), span(0x36587a, 0x1a2846), rgb(0x5f6c96), props::pine, true},
  {"desert", Heavens::Day, span(0x58a8e8, 0xffeccb), rgb(0xd39a72), rgb(0xe2b06e), span(0x7cbb5e, 0x3f8248), span(0xf3d592, 0xcf9c54), rgb(0xfbe8bc), props::cactus, false},
  {"snow", Heavens::Day, span(0x6f9cd8, 0xe9f3ff), rgb(0x8ba4d4), rgb(0xc3d6f0), span(0xe8f6fa, 0x3f7f88), span(0xf2f8ff, 0xa9c2e6), rgb(0xbccbe6), props::pine, false},
  {"volcano", Heavens::Sunset, span(0x24101e, 0xe2582a), rgb(0x4a2030), rgb(0x381a26), span(0xff9a3c, 0x7a1e1e), span(0x6a3e38, 0x2c1a20), rgb(0x8e5a46), props::crystal, false},
  {"cave", Heavens::Roof, span(0x0e0c20, 0x30446e), rgb(0x232a52), rgb(0x1e2244), span(0x8ff0ff, 0x3a58c0), span(0x4c4e78, 0x22213e), rgb(0x6c6c96), props::crystal, false},
  {"sea", Heavens::Day, span(0x3f9cf0, 0xdcf6ff), rgb(0x78aed6), rgb(0x35a4d8), span(0x7fd862, 0x2f9456), span(0xfaeab8, 0xdfbc7c), rgb(0xfff6d8), props::tree, false},
  {"castle", Heavens::Sunset, span(0x3c4a98, 0xffc9a0), rgb(0x74699f), rgb(0x585488), span(0x9a6ad0, 0x50358c), span(0xa59cab, 0x5a546e), rgb(0xcfc4c0), props::rampart, false},
};
// clang-format on

/// Draws the planes of one landscape.
class Landscape {
 public:
  Landscape(Canvas& canvas, const Options& options) : canvas_(canvas), dice_(options.number("seed", 1)) {
    // The loop does not stop at a match, so with several theme flags the one furthest down the
    // table wins. With none, the first row, the meadow, stays in place.
    for (const Theme& theme : kThemes) {
      if (options.flag(theme.name)) theme_ = &theme;
    }
  }

  const Theme& theme() const { return *theme_; }

  void sky(Box box) {
    const Paint& sky = theme_->sky;
    // The lower colour is reached at 92 percent of the height, which leaves an even band above the
    // bottom edge.
    canvas_.rect(box).fillLinear(0, box.y, 0, box.bottom(), {{0, sky.top}, {0.92, sky.bottom}});
    if (theme_->heavens == Heavens::Roof) return stalactites(box);
    // A cave has returned by now, so this leaves night with stars over 80 percent of the height
    // and sunset with stars over 30 percent.
    if (theme_->heavens != Heavens::Day) stars(box, theme_->heavens == Heavens::Stars ? 0.8 : 0.3);

    const double unit = std::min(box.h, 420.0);  // a taller sky has no larger sun
    const bool low = theme_->heavens == Heavens::Sunset;
    const double x = box.x + box.w * dice_.between(0.6, 0.8);
    const Box sun = Box::around(x, box.y + box.h * (low ? 0.52 : 0.27), unit * 0.17, unit * 0.17);
    // The halo is five times as wide as the disc and comes first, so that the disc keeps a clear
    // edge.
    drawGlow(canvas_, sun.scaled(5), sky.bottom.lighter(0.3).alpha(0.55));
    canvas_.ellipse(sun).fill(Paint(kCream, low ? sky.bottom.lighter(0.45) : kCream));
    if (theme_->heavens == Heavens::Stars) return;

    const Paint vapour = low ? Paint(sky.middle().lighter(0.1), sky.bottom).alpha(0.55)
                             : Paint(kWhite.alpha(0.95), sky.bottom.alpha(0.7));
    along(box, unit * 0.8, [&](double at) {
      const double width = unit * dice_.between(0.28, 0.55);
      props::cloud(canvas_, Box::around(at, box.y + box.h * dice_.between(0.14, 0.5), width, width / 2), vapour);
    });
  }

  void mountains(Box box) {
    // The far range uses the full height and is mixed with the lower sky colour to look hazy. The
    // near one fills the lower 70 percent, stands on the same bottom line and covers the feet of
    // the first.
    peaks(box, theme_->mountain.mix(theme_->sky.bottom, 0.4));
    peaks({box.x, box.y + box.h * 0.3, box.w, box.h * 0.7}, theme_->mountain);
  }

  void hills(Box box) {
    if (theme_->name == "sea") return water(box);
    const Rgba far = theme_->hill.mix(theme_->mountain, 0.4);
    // The far ridge rolls around 30 percent of the height and the near one around 60 percent. The
    // far one has to come first, since both are filled down to the bottom.
    wave(box, box.y + box.h * 0.3, box.h * 0.28, box.h * 1.1).fill(Paint(far.lighter(0.08), far));
    wave(box, box.y + box.h * 0.6, box.h * 0.2, box.h * 0.8).fill(Paint(theme_->hill).shaded());
  }

  /// The foam where the water at the foot of `box` meets the land; open water alone, as a sea's backdrop, has none.
  void shore(Box box) { wave(box, box.bottom() - 7, 3, 30).fill(kWhite.alpha(0.85)); }

  void trees(Box box) {
    // A wall is one piece and not a row of plants.
    if (theme_->plant == props::rampart) return props::rampart(canvas_, box, theme_->plants);
    if (theme_->name == "sea") return plantRow(box, props::rock, theme_->ground.darker(0.3), box.h * 3.5, 0.2, 0.5);
    // The back row is mixed with the hill colour, smaller and closer together; the front row is
    // then drawn over it in full colour.
    const Paint hazy{theme_->plants.top.mix(theme_->hill, 0.55), theme_->plants.bottom.mix(theme_->hill, 0.55)};
    plantRow(box, theme_->plant, hazy, box.h * 0.62, 0.45, 0.7);
    plantRow(box, theme_->plant, theme_->plants, box.h * 1.7, 0.7, 1);
  }

  void bushes(Box box) {
    if (theme_->grassy) return plantRow(box, props::bush, theme_->plants.darker(0.15), box.h * 3, 0.55, 1);
    plantRow(box, props::rock, theme_->ground.darker(0.2), box.h * 4, 0.4, 1);
  }

  void ground(Box box) {
    const Paint& ground = theme_->ground;
    canvas_.rect(box).fill(ground);
    // One wide faint blotch per 16000 square pixels breaks up the flat ground: 20 of them on 800
    // by 400.
    scatterOn(box, 16000, [&](Box spot) {
      const Rgba tone = dice_.below(2) ? ground.top.lighter(0.2) : ground.bottom;
      canvas_.ellipse(Box::around(spot.cx(), spot.cy(), spot.w * 11, spot.h * 1.3)).fill(tone.alpha(0.16));
    });
    scatterOn(box, 7000, [&](Box spot) {
      if (!theme_->grassy) return pebble(spot, ground.middle());
      canvas_.path("M10 100 Q14 60 0 30 Q30 50 36 84 Q38 30 54 0 Q62 44 62 84 Q74 50 100 36 Q84 66 86 100 Z", spot)
          .fill(ground.bottom.darker(0.12).alpha(0.6));
      // Only a roll of 0 gets past this line, so most tufts stay without a flower.
      if (dice_.below(4) > 0) return;
      canvas_.star(spot.scaled(0.6).moved(0, -spot.h * 0.5), 5, 0.62).fill(dice_.below(2) ? kCream : kGold.top);
    });
  }

  void road(Box box) {
    const double sway = box.h * 0.07;
    const double phase = dice_.between(0, kTurn);
    const auto edge = [&](double x, double y) {
      // Both edges share the slow wave and run side by side. The fast one also depends on y, so
      // the road's width varies a little.
      return y + sway * (0.8 * std::sin(x / 260 + phase) + 0.2 * std::sin(x / 47 + y));
    };
    // Reaches 8 past both sides to keep the outline's ends out of the picture, and stays sway + 3
    // away from top and bottom. For a height of 100 the sway is 7: the edges lie at 10 and 90 and
    // swing between 3 and 97.
    const Box verge = box.inset(-8, sway + 3);
    // Goes right along the upper edge and back left along the lower one, so that the two make a
    // single closed band.
    for (double x = verge.x; x <= verge.right(); x += 4) canvas_.lineTo(x, edge(x, verge.y));
    for (double x = verge.right(); x >= verge.x; x -= 4) canvas_.lineTo(x, edge(x, verge.bottom()));
    canvas_.outlined({theme_->road, theme_->road.darker(0.08)}, theme_->road.darker(0.4).alpha(0.35), 3);
    scatterOn(box.inset(0, box.h * 0.2), 5000, [&](Box spot) { pebble(spot, theme_->road); });
  }

 private:
  /// Visits uneven places from left to right, about `spacing` apart.
  template <typename Visit>
  void along(Box box, double spacing, Visit visit) {
    // Keeps the loop moving: a box without height would give a spacing of 0, and x would never
    // reach the right edge.
    spacing = std::max(spacing, 4.0);
    // With a spacing of 100 the first place is 0 to 50 from the left, and each further one 55 to
    // 145 after the last.
    for (double x = box.x + spacing * dice_.between(0, 0.5); x < box.right();
         x += spacing * dice_.between(0.55, 1.45)) {
      visit(x);
    }
  }

  /// Visits one small spot for each `area` square pixels; nearer ones are larger.
  template <typename Visit>
  void scatterOn(Box box, double area, Visit visit) {
    // The count is rounded down, so a box smaller than `area` gets nothing.
    for (auto count = static_cast<int>(box.w * box.h / area); count > 0; --count) {
      const double depth = dice_.between(0.06, 1);
      // Depth 0.06 at the top gives a base size of 7.6 and depth 1 at the bottom gives 17, before
      // the random factor of 0.7 to 1.2.
      const double size = (7 + 10 * depth) * dice_.between(0.7, 1.2);
      visit(Box::around(dice_.between(box.x, box.right()), box.y + box.h * depth, size, size * 0.8));
    }
  }

  void pebble(Box spot, Rgba earth) {
    const Box stone = spot.inset(0, spot.h * 0.2);
    canvas_.ellipse(stone.moved(0.5, 1.5)).fill(earth.darker(0.4).alpha(0.35));
    canvas_.ellipse(stone).fill({earth.lighter(0.16), earth.darker(0.08)});
  }

  void stars(Box box, double reach) {
    // `reach` is the share of the height that has stars. It also scales the count, which keeps the
    // density the same for any reach.
    for (auto count = static_cast<int>(box.w * box.h * reach / 2200); count > 0; --count) {
      const double x = dice_.between(box.x, box.right());
      const double depth = dice_.between(0, 1);
      // Stars fade towards the horizon, from an opacity of 0.95 at the top to 0.15 at the end of
      // their reach.
      canvas_.circle(x, box.y + box.h * reach * depth, dice_.between(0.5, 1.6)).fill(kCream.alpha(0.95 - depth * 0.8));
    }
  }

  void water(Box box) {
    canvas_.rect(box).fill({theme_->hill.darker(0.12), theme_->hill.lighter(0.45)});
    scatterOn(box, 1500, [&](Box spot) {
      canvas_.ellipse(Box::around(spot.cx(), spot.cy(), spot.w * 3, 2)).fill(kWhite.alpha(0.45));
    });
  }

  void stalactites(Box box) {
    // The second pass is darker and shorter, at most 0.375 of the height against 0.65, and hangs
    // in front of the first.
    for (const double shade : {0.0, 0.55}) {
      along(box, box.h * 0.17, [&](double x) {
        const double length = box.h * dice_.between(0.15, 0.65 - shade * 0.5);
        canvas_.path("M0 0 Q36 30 50 100 Q64 30 100 0 Z", {x - box.h * 0.16, box.y, box.h * 0.32, length})
            .fill(theme_->mountain.darker(shade));
      });
    }
  }

  void peaks(Box box, Rgba color) {
    // Starts and ends half a height outside the box, so that mountains centred beyond the edge
    // still reach into the picture.
    along(box.inset(-box.h / 2, 0), box.h * 1.15, [&](double x) {
      const double height = box.h * dice_.between(0.6, 1);
      const double width = height * dice_.between(2.5, 3.3);
      const Box peak{x - width / 2, box.bottom() - height, width, height};
      canvas_.path("M0 100 L22 56 29 50 46 4 Q50 -3 54 4 L66 36 72 40 100 100 Z", peak)
          .fill({color.lighter(0.05), color.mix(theme_->sky.bottom, 0.35)});
      // Snow lies only on peaks above three quarters of the height, and only by day: meadow,
      // forest and snow have it, while the night theme is grassy but gets none.
      if ((theme_->grassy || theme_->name == "snow") && theme_->heavens == Heavens::Day && height > box.h * 0.75) {
        canvas_.path("M38 26 L46 4 Q50 -3 54 4 L62 26 57 21 53 30 48 20 43 29 Z", peak).fill(kWhite.alpha(0.75));
      }
      // Shades the right flank, as if the light came from the left.
      canvas_.path("M50 0 Q52 0 54 4 L66 36 72 40 100 100 60 100 52 62 56 40 Z", peak)
          .fill({color.darker(0.5).alpha(0.26), color.darker(0.5).alpha(0.04)});
    });
  }

  /// The area below a rolling line.
  Canvas& wave(Box box, double level, double height, double length) {
    const double phase = dice_.between(0, kTurn);
    canvas_.moveTo(box.x, box.bottom());
    for (double x = box.x; x < box.right() + 4; x += 4) {
      const double angle = x / length + phase;
      // The weights 0.7 and 0.3 add up to 1, so the line stays within `height` of `level`. The
      // factor 2.3 keeps the two waves from repeating in step.
      canvas_.lineTo(x, level + height * (0.7 * std::sin(angle) + 0.3 * std::sin(angle * 2.3 + phase)));
    }
    return canvas_.lineTo(box.right() + 4, box.bottom());
  }

  void plantRow(Box box, props::Prop plant, const Paint& color, double spacing, double smallest, double largest) {
    along(box, spacing, [&](double x) {
      const double height = box.h * dice_.between(smallest, largest);
      // The box is twice as wide as high, which leaves room for broad plants; a prop keeps its
      // proportions and stands on the bottom.
      plant(canvas_, {x - height, box.bottom() - height, 2 * height, height}, color);
    });
  }

  Canvas& canvas_;
  // Shared by all planes and advanced with every draw, so the order of calls is part of the
  // picture: one more roll in sky() changes the mountains after it. The same seed gives the same
  // landscape as long as that order stays.
  Dice dice_;
  const Theme* theme_ = &kThemes[0];
};

// Turns one method of Landscape into a style. It starts with fresh dice, so a plane drawn alone
// need not match the same plane within a full scenery of that seed.
template <void (Landscape::*Plane)(Box)>
void plane(Canvas& canvas, Box box, const Options& options) {
  // Clouds, peaks and plants are placed by their centres and run over the sides, so the clip has
  // to come first.
  canvas.rect(box).clip();
  Landscape landscape(canvas, options);
  (landscape.*Plane)(box);
}

void scenery(Canvas& canvas, Box box, const Options& options) {
  canvas.rect(box).clip();
  // Rounded so that the horizon falls on a whole number, with no blurred seam between hills and
  // ground.
  const double below = std::round(options.length("horizon", box.h, box.h / 2));
  const double above = box.h - below;
  // A band that stands on the horizon and takes up `share` of the height above it; `sunk` moves it
  // down by a share of that height. With 200 above, standing(0.3, 0.05) runs from 150 to 210 and
  // so reaches 10 into the ground.
  const auto standing = [&](double share, double sunk = 0) {
    return Box{box.x, box.y + above * (1 - share + sunk), box.w, above * share};
  };
  Landscape landscape(canvas, options);
  // From here on back to front, each plane covering the foot of the one before.
  landscape.sky(standing(1));
  const bool coast = landscape.theme().name == "sea";
  // At the coast the mountains are a low strip on the far shore. With 200 above the horizon they
  // span 96 to 132 and the water begins at 130, so the two overlap and no sky shows between them.
  landscape.mountains(coast ? standing(0.18, -0.34) : standing(0.6));
  landscape.hills(standing(coast ? 0.35 : 0.26));
  if (coast) landscape.shore(standing(0.35));
  // Covers whatever hangs below the horizon, such as the filled area under the foam. The trees
  // come later because they are rooted in the ground.
  landscape.ground({box.x, box.y + above, box.w, below});
  if (options.flag("road")) landscape.road({box.x, box.y + above + below * 0.25, box.w, below * 0.48});
  landscape.trees(standing(landscape.theme().plant == props::rampart ? 0.6 : 0.3, 0.05));
}

void backdrop(Canvas& canvas, Box box, const Options& options) {
  const Paint color = options.color(kNight).shaded();
  const bool bright = color.top.luminance() > 0.3;
  // A bright colour is darkened first, so that the pale motes and the glow still stand out; a dark
  // one is used as it is.
  const Paint ground = bright ? Paint(color.top.mix(kNight.top, 0.5).darker(0.25), color.bottom.darker(0.7)) : color;
  canvas.rect(box).clip();
  canvas.rect(box).fill(ground);
  drawGlow(canvas, box.scaled(1.3).moved(0, -box.h * 0.4), ground.top.lighter(0.25).alpha(0.35));
  Dice dice(options.number("seed", 1));
  for (auto count = static_cast<int>(box.w * box.h / 16000); count > 0; --count) {
    const double size = dice.between(6, 30);
    // Rolled into a variable of its own because C++ does not fix the order in which arguments are
    // evaluated; two rolls within one call could swap between compilers.
    const double x = dice.between(box.x, box.right());
    const Box mote = Box::around(x, dice.between(box.y, box.bottom()), size, size);
    drawGlow(canvas, mote, kCream.alpha(dice.between(0.04, 0.14)));
  }
  drawGlyph(canvas, options.glyph(), box.scaled(0.62), 0.08);
}

template <props::Prop Draw>
void building(Canvas& canvas, Box box, const Options& options) {
  Draw(canvas, box, options.color(span(0xef6a4c, 0xb0302c)).shaded());
}

template <props::Prop Draw>
void plant(Canvas& canvas, Box box, const Options& options) {
  // The landscape is built only to look up the theme, whose plant colours are the default here. It
  // draws nothing, and the theme outlives it because it lives in the static table.
  Draw(canvas, box, options.color(Landscape(canvas, options).theme().plants).shaded());
}

void rock(Canvas& canvas, Box box, const Options& options) {
  props::rock(canvas, box, options.color(span(0xb3b0bf, 0x6d6a80)).shaded());
}

void cloud(Canvas& canvas, Box box, const Options& options) {
  props::cloud(canvas, box, options.color(span(0xffffff, 0xdcecff)));
}

void scatter(Canvas& canvas, Box box, const Options& options) {
  Dice dice(options.number("seed", 1));
  const std::string glyph = options.glyph();
  const double each = options.number("each", std::min(48.0, box.side()));
  const double count = options.number("count", 8);
  // A glyph is at most `each` wide, so keeping centres half of that away from the edges holds it
  // inside the box.
  const Box area = box.inset(each / 2);
  for (int i = 0; i < count; ++i) {
    const double size = each * dice.between(0.7, 1);
    // Each glyph gets a column of its own and stays off its outer tenths, which spreads them
    // without clumps. With 8 glyphs over a width of 400, the one with i = 2 lands between 105 and
    // 145. A count of 0 never gets to this division.
    const double x = area.x + area.w * (i + dice.between(0.1, 0.9)) / count;
    drawGlyph(canvas, glyph, Box::around(x, dice.between(area.y, area.bottom()), size, size));
  }
}

// Maps style names to painters. The planes, plants and buildings are template instances, so a new
// one needs only a row here and the method or prop it names.
constexpr Style kSceneryStyles[] = {
    {"backdrop", backdrop},
    {"scenery", scenery},
    {"sky", plane<&Landscape::sky>},
    {"mountains", plane<&Landscape::mountains>},
    {"hills", plane<&Landscape::hills>},
    {"trees", plane<&Landscape::trees>},
    {"bushes", plane<&Landscape::bushes>},
    {"ground", plane<&Landscape::ground>},
    {"road", plane<&Landscape::road>},
    {"tree", plant<props::tree>},
    {"pine", plant<props::pine>},
    {"bush", plant<props::bush>},
    {"cactus", plant<props::cactus>},
    {"crystal", plant<props::crystal>},
    {"house", building<props::house>},
    {"tower", building<props::tower>},
    {"castle", building<props::castle>},
    {"temple", building<props::temple>},
    {"tent", building<props::tent>},
    {"rock", rock},
    {"cloud", cloud},
    {"scatter", scatter},
};

}  // namespace

std::span<const Style> sceneryStyles() { return kSceneryStyles; }

}  // namespace assetbuild
