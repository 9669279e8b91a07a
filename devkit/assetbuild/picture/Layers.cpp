/*
 * Composes a picture from layers and fits a glyph and a text into a box. `drawPicture` splits the
 * words into layers and draws them in order, later ones on top. `drawLayer` puts a style on a
 * canvas of its own, filters it, lays shadow and halo beneath and merges it into the picture.
 */
#include <cmath>

#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/draw/Pixels.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

const Style& findStyle(std::string_view name) {
  // Built on first use and shared from then on, so the returned references stay valid.
  static const std::vector<Style> styles = [] {
    std::vector<Style> all;
    for (const auto family : {surfaceStyles(), shapeStyles(), sceneryStyles(), puppetStyles()}) {
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return findNamed(styles, name, "style");
}

/// Sources measure from the lower left, as the game does.
Box layerBox(Box picture, const Options& options) {
  // `w` and `h` fall back to `size`, then to the whole picture. In a picture 60 high, y=10 puts
  // the centre at 50 from the top.
  const double size = options.length("size", picture.side(), 0);
  const double x = options.length("x", picture.w, picture.w / 2);
  const double y = options.length("y", picture.h, picture.h / 2);
  const double w = options.length("w", picture.w, size > 0 ? size : picture.w);
  const double h = options.length("h", picture.h, size > 0 ? size : picture.h);
  const Box box = Box::around(x, picture.h - y, w, h).inset(options.length("inset", picture.side(), 0));
  if (box.side() <= 0) throw SourceError("the layer's box is empty");
  return box;
}

/// Draws a blurred copy of the layer's shape in one colour.
void drawAura(Canvas& picture, const Canvas& layer, Rgba color, double radius, double drop, int strength) {
  Canvas aura = crop(layer, layer.bounds());
  // Tinted without the colour's alpha, which is applied when drawing. Each repeat thickens the
  // soft edge: at full alpha, a half covered point reaches 0.75 after two rounds.
  tint(aura, {color.r, color.g, color.b});
  blur(aura, radius);
  for (int i = 0; i < strength; ++i) picture.draw(aura, picture.bounds().moved(0, drop), color.a);
}

void applyFilters(Canvas& layer, const Options& options, double density) {
  if (options.flag("disabled")) desaturate(layer);
  if (const double dim = options.number("dim", 0); dim > 0) tint(layer, palette::kBlack.darker(1).alpha(dim));
  if (const double radius = options.number("blur", 0); radius > 0) blur(layer, radius * density);
}

void drawLayer(Canvas& picture, Box bounds, const Words& words, double density) {
  if (words.empty()) throw SourceError("expected a style");
  const Style& style = findStyle(words.front());
  const Options options({words.begin() + 1, words.end()});
  const Box box = layerBox(bounds, options);

  // A canvas of its own lets the filters and auras act on this layer without touching the picture
  // below.
  Canvas layer(picture.width(), picture.height());
  {
    const Canvas::Scope scope(layer);
    // Moves the origin to the box's centre, so turning and flipping leave the box in place. With a
    // width of 40, a flip takes the left edge from -20 to 20. The density scale lets styles draw
    // in picture units.
    layer.scale(density).translate(box.cx(), box.cy()).rotate(options.number("rotate", 0));
    layer.scale(options.flag("flip") ? -1 : 1, 1).translate(-box.w / 2, -box.h / 2);
    style.draw(layer, {0, 0, box.w, box.h}, options);
  }
  applyFilters(layer, options, density);

  // In pixels, hence the density. At density 1, a side of 100 gives 7, a side of 20 is raised to 3
  // and one of 300 is held at 14.
  const double softness = std::clamp(box.side() * 0.07, 3.0, 14.0) * density;
  if (options.flag("shadow")) drawAura(picture, layer, palette::kBlack.alpha(0.5), softness * 0.6, softness * 0.4, 1);
  if (const auto halo = options.paint("halo")) drawAura(picture, layer, halo->top, softness, 0, 2);

  const Canvas::Scope scope(picture);
  // ATOP keeps the layer to what is already painted; DEST_OUT erases the picture where the layer
  // lies. Set after the auras, which are therefore neither clipped nor cut. With both flags, the
  // cut wins.
  if (options.flag("clip")) cairo_set_operator(picture.cr(), CAIRO_OPERATOR_ATOP);
  if (options.flag("cut")) cairo_set_operator(picture.cr(), CAIRO_OPERATOR_DEST_OUT);
  picture.draw(layer, picture.bounds(), options.number("alpha", 1));
  // Comes last, once the style and the steps above have read their options.
  options.checkAllUsed(style.name);
}

}  // namespace

Canvas drawPicture(double width, double height, const Words& layers, double density) {
  Canvas picture(static_cast<int>(std::lround(width * density)), static_cast<int>(std::lround(height * density)));
  for (const Words& layer : splitAtPlus(layers)) drawLayer(picture, {0, 0, width, height}, layer, density);
  return picture;
}

void drawContent(Canvas& canvas, Box box, const Options& options, const Paint& ground) {
  const std::string glyph = options.glyph();
  const std::string text = options.text();
  const bool onPaper = ground.bottom.luminance() > 0.78;
  // Low boxes use more of their height: 30 gives 19.8, 60 gives 27.6, and 100 would give 46 but is
  // held at 34.
  const double size = options.number("font", std::min(box.h * (box.h < 40 ? 0.66 : 0.46), 34.0));
  const Lettering lettering{.size = size,
                            .fill = options.paint("ink", onPaper ? palette::kInk : palette::kCream),
                            .border = ground.bottom.darker(0.72),
                            .line = onPaper ? 0 : std::max(1.0, size * 0.07),
                            .weight = 0.018};
  if (text.empty()) return drawGlyph(canvas, glyph, box.scaled(0.66));

  Box room = box.inset(box.side() * 0.12, 0);
  // In a squarish box the glyph sits above the text. For 100 by 100, the text gets the band from
  // 66 to 94.
  if (!glyph.empty() && box.w < box.h * 1.5) {
    drawGlyph(canvas, glyph, box.scaled(0.56).moved(0, -box.h * 0.1));
    room = {room.x, box.y + box.h * 0.66, room.w, box.h * 0.28};
  } else if (!glyph.empty()) {
    const double side = box.h * 0.62;
    // Capped so that glyph, gap and text together fit the room. For a height of 40 the glyph takes
    // 24.8 and, with its gap, 28.52.
    const double textWidth = std::min(measureText(text, size).w + 2 * lettering.margin(), room.w - side * 1.15);
    const double left = box.cx() - (side * 1.15 + textWidth) / 2;
    drawGlyph(canvas, glyph, {left, box.cy() - side / 2, side, side});
    room = {left + side * 1.15, box.y, textWidth, box.h};
  }
  drawText(canvas, text, room, lettering);
}

}  // namespace assetbuild
