/*
 * Draws scenery props as vector shapes, scaled to fit a given box. Each public function first
 * creates a `Footing`, which sets up the prop's own coordinates: the origin at its foot, x
 * centred, and negative y upwards. Shapes are then painted from back to front, so the order of the
 * calls decides what hides what. Walls, turrets, doors and foliage are shared helpers that draw in
 * those same coordinates.
 */
#include "devkit/assetbuild/picture/Props.h"

#include <array>

namespace assetbuild::props {

namespace {

using namespace palette;

constexpr Paint kStone{rgb(0xe9e2d6), rgb(0xb4a9a6)};
constexpr Paint kPlaster{rgb(0xfff6e2), rgb(0xe8d3ac)};
constexpr Paint kLamplight{rgb(0xfff2b0), rgb(0xffb84a)};
constexpr Rgba kTimber = rgb(0x7a4c2b);
constexpr Rgba kEdge = rgb(0x4a3a48);
// Translucent, so one shade darkens whatever material it is laid over.
constexpr Rgba kShade = rgb(0x2a1c4a).alpha(0.17);
// In prop units, so outlines grow and shrink with the prop.
constexpr double kLine = 0.6;

/// While it lives, the canvas has its origin at the prop's foot and `width` by `height` units fit the box.
class Footing {
 public:
  // Takes the tighter of the two scales and keeps 4 units free below the foot for the lower half
  // of the shadow. A prop of 88 by 100 in a box of 100 by 100 gets min(1.136, 0.962), so its
  // height decides, and its foot lies about 3.8 above the box's bottom edge.
  Footing(Canvas& canvas, Box box, double width, double height, bool castsShadow = true) : scope_(canvas) {
    constexpr double kBelowFoot = 4;
    const double unit = std::min(box.w / width, box.h / (height + kBelowFoot));
    canvas.translate(box.cx(), box.bottom() - kBelowFoot * unit).scale(unit);
    if (castsShadow) canvas.ellipse(Box::around(0, 0, width * 0.96, 2 * kBelowFoot)).fill(kShade);
  }

 private:
  // Holds the canvas state for the prop's lifetime, which is why callers keep the `Footing` in a
  // named variable: a temporary would end before the first shape is drawn.
  Canvas::Scope scope_;
};

void drawArch(Canvas& canvas, Box box, const Paint& paint, const Paint& rim = kEdge, double line = kLine) {
  // The path is laid out on a grid of 100 by 100 that is stretched to the box. The control points
  // at -12 lift the curve's top to 0.5, just inside the upper edge.
  canvas.path("M0 100 L0 38 C0 -12 100 -12 100 38 L100 100 Z", box).outlined(paint, rim, line);
}

void drawDoor(Canvas& canvas, Box box) {
  drawArch(canvas, box, kBrown.darker(0.1), kStone.darker(0.3), box.w * 0.09);
  // The outer two upright lines start at 9, because the arch has already come down to about 5
  // there.
  canvas.path("M25 9 L25 99 M50 2 L50 99 M75 9 L75 99 M2 45 L98 45 M2 78 L98 78", box).stroke(kEdge.alpha(0.5), kLine);
}

/// A stone wall with a few bricks picked out, shaded on the right.
void drawWall(Canvas& canvas, Box box) {
  canvas.rect(box).outlined(kStone, kEdge, kLine);
  int brick = 0;
  for (double y = box.y + 5; y < box.bottom() - 4; y += 6) {
    // The running count shifts the start of a row by 0, 1 or 2 units, so the joints do not line
    // up. The limit keeps a brick of 5.5 inside the right edge.
    for (double x = box.x + 1.5 + brick % 3; x < box.right() - 7; x += 7) {
      // A fixed pattern instead of random numbers, so a wall looks the same in every build. It
      // picks three of every 11 bricks, starting with numbers 5, 8 and 11.
      if (++brick * 7 % 11 < 3) canvas.rect({x, y, 5.5, 2.6}, 0.8).fill(kShade);
    }
  }
  // A wall 18 wide gets a shaded strip of 4.32; from about 29 on, the strip stays at 7.
  const double shaded = std::min(box.w * 0.24, 7.0);
  canvas.rect({box.right() - shaded, box.y, shaded, box.h}).fill(kShade);
}

void drawBattlement(Canvas& canvas, double x, double top, double width) {
  const int merlons = std::max(3, static_cast<int>(width / 8));
  // With n merlons there are n - 1 gaps of the same width, so both ends carry a merlon. A width of
  // 116 gives 14 merlons and 27 steps of about 4.3.
  const double step = width / (2 * merlons - 1);
  // The merlons stay in the path and are painted with the ledge below, which overlaps them by one
  // unit.
  for (int i = 0; i < merlons; ++i) canvas.rect({x - width / 2 + 2 * i * step, top - 8, step, 5});
  canvas.rect({x - width / 2, top - 4, width, 5}).outlined(kStone.lighter(0.15), kEdge, kLine);
}

// The turret stands on the ground line, centred at `x`; `height` measures the wall alone. The roof
// adds 1.25 widths and 3 units, the flagpole 11 more. Width 36 and height 85 thus reach 144, which
// the caller's `Footing` has to allow for.
void drawTurret(Canvas& canvas, double x, double width, double height, const Paint& roof) {
  drawWall(canvas, {x - width / 2, -height, width, height});
  const Box cone{x - width * 0.62, -height - width * 1.25 - 3, width * 1.24, width * 1.25};
  // Pole and flag come before the roof, which covers the pole's lower end.
  canvas.moveTo(x, cone.y + 2).lineTo(x, cone.y - 11).stroke(kEdge, 0.9);
  canvas.path("M0 0 Q30 -15 55 20 Q75 40 100 35 Q70 90 45 75 Q20 70 0 100 Z", {x, cone.y - 11, 13, 6})
      .outlined(kGold, 0.4);
  canvas.path("M50 0 Q66 60 100 100 L0 100 Q34 60 50 0 Z", cone).outlined(roof, kLine);
  canvas.path("M50 0 Q66 60 100 100 L64 100 Z", cone).fill(kShade);
  // This collar hides the seam between wall and roof.
  canvas.rect({x - width * 0.6, -height - 3.5, width * 1.2, 5}, 1).outlined(kStone.lighter(0.15), kEdge, kLine);
  drawArch(canvas, {x - width * 0.14, -height + 7, width * 0.28, width * 0.46}, kLamplight);
}

/// Overlapping balls of leaves, lit from the upper left. Each is x, y and radius.
void drawFoliage(Canvas& canvas, std::initializer_list<std::array<double, 3>> balls, const Paint& leaves) {
  // Each pass covers all the balls before the next begins. Finished one by one, a ball's dark rim
  // would lie over the lit leaves of its neighbour.
  for (const auto& [x, y, radius] : balls) canvas.circle(x, y, radius);
  canvas.outlined(leaves.darker(0.14), leaves.bottom.darker(0.45), kLine * 1.4);
  // Smaller and moved to the upper left, so a dark crescent remains at the lower right. A ball of
  // radius 20 at 0, -50 gets a lit one of radius 16 at -2, -53.2.
  for (const auto& [x, y, radius] : balls) canvas.circle(x - radius * 0.1, y - radius * 0.16, radius * 0.8);
  canvas.fill(leaves);
  for (const auto& [x, y, radius] : balls) {
    canvas.ellipse(Box::around(x - radius * 0.28, y - radius * 0.48, radius * 0.7, radius * 0.42));
  }
  canvas.fill({leaves.top.lighter(0.3).alpha(0.7), leaves.top.alpha(0.25)});
}

}  // namespace

void tree(Canvas& canvas, Box box, const Paint& leaves) {
  const Footing footing(canvas, box, 88, 100);
  canvas.path("M-11 0 Q-5 -8 -5 -44 L6 -44 Q5 -8 12 0 Z").outlined(kBrown.darker(0.12), kLine * 1.4);
  // Painted after the trunk, whose top at -44 disappears behind the lowest ball.
  drawFoliage(canvas, {{0, -75, 23}, {-23, -56, 19}, {23, -57, 19}, {0, -50, 20}}, leaves);
}

void pine(Canvas& canvas, Box box, const Paint& needles) {
  const Footing footing(canvas, box, 66, 100);
  canvas.rect({-4, -18, 8, 18}).outlined(kBrown.darker(0.2), kLine);
  // From the bottom up, so each tier hangs over the one below: the first spans -58 to -12, the
  // second -78 to -38, the third -98 to -64.
  for (const Box tier : {Box{-31, -58, 62, 46}, Box{-25, -78, 50, 40}, Box{-17, -98, 34, 34}}) {
    canvas.path("M50 0 Q70 55 100 90 Q86 100 72 92 Q50 106 28 92 Q14 100 0 90 Q30 55 50 0 Z", tier)
        .outlined(needles, needles.bottom.darker(0.45), kLine * 1.3);
    canvas.path("M50 0 Q70 55 100 90 Q86 100 72 92 Z", tier).fill(kShade);
  }
}

void cactus(Canvas& canvas, Box box, const Paint& skin) {
  const Footing footing(canvas, box, 64, 100);
  constexpr std::string_view kLimbs = "M0 -6 L0 -72 M0 -30 Q-20 -28 -20 -40 L-20 -54 M0 -40 Q20 -38 20 -50 L20 -62";
  // The same lines are stroked twice, 14 wide and then 12, which leaves a rim of one unit. Because
  // all limbs share a path, no rim crosses the joints.
  canvas.path(kLimbs).stroke(skin.outline(), 14);
  canvas.path(kLimbs).stroke(skin, 12);
  canvas.path("M-2 -8 L-2 -72").stroke(kWhite.alpha(0.25), 2);
}

void crystal(Canvas& canvas, Box box, const Paint& glass) {
  const Footing footing(canvas, box, 70, 100);
  // The tall middle shard comes last and overlaps both side shards.
  for (const Box shard : {Box{-28, -46, 22, 46}, Box{8, -58, 22, 58}, Box{-14, -86, 28, 86}}) {
    canvas.path("M50 0 L100 22 84 100 16 100 0 22 Z", shard).outlined(glass, kLine * 1.4);
    canvas.path("M50 0 L48 100 16 100 0 22 Z", shard).fill(kWhite.alpha(0.22));
  }
}

void bush(Canvas& canvas, Box box, const Paint& leaves) {
  const Footing footing(canvas, box, 100, 50);
  drawFoliage(canvas, {{-2, -25, 24}, {-30, -16, 17}, {28, -17, 18}}, leaves);
}

void rock(Canvas& canvas, Box box, const Paint& stone) {
  const Footing footing(canvas, box, 100, 62);
  canvas.path("M-44 0 L-38 -30 -14 -58 18 -54 38 -28 44 0 Z").outlined(stone, kLine * 2);
  // The lit and the shaded facet reuse corners of the outline and meet along the line from 18, -54
  // to 4, -32. Moving a corner means moving it in all the paths that name it.
  canvas.path("M-38 -30 L-14 -58 18 -54 4 -32 Z").fill(kWhite.alpha(0.22));
  canvas.path("M4 -32 L18 -54 38 -28 44 0 14 0 Z").fill(kShade);
}

void cloud(Canvas& canvas, Box box, const Paint& vapour) {
  // Clouds float, so no shadow is cast.
  const Footing footing(canvas, box, 100, 38, false);
  canvas.rect({-49, -15, 98, 15}, 8).circle(-23, -15, 13).circle(-1, -20, 18).circle(23, -14, 13).fill(vapour);
}

void house(Canvas& canvas, Box box, const Paint& roof) {
  const Footing footing(canvas, box, 116, 100);
  // Painted before the wall and roof, which hide the chimney's lower end.
  canvas.rect({22, -94, 12, 30}).outlined(kStone.darker(0.15), kEdge, kLine);
  canvas.rect({20, -97, 16, 4}, 1).outlined(kStone, kEdge, kLine);
  canvas.path("M-42 0 L-42 -50 0 -88 42 -50 42 0 Z").outlined(kPlaster, kEdge, kLine);
  canvas.path("M-41 -9 L-41 -49 41 -49 41 -9 M0 -49 L0 -56 M-24 -49 L-16 -70 M24 -49 L16 -70").stroke(kTimber, 2.4);
  canvas.rect({-44, -9, 88, 9}, 1).outlined(kStone.darker(0.15), kEdge, kLine);
  // The roof's shadow on the wall. In the middle the roof ends at -82 and the shade at -75, so 7
  // units of it show once the roof is painted.
  canvas.path("M0 -82 L42 -44 42 -38 0 -75 -42 -38 -42 -44 Z").fill(kShade);
  canvas.path("M0 -98 Q24 -70 56 -48 L49 -39 Q22 -58 0 -82 Q-22 -58 -49 -39 L-56 -48 Q-24 -70 0 -98 Z")
      .outlined(roof, kLine);
  canvas.circle(0, -63, 5.5).outlined(kLamplight, kTimber, 1.5);
  // These are left edges: with a width of 15, the windows span -33 to -18 and 18 to 33, mirrored
  // about the door.
  for (const double x : {-33, 18}) {
    const Box window{x, -36, 15, 16};
    canvas.rect(window, 1).outlined(kLamplight, kTimber, 1.5);
    canvas.path("M50 0 L50 100 M0 50 L100 50", window).stroke(kTimber, 1);
    canvas.rect({x - 2, -20, 19, 4}, 1.5).outlined(kGreen, 0.4);
  }
  drawDoor(canvas, {-10, -34, 20, 33});
}

void tower(Canvas& canvas, Box box, const Paint& roof) {
  const Footing footing(canvas, box, 52, 146);
  drawTurret(canvas, 0, 36, 85, roof);
  canvas.rect({-20, -44, 40, 4}, 1).outlined(kStone, kEdge, kLine);
  drawDoor(canvas, {-8, -25, 16, 24});
}

void castle(Canvas& canvas, Box box, const Paint& roof) {
  const Footing footing(canvas, box, 176, 156);
  // Back to front: rear turrets, the main one, the long wall, the gatehouse, then the corner
  // turrets. The main turret's flagpole reaches 154 of the 156 units planned above.
  for (const double x : {-32, 32}) drawTurret(canvas, x, 18, 82, roof);
  drawTurret(canvas, 0, 32, 100, roof);
  drawWall(canvas, {-62, -42, 124, 42});
  // Narrower than the wall, as the corner turrets span 53 to 79 on both sides and cover its ends.
  drawBattlement(canvas, 0, -42, 116);
  drawWall(canvas, {-24, -58, 48, 58});
  drawBattlement(canvas, 0, -58, 54);
  for (const double side : {-1, 1}) {
    drawTurret(canvas, side * 66, 26, 62, roof);
    // Centred at 38, between the gatehouse edge at 24 and the corner turret at 53.
    const Box banner{side * 38 - 5, -37, 10, 22};
    canvas.path("M0 0 L100 0 100 100 50 78 0 100 Z", banner).outlined(roof, 0.4);
    canvas.star(Box::around(banner.cx(), -29, 5, 7), 2, 1).fill(kGold);
  }
  drawDoor(canvas, {-14, -37, 28, 36});
  canvas.circle(0, -47, 4).outlined(kGold, kLine);
}

void rampart(Canvas& canvas, Box box, const Paint& roof) {
  constexpr double kHeight = 96;
  constexpr double kTurretSpacing = 150;
  // The height alone sets the scale, a hundredth of the box's height per unit, so this length
  // comes to 1.152 box widths and the wall runs past both sides. A box of 400 by 100 gives 460.8
  // units.
  const double length = box.w / box.h * kHeight * 1.2;
  // The box is widened so that the long wall does not shrink the scale. The usual oval shadow is
  // replaced by the fading strip below.
  const Footing footing(canvas, box.inset(-box.w, 0), length, kHeight, false);
  canvas.rect({-length / 2, 0, length, 4}).fill({kShade, kShade.alpha(0)});
  drawWall(canvas, {-length / 2, -30, length, 30});
  drawBattlement(canvas, 0, -30, length);
  // Turrets stand in mirrored pairs that leave the middle free for the door. A length of 460.8
  // puts them at 75 and 225 on both sides.
  for (double x = kTurretSpacing / 2; x < length / 2; x += kTurretSpacing) {
    for (const double side : {-1, 1}) drawTurret(canvas, side * x, 24, 50, roof);
  }
  drawDoor(canvas, {-11, -24, 22, 23});
}

void temple(Canvas& canvas, Box box, const Paint& roof) {
  const Footing footing(canvas, box, 120, 100);
  // A dark interior, seen between the columns painted over it.
  canvas.rect({-42, -64, 84, 54}).fill(kStone.darker(0.5));
  drawArch(canvas, {-9, -46, 18, 35}, kLamplight);
  for (const double x : {-40, -19, 19, 40}) {
    canvas.rect({x - 4.5, -62, 9, 50}).outlined(kStone.lighter(0.4), kEdge, kLine);
    canvas.rect({x + 1.5, -62, 3, 50}).fill(kShade);
    canvas.rect({x - 6.5, -64, 13, 4}, 1).rect({x - 6.5, -15, 13, 4}, 1).outlined(kStone.top, kEdge, kLine);
  }
  // Painted after the columns, so the floor and the beam close off their ends. The lower step
  // comes after the upper one and overlaps it by a unit.
  for (const Box slab : {Box{-51, -11, 102, 6}, Box{-56, -6, 112, 6}, Box{-49, -71, 98, 7}}) {
    canvas.rect(slab, 1).outlined(kStone, kEdge, kLine);
  }
  canvas.path("M0 -98 L56 -71 -56 -71 Z").outlined(roof, kLine);
  canvas.path("M0 -92 L37 -74 -37 -74 Z").fill(kPlaster);
  canvas.star(Box::around(0, -82, 13, 13), 8, 0.6).outlined(kGold, 0.4);
}

void tent(Canvas& canvas, Box box, const Paint& cloth) {
  const Footing footing(canvas, box, 112, 100);
  canvas.path("M0 -80 L0 -98").stroke(kEdge, 1.2);
  canvas.path("M0 -98 L16 -94 0 -89 Z").outlined(kGold, 0.4);
  canvas.path("M-48 0 L-43 -42 43 -42 48 0 Z").outlined(kPlaster, kEdge, kLine);
  canvas.path("M-36 0 L-32 -42 -21 -42 -23 0 Z M36 0 L32 -42 21 -42 23 0 Z").fill(cloth);
  // The opening's tip at -38 lies under the middle scallop of the roof, which is painted later and
  // hangs to -34.5.
  canvas.path("M-16 0 Q-4 -16 0 -38 Q4 -16 16 0 Z").fill(kNight);
  canvas
      .path(
          "M0 -84 Q18 -56 52 -42 Q42 -30 31 -40 Q21 -29 10 -40 Q0 -29 -10 -40 Q-21 -29 -31 -40 Q-42 -30 -52 -42 "
          "Q-18 -56 0 -84 Z")
      .outlined(cloth, kLine);
  // The stripes reuse the roof's points at 10 and 31 and the scallop between them, so they end
  // exactly on its edge. Change both paths together.
  canvas.path("M0 -84 Q12 -56 31 -40 Q21 -29 10 -40 Z M0 -84 Q-12 -56 -31 -40 Q-21 -29 -10 -40 Z").fill(kPlaster);
}

}  // namespace assetbuild::props
