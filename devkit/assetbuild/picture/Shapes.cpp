// Glyphs, lettering, symbols and lights.

#include <cmath>

#include "devkit/assetbuild/draw/Dice.h"
#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

using namespace palette;

void glyph(Canvas& canvas, Box box, const Options& options) {
  // A layer with no glyph has nothing to draw, so it throws instead of leaving the picture quietly
  // blank.
  if (options.glyph().empty()) throw SourceError("glyph needs a glyph");
  drawGlyph(canvas, options.glyph(), box.scaled(0.94));
}

// The lettering passed in holds the caller's defaults. The layer's own options replace its border,
// line and alignment before the text is drawn.
void drawLettering(Canvas& canvas, Box box, const Options& options, Lettering lettering) {
  const auto border = options.paint("border");
  lettering.border = border.value_or(lettering.border);
  // A border given without a line gets a line of at least 1.5, so that it shows even where the
  // default is thinner.
  lettering.line = options.number("line", border ? std::max(lettering.line, 1.5) : lettering.line);
  // The choice is an index into this list, so the names must stand in the order of Align's
  // enumerators.
  lettering.align = static_cast<Align>(options.choice("align", {"centre", "left", "right"}));
  drawText(canvas, options.text(), box, lettering);
}

void caption(Canvas& canvas, Box box, const Options& options) {
  drawLettering(canvas, box, options, Lettering::display(options.number("font", box.h * 0.7), options.color(kGold)));
}

void text(Canvas& canvas, Box box, const Options& options) {
  // The cap keeps plain text small in tall boxes: a height of 20 gives 14, but a height of 60
  // gives 26 and not 42.
  const double size = options.number("font", std::min(box.h * 0.7, 26.0));
  drawLettering(canvas, box, options, {.size = size, .fill = options.color(kCream)});
}

/// Shades and outlines the path that `trace` makes for a box.
template <typename Trace>
void drawSymbol(Canvas& canvas, Box box, const Options& options, Trace trace) {
  const bool flat = options.flag("flat");
  const Paint color = flat ? options.color(kGold) : options.color(kGold).shaded();
  const auto border = options.paint("border");
  // A flat symbol without a border has no outline. Otherwise the width follows the box within
  // limits: a side of 40 gives 1.8, a side of 100 gives 3.
  const double line = options.number("line", flat && !border ? 0 : std::clamp(box.side() * 0.045, 1.0, 3.0));
  const Box inner = box.inset(line);
  // The path is traced anew for the outline, the clip and the highlight, so `trace` must make the
  // same path each time and leave no transform behind.
  trace(inner).outlined(color, border.value_or(color.outline()), line);
  if (!flat) {
    // The clip cuts off the outer half of the highlight's stroke, so light shows only inside the
    // edge. The scope ends the clip before the content is drawn.
    const Canvas::Scope scope(canvas);
    trace(inner).clip();
    trace(inner).stroke({kWhite.alpha(0.6), kWhite.alpha(0)}, std::clamp(box.side() * 0.07, 1.5, 5.0));
  }
  drawContent(canvas, box.scaled(0.9), options, color);
}

void circle(Canvas& canvas, Box box, const Options& options) {
  drawSymbol(canvas, box, options, [&](Box inner) -> Canvas& { return canvas.ellipse(inner); });
}

void star(Canvas& canvas, Box box, const Options& options) {
  // A star with one point up, inscribed in an ellipse, ends about 10% short of the bottom.
  // Enlarging it by 1.04 and moving it down by 5% leaves about 3% free both above and below.
  drawSymbol(canvas, box, options,
             [&](Box inner) -> Canvas& { return canvas.star(inner.scaled(1.04).moved(0, inner.h * 0.05), 5, 0.5); });
}

// These outlines use SVG path syntax on a 100 by 100 grid, which is stretched to the box. They are
// named arrays because a string literal can't be a template argument.
constexpr char kDiamond[] = "M50 0 L100 50 50 100 0 50 Z";
constexpr char kHexagon[] = "M50 0 L95 25 95 75 50 100 5 75 5 25 Z";
constexpr char kShield[] = "M50 0 Q72 13 95 12 C97 56 84 84 50 100 C16 84 3 56 5 12 Q28 13 50 0 Z";
// The control points at -6 lie above the grid, but the curve itself stays inside and peaks near 5.
constexpr char kHeart[] = "M50 24 C62 -6 100 2 100 34 C100 62 68 80 50 96 C32 80 0 62 0 34 C0 2 38 -6 50 24 Z";
constexpr char kTriangle[] = "M12 2 L96 50 12 98 Z";
constexpr char kArrow[] = "M2 32 L48 32 48 6 98 50 48 94 48 68 2 68 Z";
constexpr char kChevron[] = "M14 14 L34 0 90 50 34 100 14 86 52 50 Z";
constexpr char kCheck[] = "M0 56 L16 40 37 60 84 8 100 24 37 92 Z";
constexpr char kCross[] = "M2 19 L19 2 50 33 81 2 98 19 67 50 98 81 81 98 50 67 19 98 2 81 33 50 Z";
constexpr char kPlus[] = "M37 0 L63 0 63 37 100 37 100 63 63 63 63 100 37 100 37 63 0 63 0 37 37 37 Z";
constexpr char kMinus[] = "M0 37 L100 37 100 63 0 63 Z";
constexpr char kPause[] = "M12 2 L40 2 40 98 12 98 Z M60 2 L88 2 88 98 60 98 Z";

template <const char* Outline>
void symbol(Canvas& canvas, Box box, const Options& options) {
  // No turn means pointing right, as the triangle, arrow and chevron are drawn. If several flags
  // are set, down wins over left, and left over up.
  const int quarterTurns = options.flag("down") ? 1 : options.flag("left") ? 2 : options.flag("up") ? 3 : 0;
  drawSymbol(canvas, box, options, [&](Box inner) -> Canvas& {
    // Only the path turns: the light still comes from above.
    const Canvas::Scope scope(canvas);
    // Points are turned first, then scaled, then moved. A turned arrow therefore still fills its
    // box: in one of 40 by 20 it stays 40 wide, where scaling before the turn would make it 20
    // wide and 40 high.
    canvas.translate(inner.cx(), inner.cy()).scale(inner.w, inner.h).rotate(90 * quarterTurns);
    return canvas.path(Outline, Box::around(0, 0, 1, 1));
  });
}

void ring(Canvas& canvas, Box box, const Options& options) {
  // A stroke is centred on its path, so the ellipse moves in by half the line, plus half a unit to
  // keep the edge off the box.
  const double line = options.number("line", std::max(2.0, box.side() * 0.07));
  canvas.ellipse(box.inset(line / 2 + 0.5)).stroke(options.color(kGold), line);
}

void divider(Canvas& canvas, Box box, const Options& options) {
  const Rgba color = options.color(kRim).middle();
  const bool upright = box.h > box.w;
  const double line = std::min(box.side(), options.number("line", 2));
  // The line runs along the longer side, and a square counts as lying flat. The gradient follows
  // the same direction, so both ends fade out over a fifth of the length.
  canvas.rect(Box::around(box.cx(), box.cy(), upright ? line : box.w, upright ? box.h : line))
      .fillLinear(box.x, box.y, upright ? box.x : box.right(), upright ? box.bottom() : box.y,
                  {{0, color.alpha(0)}, {0.2, color}, {0.8, color}, {1, color.alpha(0)}});
}

void glow(Canvas& canvas, Box box, const Options& options) { drawGlow(canvas, box, options.color(kGold).top); }

void rays(Canvas& canvas, Box box, const Options& options) {
  drawRays(canvas, box, options.color(kGold).top, static_cast<int>(options.number("count", 12)));
}

void sparkles(Canvas& canvas, Box box, const Options& options) {
  Dice dice(options.number("seed", 1));
  const Rgba color = options.color(kGold).top;
  const double largest = std::min(box.side() * 0.3, 34.0);
  // Centres keep half the largest glint away from the edge. A side of 100 gives glints of 10.5 to
  // 30, centred between 15 and 85.
  const Box area = box.inset(largest / 2);
  for (auto count = static_cast<int>(options.number("count", 9)); count > 0; --count) {
    const double size = largest * dice.between(0.35, 1);
    // x is rolled in its own statement because C++ leaves the order of arguments open. With both
    // rolls inside the call, x and y could swap between compilers.
    const double x = dice.between(area.x, area.right());
    drawGlint(canvas, Box::around(x, dice.between(area.y, area.bottom()), size, size), color);
  }
}

void vignette(Canvas& canvas, Box box, const Options& options) {
  const Rgba color = options.color(kBlack.alpha(0.65)).middle();
  // The middle of an edge lies at 0.5 / 0.725, about 0.69 of the gradient, and is half dark. A
  // corner lies near 0.98 and is almost fully dark.
  canvas.rect(box).fillRadial(box.scaled(1.45), {{0.4, color.alpha(0)}, {1, color}});
}

constexpr Style kShapeStyles[] = {
    {"glyph", glyph},
    {"caption", caption},
    {"text", text},
    {"circle", circle},
    {"star", star},
    {"diamond", symbol<kDiamond>},
    {"hexagon", symbol<kHexagon>},
    {"shield", symbol<kShield>},
    {"heart", symbol<kHeart>},
    {"triangle", symbol<kTriangle>},
    {"play", symbol<kTriangle>},
    {"arrow", symbol<kArrow>},
    {"chevron", symbol<kChevron>},
    {"check", symbol<kCheck>},
    {"cross", symbol<kCross>},
    {"plus", symbol<kPlus>},
    {"minus", symbol<kMinus>},
    {"pause", symbol<kPause>},
    {"ring", ring},
    {"divider", divider},
    {"glow", glow},
    {"rays", rays},
    {"sparkles", sparkles},
    {"vignette", vignette},
};

}  // namespace

std::span<const Style> shapeStyles() { return kShapeStyles; }

void drawGlow(Canvas& canvas, Box box, Rgba color) {
  canvas.ellipse(box).fillRadial(
      box, {{0, color.lighter(0.35)}, {0.35, color.alpha(0.6)}, {0.7, color.alpha(0.16)}, {1, color.alpha(0)}});
}

void drawGlint(Canvas& canvas, Box box, Rgba color) {
  drawGlow(canvas, box.scaled(0.9), color.alpha(0.8));
  canvas.path("M50 0 Q54 46 100 50 Q54 54 50 100 Q46 54 0 50 Q46 46 50 0 Z", box).fill(color.lighter(0.75));
}

void drawRays(Canvas& canvas, Box box, Rgba color, int count) {
  for (int i = 0; i < count; ++i) {
    // This is half a ray's angle. With 12 rays, even ones are 16.5 degrees wide and odd ones 9, at
    // steps of 30. An odd count puts two wide rays side by side, the last and the first.
    const double spread = kPi / count * (i % 2 ? 0.3 : 0.55);
    canvas.moveTo(box.cx(), box.cy());
    for (const double angle : {kTurn * i / count - spread, kTurn * i / count + spread}) {
      // Rays reach 0.6 of the box from its centre, past the 0.5 where the gradient is already
      // clear, so their straight ends don't show.
      canvas.lineTo(box.cx() + std::cos(angle) * box.w * 0.6, box.cy() + std::sin(angle) * box.h * 0.6);
    }
  }
  canvas.fillRadial(box, {{0, color.lighter(0.5)}, {0.45, color.alpha(0.5)}, {1, color.alpha(0)}});
  drawGlow(canvas, box.scaled(0.6), color.alpha(0.8));
}

}  // namespace assetbuild
