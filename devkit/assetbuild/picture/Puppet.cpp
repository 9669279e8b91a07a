/*
 * Builds a puppet from its options and paints it limb by limb. PuppetLook holds the choices read
 * from the options, and puppetParts turns them into a rig: a list of bones with a parent, an
 * offset, an angle, a depth and a draw callback bound to the look. drawStanding sorts that list by
 * depth, walks from the feet through the parents to each joint, and lets the callback paint around
 * it. The limb painters therefore share one convention: the origin is their own joint, y runs
 * down, and later strokes cover earlier ones. The two styles at the end differ in how they place
 * and crop the standing puppet.
 */
#include "devkit/assetbuild/picture/Puppet.h"

#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

using namespace palette;

// Outline width in puppet units, the same units as the path coordinates below.
constexpr double kLine = 1.3;
constexpr Rgba kLash = rgb(0x2e1c30);
constexpr Paint kLeather{rgb(0x6e4a34), rgb(0x45291f)};
constexpr Paint kIvory{rgb(0xfff6dc), rgb(0xcdb588)};

void shape(Canvas& canvas, std::string_view path, const Paint& paint) { canvas.path(path).outlined(paint, kLine); }

// Strokes the same line twice, first wide in the outline colour and then narrower in the paint, so
// a rim of kLine stays visible on both sides. A width of 4 gives 6.6 below and 4 on top, which
// leaves 1.3 per side. Swapping the two strokes would hide the paint.
void rod(Canvas& canvas, std::string_view path, const Paint& paint, double width) {
  canvas.path(path).stroke(paint.outline(), width + 2 * kLine);
  canvas.path(path).stroke(paint, width);
}

// The white glint sits up and to the left of the centre and scales with the radius: at radius 3 it
// is a dot of radius 0.9, shifted by 0.9 and 1.05.
void gem(Canvas& canvas, double x, double y, double radius, const Paint& paint) {
  canvas.circle(x, y, radius).outlined(paint, kLine * 0.7);
  canvas.circle(x - radius * 0.3, y - radius * 0.35, radius * 0.3).fill(kWhite.alpha(0.8));
}

/// The skull is centred 24 above the neck and is 56 wide.
void drawSkull(Canvas& canvas, const PuppetLook& look) {
  // The outline is derived from the skin so that it suits any skin colour. drawEar repeats the
  // same mix; change both together or the near ear gets another outline than the skull.
  const Rgba line = look.skin.bottom.mix(rgb(0x40201c), 0.75);
  // The far ear comes before the skull, which then covers its root. The near ear is left to
  // drawEar, after the hair.
  if (look.ears) canvas.path("M22 -26 L39 -35 Q36 -20 24 -15 Z").outlined(look.skin, line, kLine);
  canvas.path("M-27 -27 C-27 -58 29 -58 29 -27 C30 -8 19 1 3 1 C-14 1 -27 -8 -27 -27 Z")
      .outlined(look.skin, line, kLine);
  // Mask and beard both hide the lower face, and drawFace leaves out cheeks and mouth for either.
  // With both set, the beard lies over the mask.
  if (look.mask)
    shape(canvas, "M-25 -14 Q6 -8 10 -13 Q18 -10 28 -14 Q22 2 3 2 Q-17 2 -25 -14 Z", look.clothes.darker(0.45));
  if (look.beard) {
    shape(canvas, "M-22 -16 Q-10 -4 0 -9 Q8 -13 15 -9 Q22 -8 28 -16 Q29 6 8 18 Q-18 8 -22 -16 Z", look.hairColor);
  }
}

void drawEar(Canvas& canvas, const PuppetLook& look) {
  // Either branch only adds a shape to the current path; the call below paints it. Pointed ears
  // and round ones thus share one outline.
  look.ears ? canvas.path("M-22 -25 L-44 -33 Q-38 -14 -22 -13 Z") : canvas.ellipse(Box::around(-25, -18, 8, 10));
  canvas.outlined(look.skin, look.skin.bottom.mix(rgb(0x40201c), 0.75), kLine);
}

void drawFringe(Canvas& canvas, const PuppetLook& look) {
  constexpr std::string_view kShort =
      "M-27 -16 C-42 -46 -18 -59 2 -58 C26 -58 38 -42 30 -22 Q28 -31 23 -37 L20 -31 Q15 -35 12 -41 Q7 -33 0 -31 "
      "Q1 -36 -1 -40 Q-8 -32 -17 -30 L-21 -18 Z";
  constexpr std::string_view kSpiky =
      "M-26 -15 L-37 -24 -32 -30 -42 -41 -29 -45 -33 -59 -17 -56 -12 -69 0 -59 13 -67 17 -55 33 -56 30 -45 39 -37 31 "
      "-34 "
      "31 -22 23 -37 19 -30 12 -41 4 -29 -2 -40 -11 -30 -15 -35 -21 -19 Z";
  constexpr std::string_view kParted =
      "M-25 -4 C-44 -42 -22 -59 2 -58 C28 -58 40 -38 29 -8 Q29 -32 12 -44 Q4 -31 -17 -28 Q-17 -14 -25 -4 Z";
  // A bald head gets just a shine on the scalp and no fringe.
  if (look.hair == Hair::Bald) return canvas.ellipse(Box::around(-8, -43, 14, 6)).fill(kWhite.alpha(0.45));
  // Hats that enclose the hair. Spiky hair falls back to the short fringe under them, so that no
  // spikes stick out: spiky with a helm gives kShort, spiky with a crown keeps kSpiky.
  const bool covered =
      look.hat == Hat::Helm || look.hat == Hat::Hood || look.hat == Hat::Wizard || look.hat == Hat::Straw;
  // Long hair and buns share the parted fringe, with or without a hat. A ponytail uses the short
  // one, and its tail comes from drawMane.
  const bool parted = look.hair == Hair::Long || look.hair == Hair::Buns;
  shape(canvas, parted ? kParted : look.hair == Hair::Spiky && !covered ? kSpiky : kShort, look.hairColor);
  canvas.path("M-21 -44 Q-14 -52 -3 -52 M3 -52 L7 -51.5").stroke(kWhite.alpha(0.4), 2.6);
}

// Painted last on the head, in head coordinates, over a skull and over a glyph alike. Within one
// hat the order of the shapes matters, because bands and gems lie on top of what they decorate.
void drawHat(Canvas& canvas, const PuppetLook& look) {
  switch (look.hat) {
    case Hat::None: break;
    case Hat::Helm:
      // The plume comes before the shell, so that the shell covers its root. It takes the cape's
      // colour if there is a cape, else that of the clothes.
      shape(canvas, "M3 -57 C6 -76 -24 -78 -36 -56 Q-20 -64 -8 -56 Z", look.cape.value_or(look.clothes));
      shape(canvas, "M-32 -10 C-40 -44 -24 -60 1 -60 C24 -60 35 -46 32 -28 L28 -34 -16 -34 -17 -12 Z", kSilver);
      shape(canvas, "M-33 -40 L33 -40 33 -34 12 -34 8 -28 4 -34 -34 -34 Z", look.trim);
      canvas.path("M-22 -47 Q-16 -54 -5 -55").stroke(kWhite, 2.4);
      break;
    case Hat::Wizard:
      shape(canvas, "M-44 -36 Q0 -62 45 -40 Q0 -32 -44 -36 Z", look.clothes.darker(0.2));
      shape(canvas, "M-27 -43 Q-20 -62 -14 -70 Q-24 -72 -33 -66 Q-22 -88 -2 -82 Q16 -70 27 -45 Q0 -38 -27 -43 Z",
            look.clothes);
      // The band ends in the same lower curve as the cone above, from 27 -45 to -27 -43. Reshape
      // both together, or the band no longer follows the edge of the cone.
      shape(canvas, "M-27 -43 L-24 -50 Q0 -46 24 -52 L27 -45 Q0 -38 -27 -43 Z", look.trim);
      canvas.star(Box::around(3, -62, 12, 12), 5, 0.5).fill(look.trim.top);
      break;
    case Hat::Hood:
      shape(canvas,
            "M-16 2 Q-40 -6 -37 -34 L-42 -54 Q-20 -66 4 -62 C32 -58 41 -30 28 -4 Q32 -36 8 -42 Q-18 -38 -20 -18 "
            "Q-20 -6 -16 2 Z",
            look.clothes.darker(0.12));
      // Runs along the inner edge of the hood's opening, so it has to follow changes to the path
      // above.
      canvas.path("M29 -8 Q32 -36 8 -43 Q-19 -39 -21 -18 Q-21 -7 -18 -1").stroke(look.trim, 1.8);
      break;
    case Hat::Crown:
      shape(canvas, "M-17 -49 L-22 -69 -9 -60 1 -74 11 -60 24 -69 19 -49 Q1 -45 -17 -49 Z", kGold);
      gem(canvas, 1, -55, 3, kRed);
      break;
    case Hat::Band:
      shape(canvas, "M-30 -36 Q-42 -44 -50 -36 Q-42 -32 -33 -34 Q-44 -28 -44 -19 Q-34 -22 -30 -33 Z", look.trim);
      shape(canvas, "M-31 -39 Q2 -48 32 -42 L32 -35 Q2 -41 -31 -32 Z", look.trim);
      break;
    case Hat::Horns:
      shape(canvas, "M-21 -43 Q-38 -52 -30 -73 Q-26 -57 -11 -52 Z M24 -44 Q39 -53 31 -73 Q28 -58 14 -53 Z", kIvory);
      break;
    case Hat::Straw:
      shape(canvas, "M-46 -36 L1 -68 48 -38 Q1 -32 -46 -36 Z", {rgb(0xf3d98c), rgb(0xc79a48)});
      canvas.path("M1 -66 L-22 -36 M1 -66 L2 -36 M1 -66 L25 -37").stroke(kInk.alpha(0.3), 1);
      break;
    case Hat::Halo:
      // The ring is one ellipse stroked twice: a wide faint line for the shimmer, then a narrow
      // bright one on top.
      canvas.ellipse(Box::around(1, -68, 36, 9)).stroke(kGold.top.alpha(0.35), 7);
      canvas.ellipse(Box::around(1, -68, 36, 9)).stroke(kGold.lighter(0.4), 3);
      break;
  }
}

void drawHead(Canvas& canvas, const PuppetLook& look) {
  if (look.headGlyph.empty()) {
    drawSkull(canvas, look);
    drawFringe(canvas, look);
    // The near ear goes over the hair. A hood hides it, and a round ear shows only on a bald head
    // because hair covers it otherwise: short hair without the ears flag draws none.
    if (look.hat != Hat::Hood && (look.ears || look.hair == Hair::Bald)) drawEar(canvas, look);
  } else {
    // Confines the mirroring to the glyph. Without the scope the hat drawn afterwards would be
    // flipped too.
    const Canvas::Scope scope(canvas);
    if (look.turned) canvas.scale(-1, 1);
    drawGlyph(canvas, look.headGlyph, Box::around(1, -26, 68, 64));
  }
  drawHat(canvas, look);
}

/// The hair behind the head.
void drawMane(Canvas& canvas, const PuppetLook& look) {
  const Paint hair = look.hairColor.darker(0.12);
  if (look.hair == Hair::Long) {
    shape(canvas, "M-30 -36 Q-42 -4 -35 20 L-27 14 -21 22 -12 12 18 12 27 18 Q37 -6 30 -36 Z", hair);
  } else if (look.hair == Hair::Ponytail) {
    shape(canvas, "M-22 -50 C-44 -72 -60 -40 -48 -16 Q-44 -4 -50 8 C-26 0 -30 -26 -26 -40 Z", hair);
    gem(canvas, -27, -49, 4, look.trim);
  } else {
    // This branch draws the buns, but it would take any other hair as well. puppetParts attaches
    // the mane only for long hair, a ponytail or buns, and a new hair style needs a branch of its
    // own before it is added there.
    canvas.circle(-25, -54, 11).circle(25, -55, 10).outlined(hair, kLine);
  }
}

// Draws one eye around its centre; drawFace moves and mirrors it. Shut and hurt eyes are a single
// stroke and return before the open eye is built up from iris, pupil and lid.
void drawEye(Canvas& canvas, const PuppetLook& look, Face face) {
  if (face == Face::Shut) return canvas.path("M-4.5 1 Q0 4.5 4.5 1").stroke(kLash, 1.9);
  if (face == Face::Hurt) return canvas.path("M-4 -4 L4 0.5 -4 4.5").stroke(kLash, 2.1);
  canvas.ellipse(Box::around(0, 0, 8.6, 11.6)).outlined({kLash, look.eyes.top}, kLash, 0.6);
  canvas.ellipse(Box::around(0, -0.4, 4.4, 6)).fill(kLash);
  if (face == Face::Fierce) {
    // A lid in the skin's middle tone cuts off the slanted top of the eye, so it must follow the
    // iris and the pupil. The brow line then covers its lower edge.
    canvas.path("M-5.5 -5.8 L5.5 -2.6 5.5 -7 -5.5 -7 Z").fill(look.skin.middle());
    canvas.path("M-6 -6 L5.5 -2.4").stroke(kLash, 2.3);
  } else {
    canvas.path("M-5.6 -3.2 Q-1 -7.6 4.4 -4.6").stroke(kLash, 1.8);
  }
}

void drawFace(Canvas& canvas, const PuppetLook& look, Face face) {
  // A fierce look changes only the calm mood: calm becomes fierce, while shut and hurt eyes stay
  // as asked. The mouth below still goes by the mood passed in.
  const Face eyes = face == Face::Calm && look.fierce ? Face::Fierce : face;
  // The head is seen at an angle, so the second eye is narrower, and the minus sign mirrors it.
  for (const auto& [x, width] : {std::pair(-4.0, 1.0), std::pair(18.5, -0.86)}) {
    {
      const Canvas::Scope scope(canvas);
      drawEye(canvas.translate(x, -21).scale(width, 1), look, eyes);
    }
    // Drawn outside the scope so that the mirroring does not reach it. The glint then falls on the
    // same side of both eyes, at -2.7 and 19.8. Shut and hurt eyes have no pupil for it to sit on.
    if (face == Face::Calm || face == Face::Fierce) canvas.circle(x + 1.3, -22.6, 1.6).fill(kWhite);
  }
  if (look.mask || look.beard) return;
  canvas.ellipse(Box::around(-11, -12, 9, 4.5)).ellipse(Box::around(23, -12, 6, 4)).fill(rgb(0xff6a6a).alpha(0.3));
  if (face == Face::Hurt || face == Face::Fierce) {
    canvas.path("M4.5 -10 Q8 -11.5 11.5 -10 Q11 -4.5 8 -4.5 Q5 -4.5 4.5 -10 Z").outlined(kRed, kLash, 0.8);
  } else {
    canvas.path(look.fierce ? "M5 -8 L11.5 -8.6" : "M4.5 -9.5 Q8 -6 11.5 -9.5").stroke(kLash, 1.3);
  }
}

// The origin is the hip, with the shoulders about 36 above. The body lies over both legs in the
// depth order, so its hem hides where they begin.
void drawBody(Canvas& canvas, const PuppetLook& look) {
  if (look.robe) {
    shape(canvas, "M-12 -36 Q0 -40 12 -36 Q16 -10 22 18 Q0 25 -22 18 Q-16 -10 -12 -36 Z", look.clothes);
    canvas.path("M-20.5 16 Q0 22.5 20.5 16 M3 -6 L4 19").stroke(look.trim, 2.6);
  } else {
    shape(canvas, "M-13 -36 Q0 -40 13 -36 Q16 -20 14 -6 L18 8 Q0 13 -18 8 L-14 -6 Q-16 -20 -13 -36 Z", look.clothes);
    canvas.path("M-16.5 6.5 Q0 11 16.5 6.5").stroke(look.trim, 2.2);
  }
  // The breastplate takes the place of the collar, which is drawn only without armor. The belt
  // follows in either case and lies over both.
  if (look.armor) {
    shape(canvas, "M-13 -35 L13 -35 Q17 -20 11 -10 Q2 -6 -11 -10 Q-17 -20 -13 -35 Z", kSilver);
    gem(canvas, 3, -21, 3.2, look.clothes);
  } else {
    canvas.path("M-8 -35 L3 -20 11 -35").stroke(look.trim, 2.6);
  }
  canvas.rect({-15, -9, 30, 6}, 2).outlined(kLeather, 0.7);
  canvas.rect({-1, -10, 8, 8}, 2).outlined(kGold, 0.7);
}

// `shade` darkens the whole leg: puppetParts passes 0.15 for the back leg and 0 for the front one,
// which keeps the two apart. The sole ends at 29 and the hip stands 30 above the ground, so a
// longer leg would need a higher hip.
void drawLeg(Canvas& canvas, const PuppetLook& look, double shade) {
  canvas.rect({-5.5, -4, 11, 24}, 5).outlined(look.clothes.darker(0.5 + shade), kLine);
  const Paint boot = (look.armor ? kSilver.darker(0.15) : kLeather).darker(shade);
  shape(canvas, "M-6.5 14 L6.5 14 6 21 Q13 22 12 29 L-6 29 Z", boot);
  canvas.path("M-5.5 15.5 L5.5 15.5").stroke(look.trim.darker(shade), 2);
}

// Hangs straight down from the shoulder at the origin. The hand is centred at 23, and the weapon's
// joint in puppetParts uses that same distance.
void drawArm(Canvas& canvas, const PuppetLook& look) {
  shape(canvas, look.robe ? "M-5 0 Q0 -9 5 0 L8 19 -8 19 Z" : "M-5.5 0 Q0 -9 5.5 0 L5 18 -5 18 Z", look.clothes);
  canvas.path(look.robe ? "M-6.5 17.5 L6.5 17.5" : "M-4 16.5 L4 16.5").stroke(look.trim, 2.4);
  // The hand comes after the sleeve and overlaps its cuff; the shoulder plate comes last.
  canvas.circle(0, 23, 5.2).outlined(look.skin, kLine);
  if (look.armor) shape(canvas, "M-8.5 5 C-10 -10 10 -10 8.5 5 Q0 8 -8.5 5 Z", kSilver);
}

void drawOffArm(Canvas& canvas, const PuppetLook& look) {
  drawArm(canvas, look);
  if (!look.shield) return;
  // Drawn on a grid from 0 to 100 that is stretched over the box, so one outline serves both the
  // rim and the smaller field inside it.
  constexpr std::string_view kShield = "M50 0 Q72 13 98 10 C100 56 84 84 50 100 C16 84 0 56 2 10 Q28 13 50 0 Z";
  const Box box = Box::around(0, 20, 27, 32);
  canvas.path(kShield, box).outlined(look.trim, kLine);
  // The field is inset by 3 on each side, and what stays uncovered of the first shape forms the
  // rim in the trim colour.
  canvas.path(kShield, box.inset(3)).fill(look.clothes.darker(0.15));
  canvas.star(box.scaled(0.48), 4, 0.4).fill(look.trim.top);
}

// The blade rises from 8 above the grip, so a length of 48 puts the tip at -56 and 25 puts it at
// -33. Only the blade grows; handle, guard and pommel keep their size.
void drawBlade(Canvas& canvas, const PuppetLook& look, double length) {
  const Box blade{-4.5, -8 - length, 9, length};
  rod(canvas, "M0 8 L0 -6", kLeather, 3.5);
  canvas.path("M50 0 L100 18 90 100 10 100 0 18 Z", blade).outlined(kSilver.top, kSilver.outline(), kLine);
  // A darker right half over the full blade gives it a ridge along the middle.
  canvas.path("M50 0 L100 18 90 100 50 100 Z", blade).fill(kSilver.bottom);
  shape(canvas, "M-10 -11 Q0 -7 10 -11 L9 -6 Q0 -3 -9 -6 Z", look.trim);
  gem(canvas, 0, 10, 2.4, look.trim);
}

/// Points up from the grip.
void drawWeapon(Canvas& canvas, const PuppetLook& look) {
  // The grip is at the origin, where puppetParts paints the hand over it afterwards. Shafts come
  // first in a case, so that heads and fittings cover them.
  switch (look.weapon) {
    case Weapon::None: break;
    case Weapon::Sword: return drawBlade(canvas, look, 48);
    case Weapon::Dagger: return drawBlade(canvas, look, 25);
    case Weapon::Axe:
      rod(canvas, "M0 14 L0 -52", kBrown, 4);
      shape(canvas, "M-9 -47 L3 -46 Q12 -48 17 -58 Q32 -38 17 -20 Q12 -32 3 -34 L-9 -35 Z", kSilver);
      return gem(canvas, 0, -40, 2.6, look.trim);
    case Weapon::Hammer:
      rod(canvas, "M0 14 L0 -40", kBrown, 4);
      canvas.rect({-16, -55, 32, 21}, 4).outlined(kSilver.darker(0.15), kLine);
      return canvas.rect({-4, -56, 8, 23}, 1.5).outlined(look.trim, 0.8);
    case Weapon::Spear:
      rod(canvas, "M0 36 L0 -52", kBrown, 3.2);
      shape(canvas, "M0 -55 Q-9 -48 -7 -38 L0 -44 7 -38 Q9 -48 0 -55 Z", kRed);
      return shape(canvas, "M0 -80 Q8 -62 5 -57 L0 -52 -5 -57 Q-8 -62 0 -80 Z", kSilver);
    case Weapon::Staff:
      rod(canvas, "M0 36 L0 -42", kBrown, 3.4);
      // The glow goes over the shaft but under the prongs and the orb, which would look washed out
      // beneath it. Glow and orb take their colour from the eyes.
      drawGlow(canvas, Box::around(0, -54, 38, 38), look.eyes.top.alpha(0.8));
      shape(canvas, "M-10 -58 Q-14 -42 0 -39 Q14 -42 10 -58 Q9 -46 0 -45 Q-9 -46 -10 -58 Z", look.trim);
      return gem(canvas, 0, -55, 6.5, look.eyes.lighter(0.2));
    case Weapon::Bow:
      canvas.path("M-13 -33 L-13 33").stroke(kCream, 1);
      rod(canvas, "M-14 -37 Q-13 -31 -8 -27 Q3 -16 0 0 Q3 16 -8 27 Q-13 31 -14 37", kBrown, 3.6);
      return rod(canvas, "M0.5 -7 L0.5 7", look.trim, 4);
    case Weapon::Fan:
      shape(canvas, "M0 2 L-22 -24 Q0 -46 22 -24 Z", kPaper);
      canvas.path("M-20 -24 Q0 -43 20 -24").stroke(look.clothes, 4);
      return canvas.path("M0 0 L-11 -28 M0 0 L0 -31 M0 0 L11 -28").stroke(kInk.alpha(0.5), 0.9);
    case Weapon::Claws:
      return shape(canvas, "M-6 -1 Q-11 -12 -6 -22 L-2 -3 Z M-2 -3 Q-3 -16 3 -25 L3 -3 Z M3 -3 Q5 -14 12 -20 L6 0 Z",
                   kIvory);
  }
}

void drawWings(Canvas& canvas, const Paint& color) {
  constexpr std::string_view kWing =
      "M0 0 Q-14 -34 -56 -40 Q-58 -28 -48 -22 Q-54 -12 -42 -7 Q-44 3 -31 4 Q-28 13 -16 10 Q-6 12 0 0 Z";
  // The far wing is drawn first, mirrored, smaller and darker, so that it ends up behind the near
  // one. A scope per turn keeps the first scale out of the second.
  for (const double side : {-0.85, 1.0}) {
    const Canvas::Scope scope(canvas);
    shape(canvas.scale(side, 1), kWing, color.darker(side < 0 ? 0.2 : 0));
    canvas.path("M-47 -22 L-26 -16 M-41 -7 L-22 -7 M-30 4 L-16 0").stroke(color.outline().alpha(0.4), 1);
  }
}

// The angle of the weapon against the upright body, not against the arm. puppetParts subtracts the
// arm's angle from it.
double restingWeaponAngle(Weapon weapon) {
  if (weapon == Weapon::Bow) return 14;
  if (weapon == Weapon::Claws) return 100;
  return weapon == Weapon::Spear || weapon == Weapon::Staff ? 12 : 34;
}

// Recurses to the root first, so that offsets and angles add up from the hip outwards; for the
// weapon that is hip, body, arm, weapon. Parents are found by name, which is why the list may be
// in any order. A parent chain has to end at an empty name, or this never returns. The minus sign
// turns the rig's y, which points up, into the canvas's y, which points down.
void moveToJoint(Canvas& canvas, const std::vector<PuppetPart>& parts, const PuppetPart& part) {
  if (!part.parent.empty()) moveToJoint(canvas, parts, findNamed(parts, part.parent, "limb"));
  canvas.translate(part.x, -part.y).rotate(part.rotation);
}

/// Draws the puppet at rest around its feet.
void drawStanding(Canvas& canvas, const PuppetLook& look) {
  std::vector<PuppetPart> parts = puppetParts(look);
  // Back to front. The front leg and the arm share depth 6, and the stable sort keeps them in list
  // order, with the arm over the leg.
  std::ranges::stable_sort(parts, {}, &PuppetPart::z);
  for (const PuppetPart& part : parts) {
    // The hip has nothing to draw, yet it stays in the list because moveToJoint needs its offset.
    if (!part.draw) continue;
    // Takes back the walk to the joint, so that the next part starts at the feet again.
    const Canvas::Scope scope(canvas);
    moveToJoint(canvas, parts, part);
    part.draw(canvas, Face::Calm);
  }
}

void figure(Canvas& canvas, Box box, const Options& options) {
  const PuppetLook look(options);
  options.value("scale");  // a puppet's size in the field says nothing here: it fills the box
  // The puppet is laid out in a field 144 wide and 150 high, and the tighter side decides. The
  // wizard's hat needs 160: its point is about 146 above the feet, and the ground margin adds 8. A
  // box of 288 by 300 gives a unit of 2, or 1.875 with that hat.
  const double unit = std::min(box.w / 144, box.h / (look.hat == Hat::Wizard ? 160 : 150));
  // The feet stand 8 units left of the middle and 8 above the bottom, which leaves room for the
  // lower half of the shadow.
  canvas.translate(box.cx() - 8 * unit, box.bottom() - 8 * unit).scale(unit);
  drawPuppetShadow(canvas);
  drawStanding(canvas, look);
}

void portrait(Canvas& canvas, Box box, const Options& options) {
  PuppetLook look(options);
  options.value("scale");
  // Has to happen before the parts are built: it removes the weapon and also keeps a bow from
  // raising the arm.
  look.weapon = Weapon::None;
  // Everything after this is cropped to the rounded frame, including the body that reaches below
  // it.
  canvas.rect(box, options.length("radius", box.side(), box.side() * 0.12)).clip();
  // Without a back colour nothing is painted behind the puppet.
  if (const auto back = options.paint("back")) {
    canvas.rect(box).fill(back->shaded().darker(0.45));
    drawGlow(canvas, box.scaled(1.3), back->top.alpha(0.7));
  }
  // Brings the point 90 above the feet to the centre and makes the shorter side 88 units long. A
  // square box thus shows the heights from 46 to 134, which is the head and the upper chest; the
  // skull's centre is at 88.
  canvas.translate(box.cx(), box.cy()).scale(box.side() / 88).translate(0, 90);
  drawStanding(canvas, look);
}

constexpr Style kPuppetStyles[] = {{"figure", figure}, {"portrait", portrait}};

}  // namespace

// The words in each choice list stand in the same order as the enumerators, because the position
// is cast straight to the enum: "hood" is at 3, as is Hat::Hood. Adding or moving an entry in one
// place only shifts the meaning of the ones after it.
PuppetLook::PuppetLook(const Options& options)
    : clothes(options.color(kBlue).shaded()),
      trim(options.paint("trim", kGold).shaded()),
      hairColor(options.paint("hair-color", rgb(0x7a4a2c)).shaded()),
      eyes(options.paint("eyes", kBlue).shaded()),
      cape(options.paint("cape")),
      wings(options.paint("wings")),
      headGlyph(options.glyph()),
      hair(static_cast<Hair>(options.choice("hair", {"short", "spiky", "long", "ponytail", "buns", "bald"}))),
      hat(static_cast<Hat>(
          options.choice("hat", {"none", "helm", "wizard", "hood", "crown", "band", "horns", "straw", "halo"}))),
      weapon(static_cast<Weapon>(options.choice(
          "weapon", {"none", "sword", "dagger", "axe", "hammer", "spear", "staff", "bow", "fan", "claws"}))),
      robe(options.flag("robe")),
      armor(options.flag("armor")),
      shield(options.flag("shield")),
      beard(options.flag("beard")),
      mask(options.flag("mask")),
      ears(options.flag("ears")),
      tail(options.flag("tail")),
      fierce(options.flag("fierce")),
      turned(options.flag("turned")) {
  // Set here and not in the list above because its default depends on headGlyph, which is declared
  // after skin and so would not be initialized yet. A glyph head without a given skin gets hands
  // in a lighter tone of the clothes.
  skin = options.paint("skin", headGlyph.empty() ? Paint(rgb(0xffe6cc), rgb(0xfbcfa8)) : clothes.lighter(0.2));
}

// Returns the same thirteen bones for any look, in the order of Limb; what a puppet lacks keeps
// its entry with an empty draw function.
std::vector<PuppetPart> puppetParts(const PuppetLook& look) {
  using Draw = std::function<void(Canvas&, Face)>;
  const auto part = [&](bool present, void (*draw)(Canvas&, const PuppetLook&)) {
    // The look is captured by value, so the callbacks stay valid after the caller's look is gone.
    return present ? Draw([look, draw](Canvas& canvas, Face) { draw(canvas, look); }) : Draw();
  };
  // Dereferencing the optional is fine only because the entry below is made with
  // wings.has_value(); the cape works in the same way.
  const auto wings = [](Canvas& canvas, const PuppetLook& own) { drawWings(canvas, own.wings->shaded()); };
  const auto tail = [](Canvas& canvas, const PuppetLook& own) {
    shape(canvas, "M0 -4 Q-16 -2 -20 -14 Q-24 -26 -36 -28 Q-42 8 0 5 Z", own.clothes.lighter(0.1));
  };
  const auto cape = [](Canvas& canvas, const PuppetLook& own) {
    shape(canvas, "M-12 0 L13 0 Q18 26 14 50 Q0 56 -12 50 Q-22 54 -33 47 Q-24 20 -12 0 Z", own.cape->shaded());
  };
  const auto backLeg = [](Canvas& canvas, const PuppetLook& own) { drawLeg(canvas, own, 0.15); };
  const auto frontLeg = [](Canvas& canvas, const PuppetLook& own) { drawLeg(canvas, own, 0); };

  const bool human = look.headGlyph.empty();
  // A hood hides the mane, and a glyph head has neither mane nor face.
  const bool maned = human && look.hat != Hat::Hood &&
                     (look.hair == Hair::Long || look.hair == Hair::Ponytail || look.hair == Hair::Buns);
  const Draw face = human ? Draw([look](Canvas& canvas, Face mood) { drawFace(canvas, look, mood); }) : Draw();
  // The weapon hangs on the arm and turns with it, so its entry takes this angle off again: a
  // sword gets 34 - (-42) = 76, and both together come to 34.
  const double armAngle = look.weapon == Weapon::Bow ? -64 : -42;
  // The columns are limb, name, parent, x, y, rotation, depth and draw. Depth runs from the wings
  // at 1 to the off arm at 11, so the off arm and its shield cover the body and the face.
  return {
      {Limb::Hip, "hip", "", 0, 30, 0, 0, {}},
      {Limb::Body, "body", "hip", 0, 0, 0, 7, part(true, drawBody)},
      {Limb::Head, "head", "body", 0, 34, 0, 9, part(true, drawHead)},
      {Limb::Wings, "wings", "body", -2, 24, 0, 1, part(look.wings.has_value(), wings)},
      {Limb::Tail, "tail", "hip", -12, 2, 0, 4, part(look.tail, tail)},
      {Limb::Cape, "cape", "body", -1, 35, 0, 2, part(look.cape.has_value(), cape)},
      {Limb::Mane, "mane", "head", 0, 0, 0, 3, part(maned, drawMane)},
      {Limb::BackLeg, "backLeg", "hip", 7, 0, 0, 5, part(true, backLeg)},
      {Limb::FrontLeg, "frontLeg", "hip", -8, 0, 0, 6, part(true, frontLeg)},
      {Limb::Face, "face", "head", 0, 0, 0, 10, face},
      {Limb::OffArm, "offArm", "body", -14, 29, 14, 11, part(true, drawOffArm)},
      {Limb::Arm, "arm", "body", 13, 29, armAngle, 6, part(true, drawArm)},
      {Limb::Weapon, "weapon", "arm", 0, -23, restingWeaponAngle(look.weapon) - armAngle, 8,
       part(look.weapon != Weapon::None,
            [](Canvas& canvas, const PuppetLook& own) {
              drawWeapon(canvas, own);
              // Repeats the hand of drawArm over the grip, so that the fingers close around it.
              // Radius and outline match the hand there, which lies at the same spot.
              canvas.circle(0, 0, 5.2).outlined(own.skin, kLine);
            })},
  };
}

void drawPuppetShadow(Canvas& canvas) {
  const Box box = Box::around(0, -1, 76, 17);
  // Full strength up to 55 percent of the radius, then fading to nothing at the rim, so the shadow
  // has no hard edge.
  canvas.ellipse(box).fillRadial(box, {{0.55, kWell.alpha(0.36)}, {1, kWell.alpha(0)}});
}

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const Style> puppetStyles() { return kPuppetStyles; }

}  // namespace assetbuild
