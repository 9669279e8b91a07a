// The boxes that screens are made of. Their detail stays in the corner thirds, so that they stretch as nine-slices.

#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

using namespace palette;

constexpr Rgba kFaintRim = rgb(0x4b4088);

/// A filled, rounded box with a border inside its edge.
struct Surface {
  Paint fill;
  Paint border = kNone;
  double line = 0;
  // This is the radius at the outer edge of the box. Whatever is drawn further in takes its inset
  // off the radius, which keeps the curves parallel.
  double radius = 0;

  /// These defaults, as far as the options leave them alone.
  Surface with(const Options& options, Box box) const {
    const auto ownBorder = options.paint("border");
    // A border option on a surface that has no line by default gets a line of 2, or it would not
    // show. A default line of 3 stays 3, and a line option overrules both.
    return {options.color(fill), ownBorder.value_or(border), options.number("line", ownBorder && line == 0 ? 2 : line),
            options.length("radius", box.side(), radius)};
  }

  void draw(Canvas& canvas, Box box) const {
    // Under a visible border the fill stops at the middle of the line, so that it can't peek out
    // past the edge. With a line of 3 the fill starts 1.5 in, while the stroke covers 0 to 3.
    // Without a visible border the fill takes the whole box.
    const double covered = border.top.a > 0 ? line / 2 : 0;
    canvas.rect(box.inset(covered), radius - covered).fill(fill);
    if (line > 0) canvas.rect(box.inset(line / 2), radius - line / 2).stroke(border, line);
  }

  /// A thin line inside the border.
  void drawInnerLine(Canvas& canvas, Box box, const Paint& paint, double gap, double width = 1) const {
    // The gap counts from the inner edge of the border. A line of 3, a gap of 4 and a width of 1
    // give a margin of 7.5, so the stroke covers 7 to 8.
    const double margin = line + gap + width / 2;
    canvas.rect(box.inset(margin), radius - margin).stroke(paint, width);
  }
};

// Keeps a rounded corner within the corner third that a nine-slice leaves unstretched: a side of
// 30 allows at most 10. Callers apply it to their default radius, before the options are read.
double sliceable(Box box, double radius) { return std::min(radius, box.side() / 3); }

// Returns the surface as the options changed it, so that callers place inner lines and content by
// the real line, radius and fill and not by the defaults.
Surface drawSurface(Canvas& canvas, Box box, const Options& options, const Surface& defaults) {
  const Surface surface = defaults.with(options, box);
  surface.draw(canvas, box);
  return surface;
}

void drawPlain(Canvas& canvas, Box box, const Options& options, const Surface& defaults) {
  // The surface is painted while the arguments are evaluated, hence before the content that goes
  // on top of it.
  drawContent(canvas, box, options, drawSurface(canvas, box, options, defaults).fill);
}

void drawGloss(Canvas& canvas, Box face, double radius, double strength) {
  // The light covers a little less than the upper half and fades to a fifth of its strength there.
  const Box upper{face.x, face.y, face.w, face.h * 0.48};
  canvas.rect(upper, radius).fill({kWhite.alpha(strength), kWhite.alpha(strength * 0.2)});
}

void drawCornerPieces(Canvas& canvas, Box box) {
  const double size = std::min(40.0, box.side() / 3);
  for (const int corner : {0, 1, 2, 3}) {
    const Canvas::Scope scope(canvas);
    // One piece is drawn for the top left and mirrored about the centre of the box. Odd corners
    // flip to the right, and corners 2 and 3 flip to the bottom.
    canvas.translate(box.cx(), box.cy()).scale(corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
    const Box piece{1 - box.w / 2, 1 - box.h / 2, size, size};
    canvas.path("M0 96 L0 30 Q0 0 30 0 L96 0 Q84 17 56 17 Q46 46 17 56 Q17 84 0 96 Z", piece).outlined(kGold, 1);
    // Two points with an inner ratio of 1 make four even corners, a small diamond.
    canvas.star(Box::around(piece.x + size * 0.23, piece.y + size * 0.23, size * 0.3, size * 0.3), 2, 1)
        .outlined(kRed, 0.6);
  }
}

void panel(Canvas& canvas, Box box, const Options& options) {
  const Surface surface = drawSurface(canvas, box, options, {kNight, kRim, 3, sliceable(box, 18)});
  // The dark line lies right against the border, so it is dropped when the options set the line to
  // 0.
  if (surface.line > 0) surface.drawInnerLine(canvas, box, kBlack.alpha(0.45), 0, 1.5);
  // Small boxes have no room for a second line, so it needs a side of more than 80.
  if (box.side() > 80) surface.drawInnerLine(canvas, box, surface.border.alpha(0.2), 4);
  if (options.flag("ornate")) drawCornerPieces(canvas, box);
  drawContent(canvas, box, options, surface.fill);
}

void well(Canvas& canvas, Box box, const Options& options) {
  // The rim is dark above and lighter below, the reverse of a raised edge lit from above, so the
  // box looks sunk.
  const Paint rim{rgb(0x0d0a1e), rgb(0x41377a)};
  drawPlain(canvas, box, options, {{kWell.darker(0.25), kWell}, rim, 1.5, sliceable(box, 14)});
}

void card(Canvas& canvas, Box box, const Options& options) {
  const Surface surface = drawSurface(canvas, box, options, {kPaper, kRim, 2.5, sliceable(box, 16)});
  surface.drawInnerLine(canvas, box, kWhite.alpha(0.55), 0);
  if (box.side() > 80) surface.drawInnerLine(canvas, box, kRim.bottom.alpha(0.3), 4);
  drawContent(canvas, box, options, surface.fill);
}

void row(Canvas& canvas, Box box, const Options& options) {
  const Surface plain{{rgb(0x41367a), rgb(0x2d2559)}, {rgb(0x6457a8), rgb(0x3d3374)}, 1.5, sliceable(box, 12)};
  // Takes its radius from the plain row, so that selecting a row doesn't change its corners.
  const Surface selected{{rgb(0x5b4a9e), rgb(0x3c3076)}, kGold, 2.5, plain.radius};
  drawPlain(canvas, box, options, options.flag("selected") ? selected : plain);
}

void frame(Canvas& canvas, Box box, const Options& options) {
  // The frame's colour goes in as the fill, so that the colour option reaches it. It then becomes
  // the border unless the options name one, and the fill is cleared to leave the middle open.
  Surface surface = Surface{kRim, kNone, 3, sliceable(box, 12)}.with(options, box);
  surface.border = options.paint("border", surface.fill.shaded());
  surface.fill = kNone;
  if (options.flag("glowing")) {
    constexpr double kReach = 5;
    box = box.inset(kReach);
    // Five faint strokes share one path and narrow from 5 units of spread to 1. They pile up near
    // the border and thin out away from it. The widest ends exactly at the original edge, because
    // the box was first inset by the same 5.
    for (double spread = kReach; spread > 0; --spread) {
      canvas.rect(box.inset(surface.line / 2), surface.radius)
          .stroke(surface.border.top.alpha(0.14), surface.line + 2 * spread);
    }
    surface.border = surface.border.lighter(0.35);
  } else {
    surface.drawInnerLine(canvas, box, kBlack.alpha(0.35), 0);
  }
  surface.draw(canvas, box);
  // The middle is unpainted, so the content gets kNight as its ground in place of a fill.
  drawContent(canvas, box, options, kNight);
}

/// A glossy face on a darker lip, over a soft shadow. A key out of use is sunk and flat: no shadow lifts it and no
/// gloss lights it, so that it never passes for one that can be pressed.
void drawKey(Canvas& canvas, Box box, const Options& options, double radius, bool pressed, bool inUse = true) {
  const Paint color = options.color(kGold).shaded().darker(pressed ? 0.2 : 0);
  Surface body = Surface{color, color.bottom.darker(0.62), 1.5, radius}.with(options, box);
  // The body is the dark lip that shows below the face. It is set after the options are read,
  // because `with` would put the plain colour option there.
  body.fill = color.bottom.darker(0.3);
  const double lip = std::min(3.0, box.h * 0.06);
  if (!inUse) {
    body.fill = color;
    body.draw(canvas, box.inset(0, lip * 0.4));
    drawContent(canvas, box, options, color);
    return;
  }
  // The shadow fills the whole box, but the key covers most of it, so it shows mainly along the
  // bottom.
  canvas.rect(box.inset(0.5, 0), body.radius + 1).fill({kBlack.alpha(0), kBlack.alpha(0.32)});

  // At a height of 50 the lip is 3. A raised key spans 0 to 47.6 and a pressed one 3 to 48.2.
  const Box key{box.x, box.y + (pressed ? lip : 0), box.w, box.h - lip * (pressed ? 1.6 : 0.8)};
  body.draw(canvas, key);
  Box face = key.inset(body.line);
  // Only a raised key shows its lip, so a pressed face keeps its full height. The content is laid
  // out in the face and so moves down with it.
  face.h -= pressed ? 0 : lip;
  canvas.rect(face, body.radius - body.line).fill(color);
  canvas.rect(face.inset(0.5), body.radius - body.line).stroke({kWhite.alpha(0.6), kWhite.alpha(0.05)}, 1);
  {
    // The clip holds the gloss to the rounded face, and the scope lifts it before the content is
    // drawn.
    const Canvas::Scope scope(canvas);
    canvas.rect(face.inset(2.5), body.radius - 4).clip();
    drawGloss(canvas, face.inset(2.5), 4, pressed ? 0.15 : 0.4);
  }
  drawContent(canvas, face, options, color);
}

void button(Canvas& canvas, Box box, const Options& options) {
  drawKey(canvas, box, options, sliceable(box, 14), options.flag("pressed"), !options.flag("off"));
}

void roundButton(Canvas& canvas, Box box, const Options& options) {
  const Box disc = box.fitted(1).inset(1);
  const Paint color = options.color(kNight).shaded().darker(options.flag("pressed") ? 0.3 : 0);
  const Surface surface = Surface{color, kRim, std::max(2.0, disc.w * 0.045)}.with(options, box);
  // The rim is a full disc in the border's paint. The face drawn over it leaves a ring as wide as
  // the line plus 1.
  canvas.ellipse(disc).outlined(surface.border, 1);
  const Box face = disc.inset(surface.line + 1);
  canvas.ellipse(face).outlined(color, kBlack.alpha(0.5), 1);
  // The light is centred 30% of the height above the middle, so it falls on the upper part of the
  // face.
  canvas.ellipse(face).fillRadial(face.moved(0, -face.h * 0.3), {{0, kWhite.alpha(0.26)}, {1, kWhite.alpha(0)}});
  drawContent(canvas, disc.scaled(0.92), options, color);
}

void tab(Canvas& canvas, Box box, const Options& options) {
  if (options.flag("selected")) return drawKey(canvas, box, options, sliceable(box, 12), false);
  drawPlain(canvas, box.inset(0, 1), options,
            {{rgb(0x3d3274), rgb(0x2a2254)}, {rgb(0x6053a4), kFaintRim}, 1.5, sliceable(box, 12)});
}

void plate(Canvas& canvas, Box box, const Options& options) {
  const Paint color = options.color(kGold).shaded();
  const Surface surface = Surface{color, color.outline(), 1.5, sliceable(box, 16)}.with(options, box);
  // Built anew because the fill from `with` would be the unshaded colour option. Line, border and
  // radius still come from the options.
  Surface{color, surface.border, surface.line, surface.radius}.draw(canvas, box);
  drawGloss(canvas, box.inset(3), surface.radius - 3, 0.3);
  surface.drawInnerLine(canvas, box, color.bottom.darker(0.35).alpha(0.55), 3);
  // Only a long plate gets the two ornaments. One of 200 by 40 has them 12.8 in from each end.
  if (box.w > box.h * 2.5) {
    for (const double x : {box.x + box.h * 0.32, box.right() - box.h * 0.32}) {
      canvas.star(Box::around(x, box.cy(), box.h * 0.17, box.h * 0.24), 2, 1).outlined(kCream, color.outline(), 0.8);
    }
  }
  drawContent(canvas, box.inset(std::min(box.h * 0.3, box.w * 0.08), 0), options, color);
}

void ribbon(Canvas& canvas, Box box, const Options& options) {
  const Paint color = options.color(kRed).shaded();
  const double tail = std::min(box.h * 0.8, box.w / 4);
  for (const double side : {1, -1}) {
    const Canvas::Scope scope(canvas);
    // Only x is mirrored: the tail is drawn on the left, then flipped to the right. y stays in the
    // box's own coordinates.
    canvas.translate(box.cx(), 0).scale(side, 1);
    const Box end{1.5 - box.w / 2, box.y + box.h * 0.26, tail, box.h * 0.74 - 1.5};
    canvas.path("M0 0 L100 0 100 100 0 100 32 50 Z", end).outlined(color.darker(0.25), 1.2);
    // The fold starts at 62% of the tail, about where the face begins, and hangs below it. This 62
    // and the 0.62 of the face belong together.
    canvas.path("M62 72 L100 72 100 100 Z", end).fill(color.darker(0.65));
  }
  const Box face{box.x + tail * 0.62, box.y + 1.5, box.w - tail * 1.24, box.h * 0.78};
  const Surface surface = Surface{color, kGold, 1.5, 3}.with(options, box);
  canvas.rect(face, surface.radius).outlined(color, 1.2);
  drawGloss(canvas, face, surface.radius, 0.22);
  for (const double y : {face.y + 4, face.bottom() - 4}) {
    canvas.moveTo(face.x + 1, y).lineTo(face.right() - 1, y).stroke(surface.border.top, surface.line);
  }
  drawContent(canvas, face, options, color);
}

void pill(Canvas& canvas, Box box, const Options& options) {
  drawPlain(canvas, box, options, {Paint(rgb(0x15112c), rgb(0x272050)).alpha(0.9), kRim, 2, box.side() / 2});
}

void bar(Canvas& canvas, Box box, const Options& options) {
  Surface surface = Surface{kGreen, kNone, 0, box.side() / 2}.with(options, box);
  surface.fill = surface.fill.shaded();
  surface.draw(canvas, box);
  // The inset keeps the gloss away from the round ends, by a quarter of the side.
  drawGloss(canvas, box.inset(box.side() * 0.25, box.side() * 0.1), surface.radius, 0.45);
  drawContent(canvas, box, options, surface.fill);
}

void track(Canvas& canvas, Box box, const Options& options) {
  drawPlain(canvas, box, options, {{rgb(0x090716), rgb(0x1b1638)}, {rgb(0x06040e), kFaintRim}, 1, box.side() / 2});
}

void badge(Canvas& canvas, Box box, const Options& options) {
  drawPlain(canvas, box, options,
            {{rgb(0xff6a5c), rgb(0xe0222a)}, kWhite, std::max(1.5, box.side() * 0.07), box.side() / 2});
}

void bubble(Canvas& canvas, Box box, const Options& options) {
  // These stand in the order of the names passed to `choice`, whose index is compared with them.
  enum Tail { Down, Left, Right, None };
  const size_t tail = options.choice("tail", {"down", "left", "right", "none"});
  const Surface surface = Surface{{kWhite, kPaper.top}, rgb(0x6b5430), 2, sliceable(box, 14)}.with(options, box);
  const double reach = std::min(12.0, box.side() / 6);
  Box body = box.inset(surface.line);
  if (tail == Down) {
    // The body gives up the room that the tail needs, so the tip ends inside the box.
    body.h -= reach;
    const double x = body.x + std::min(surface.radius, body.w / 6);
    // The tail starts 4 units inside the body so that the two overlap. It is not painted yet: the
    // body joins its path below, and both are outlined as one.
    canvas.moveTo(x + reach * 1.4, body.bottom() - 4).lineTo(x, body.bottom() + reach).lineTo(x, body.bottom() - 4);
  } else if (tail != None) {
    body.w -= reach;
    body.x += tail == Left ? reach : 0;
    const double y = body.y + std::min(surface.radius + reach / 2, body.h / 4);
    // The diamond is centred on the body's edge, so one half sticks out by `reach` and the other
    // lies within the body.
    canvas.star(Box::around(tail == Left ? body.x : body.right(), y, 2 * reach, 1.4 * reach), 2, 1);
  }
  canvas.rect(body, surface.radius).outlined(surface.fill, surface.border, surface.line);
  drawContent(canvas, body, options, surface.fill);
}

void icon(Canvas& canvas, Box box, const Options& options) {
  const double radius = box.side() * 0.14;
  // With no colour, glyph or text the icon is an empty slot, drawn like a small well.
  if (!options.color() && options.glyph().empty() && options.text().empty()) {
    return drawPlain(canvas, box, options, {{kWell.darker(0.2), kWell}, rgb(0x3a316c), 1.5, radius});
  }
  const Paint color = options.color(*parsePaint("q3"));
  const Rgba hue = color.middle();
  Surface tile = Surface{kNone, color.shaded(), std::max(2.0, box.side() * 0.04), radius}.with(options, box);
  // Set after `with`, which puts the colour option into the fill. Here that colour only tints a
  // dark tile.
  tile.fill = {hue.mix(kWell, 0.8), hue.mix(kWell, 0.62)};
  tile.draw(canvas, box);
  drawGlow(canvas, box.inset(tile.line), hue.alpha(0.42));
  tile.drawInnerLine(canvas, box, kBlack.alpha(0.45), 0);
  drawContent(canvas, box, options, tile.fill);
}

void band(Canvas& canvas, Box box, const Options& options) {
  const auto fade = [&](Box strip, Rgba color) {
    // The gradient spans the whole box for each strip, so the fill and both edge lines fade at the
    // same places and are full across the middle half.
    canvas.rect(strip).fillLinear(box.x, 0, box.right(), 0,
                                  {{0, color.alpha(0)}, {0.25, color}, {0.75, color}, {1, color.alpha(0)}});
  };
  const Surface surface = Surface{kWell.darker(0.4).alpha(0.82)}.with(options, box);
  fade(box, surface.fill.middle());
  // The default line is 0, which leaves these strips without height. A border option alone makes
  // them 2 high.
  fade({box.x, box.y, box.w, surface.line}, surface.border.middle());
  fade({box.x, box.bottom() - surface.line, box.w, surface.line}, surface.border.middle());
  drawContent(canvas, box, options, surface.fill);
}

void stamp(Canvas& canvas, Box box, const Options& options) {
  const Rgba color = options.color(rgb(0xf0483e)).middle();
  const Box seal = Box::around(0, 0, box.w * 0.86, std::min(box.h * 0.62, box.w * 0.44));
  // Flat boxes tilt less, so that the long seal stays inside. In 200 by 100 the seal is 172 by 62
  // and turns 10 degrees, which needs about 180 by 91. The tilt stops growing at 14 degrees.
  canvas.translate(box.cx(), box.cy()).rotate(-std::min(14.0, 20 * box.h / box.w));
  Surface surface = Surface{kNone, color, std::max(2.0, seal.h * 0.07), seal.h * 0.16}.with(options, box);
  surface.fill = color.darker(0.8).alpha(0.55);
  surface.draw(canvas, seal);
  surface.drawInnerLine(canvas, seal, color, 1.5);
  drawGlyph(canvas, options.glyph(), seal.scaled(0.7));
  drawText(canvas, options.text(), seal.inset(seal.h * 0.2, seal.h * 0.12),
           {.size = options.number("font", seal.h * 0.58),
            .fill = options.paint("ink", color.lighter(0.25)),
            .weight = 0.03});
}

// With no line and no radius by default this is a bare fill, until the options add a border or
// round it.
void rect(Canvas& canvas, Box box, const Options& options) { drawPlain(canvas, box, options, {kWhite}); }

constexpr Style kSurfaceStyles[] = {
    {"panel", panel},   {"well", well},         {"card", card},   {"row", row},     {"frame", frame},
    {"button", button}, {"round", roundButton}, {"tab", tab},     {"plate", plate}, {"ribbon", ribbon},
    {"pill", pill},     {"bar", bar},           {"track", track}, {"badge", badge}, {"bubble", bubble},
    {"icon", icon},     {"band", band},         {"stamp", stamp}, {"rect", rect},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Style> surfaceStyles() { return kSurfaceStyles; }

}  // namespace assetbuild
