/*
 * Fills a movement with animated bones from a chain of templates. Each template gets an Effect
 * with its own options, picks or draws pictures, and describes motion as a course from 0 to 1. The
 * Effect samples the course into keys, moves them to the time and place that the options ask for,
 * and puts them on the track of a new bone or of a named part. A single z counter runs through the
 * chain, so a later template's new bones get higher z values.
 */
#include "devkit/assetbuild/armature/Templates.h"

#include <cmath>

#include "devkit/assetbuild/draw/Dice.h"
#include "devkit/assetbuild/draw/Lettering.h"
#include "devkit/assetbuild/picture/Styles.h"

namespace assetbuild {

namespace {

using namespace palette;
using Key = Rig::Key;
/// A bone's pose from the start (0) to the end (1) of its life.
using Course = std::function<Key(double)>;

// Fast at first and gentle at the end: halfway through the time 0.875 of the way is done.
double slowing(double t) { return 1 - std::pow(1 - t, 3); }
// With from above to it runs backwards: ramp(t, 1, 0.6) stays 1 until 0.6, is 0.5 at 0.8 and
// reaches 0 at 1. The two bounds must differ.
double ramp(double t, double from, double to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); }
// Rises from 0 to 1 at the middle and sinks back to 0, which hides the jump when a course starts
// again.
double swell(double t) { return std::sin(kPi * t); }
// One full swing between -1 and 1 that ends where it began, so a cycle built on it joins up.
double wave(double t) { return std::sin(kTurn * t); }
// Goes from 0 to 1 by way of about 1.15, which it reaches a little after the middle.
double overshoot(double t) { return 1 + std::pow(t - 1, 2) * (3.2 * (t - 1) + 2.2); }

/// From -0.5 to 0.5; successive indices land far from all earlier ones.
double scattered(int index) { return std::fmod(index * std::numbers::phi, 1.0) - 0.5; }

// Multiplies what the key already has, so a key can bring its own flatness: 0.5 with a scaleY of
// 0.3 gives 0.5 by 0.15.
Key sized(double scale, Key key = {}) {
  key.scaleX *= scale;
  key.scaleY *= scale;
  return key;
}

/// One template at work in a movement: its options, and the means to add bones.
class Effect {
 public:
  // The dice start from the z counter plus seed=, so the same source gives the same picture again,
  // while two equal templates in one chain differ once the first has added a bone. The options are
  // kept by reference and must outlive the effect.
  Effect(const Options& ownOptions, const PartPictures& parts, Rig& rig, Rig::Movement& movement, int& nextZ)
      : options(ownOptions),
        color(options.color(kGold)),
        dice(nextZ + options.number("seed", 0)),
        parts_(parts),
        rig_(rig),
        movement_(movement),
        nextZ_(nextZ),
        from_(options.number("from", 0)),
        to_(options.number("to", movement.frames)) {
    if (from_ < 0 || to_ <= from_ || to_ > movement.frames) throw SourceError("from= and to= must lie in the movement");
  }

  double size(double fallback = 140) const { return options.number("size", fallback); }
  int count(int fallback) const { return static_cast<int>(options.number("count", fallback)); }

  /// A picture in this effect's colour, drawn in a centred box.
  int picture(const std::string& kind, double w, double h, void (*draw)(Canvas&, Box, Rgba)) {
    const Rgba hue = color.top.mix(color.bottom, 0.25);
    // Size and colour go into the name because addPicture shares one picture among equal names.
    std::string name = kind;
    for (const double number : {w, h, hue.r, hue.g, hue.b, hue.a}) name += " " + std::to_string(number);
    const double side = std::max(w, h);
    const auto paint = [=](Canvas& canvas) { draw(canvas, Box::around(0, 0, w, h), hue); };
    // Two units of margin surround the shape. The density falls for sides above 192, to 1 at 384,
    // so that large pictures do not grow without bound in pixels.
    return rig_.addDrawing(name, side / 2 + 2, paint, std::min(Rig::kDensity, 384 / side));
  }

  /// What flies about: the glyph when there is one, else a light.
  int particle(double side, void (*light)(Canvas&, Box, Rgba) = drawGlint) {
    const std::string glyph = options.glyph();
    return glyph.empty() ? picture(light == drawGlint ? "glint" : "light", side, side, light)
                         : glyphPicture(glyph, side);
  }

  /// Adds a bone that runs its course once, within that share of the effect's time.
  void once(int shown, const Course& course, double start = 0, double end = 1) {
    // The course is sampled before this returns, so a template may pass a lambda that refers to
    // its local variables; cycle and subject do the same.
    std::vector<Key> keys = sample(course, start, end, kSteps);
    place(newBone(), shown, std::move(keys));
  }

  /// Adds a bone whose course repeats without a seam, `phase` of the way through it at first.
  void cycle(int shown, const Course& course, double phase = 0, int steps = kSteps) {
    // Plays a piece of the course over a piece of the time. With a phase of 0.25 the course runs
    // from 0.25 to 1 in the first three quarters and from 0 to 0.25 in the last, so the end meets
    // the start; 12 steps split into 9 and 3.
    const auto stretch = [&](double first, double last, double start, double end) {
      const Course piece = [&](double t) { return course(std::lerp(first, last, t)); };
      return sample(piece, start, end, std::max(1, static_cast<int>(std::ceil(steps * (end - start)))));
    };
    std::vector<Key> keys = stretch(phase, 1, 0, 1 - phase);
    if (phase > 0) std::ranges::copy(stretch(0, phase, 1 - phase, 1), std::back_inserter(keys));
    // A movement that does not loop would show the cycle starting and stopping in the middle, so
    // it fades in over the first 15% and out over the last 30%. This relies on frames still being
    // shares, so it must come before place.
    if (!movement_.loop) {
      for (Key& key : keys) key.opacity *= ramp(key.frame, 0, 0.15) * ramp(key.frame, 1, 0.7);
    }
    place(newBone(), shown, std::move(keys));
  }

  /// Moves the glyph, text or part that the options name. It stays as its course leaves it.
  void subject(const Course& course, int steps = 2 * kSteps) {
    std::vector<Key> keys = sample(course, 0, 1, steps);
    if (const auto part = options.value("part")) {
      // Parts number their z from kFirstPartZ, so this lifts the bones of later templates above a
      // moved part as long as there are no more than kFirstPartZ parts.
      nextZ_ = std::max(nextZ_, 2 * kFirstPartZ);
      return place(*part, findPart(parts_, *part), std::move(keys), true);
    }
    const int shown = subjectPicture();
    place(newBone(), shown, std::move(keys), true);
  }

  const Options& options;
  const Paint color;
  Dice dice;

 private:
  static constexpr int kSteps = 12;

  /// Frames are shares of the effect's time until `place` converts them.
  static std::vector<Key> sample(const Course& course, double start, double end, int steps) {
    std::vector<Key> keys;
    // Gives one key more than there are steps, so that both ends are included. The course sees 0
    // to 1 whatever share of the time it is spread over; steps must be above 0.
    for (int step = 0; step <= steps; ++step) {
      keys.push_back(course(1.0 * step / steps));
      keys.back().frame = std::lerp(start, end, 1.0 * step / steps);
    }
    return keys;
  }

  // Turns shares into frames, so with from=10 and to=30 a share of 0.5 becomes frame 20, and
  // applies x, y and rotate to each key. It also hides the bone outside its time.
  void place(const std::string& bone, int shown, std::vector<Key> keys, bool stays = false) {
    const double x = options.number("x", 0);
    const double y = options.number("y", 0);
    const double turn = options.number("rotate", 0);
    for (Key& key : keys) {
      key.frame = std::lerp(from_, to_, key.frame);
      key.x += x;
      key.y += y;
      key.rotation += turn;
      key.picture = shown;
    }
    const auto hidden = [](Key key) {
      key.picture = -1;
      return key;
    };
    std::vector<Key>& track = movement_.tracks[bone];
    // Templates may move the same part one after the other, and the second may start on the very
    // frame where the first ends.
    if (!track.empty() && track.back().frame > keys.front().frame) throw SourceError(bone + " is moved twice at once");
    // A bone that starts late opens its track with a key that has no picture.
    if (track.empty() && keys.front().frame > 0) track.push_back(hidden(keys.front()));
    // Makes the track jump to the new start instead of gliding there from the key before.
    if (!track.empty()) keys.front().ease = "step";
    track.insert(track.end(), keys.begin(), keys.end());
    // A closing key without a picture ends the bone's show. It is left out when the subject is to
    // stay, or when the keys reach the end of a looping movement, which goes straight on from the
    // start.
    if (!stays && (keys.back().frame < movement_.frames || !movement_.loop)) track.push_back(hidden(keys.back()));
  }

  /// Movements share these bones, since only one plays at a time.
  std::string newBone() {
    // The counter starts again at 1 for each movement, so names repeat from one movement to the
    // next and find the bone that is there. The name contains the z, so a shared bone has the
    // right one.
    const int z = nextZ_++;
    std::string name = "effect" + std::to_string(z);
    if (!rig_.hasBone(name)) rig_.bones.push_back({name, "root", 0, 0, z});
    return name;
  }

  int glyphPicture(const std::string& glyph, double side) {
    const auto draw = [=](Canvas& canvas) { drawGlyph(canvas, glyph, Box::around(0, 0, side, side)); };
    // A glyph keeps the full density up to a side of 80 units and comes down to 1 at 160.
    return rig_.addDrawing(glyph + std::to_string(side), side / 2, draw, std::min(Rig::kDensity, 160 / side));
  }

  int subjectPicture() {
    // A text takes precedence over a glyph.
    const std::string text = options.text();
    if (text.empty()) {
      if (options.glyph().empty()) throw SourceError("expected a glyph, a text or part=");
      return glyphPicture(options.glyph(), size(64));
    }
    const Lettering lettering = Lettering::display(size(48), color);
    const auto draw = [=] {
      // A negative inset enlarges the box, which leaves room around the letters for what is drawn
      // beyond their measure.
      const Box box = measureText(text, lettering.size).inset(-2 * lettering.margin());
      Canvas canvas(static_cast<int>(box.w * Rig::kDensity), static_cast<int>(box.h * Rig::kDensity));
      drawText(canvas.scale(Rig::kDensity), text, {0, 0, box.w, box.h}, lettering);
      return canvas;
    };
    // Numbered by the pictures so far, so each text gets a picture of its own and is not shared.
    return rig_.addPicture({"text " + std::to_string(rig_.pictures.size()), draw});
  }

  const PartPictures& parts_;
  Rig& rig_;
  Rig::Movement& movement_;
  int& nextZ_;
  double from_;
  double to_;
};

/// Strokes a path as a white-hot line in a coloured haze.
void strokeGlowing(Canvas& canvas, const std::function<void()>& trace, Rgba color, double width) {
  // The widest stroke comes first and the haze adds up towards the line. A width of 10 gives
  // strokes of 34, 26 and 18, then the colour at 10 and the light core at 4.5. The path is traced
  // anew for each stroke.
  for (const double spread : {3.4, 2.6, 1.8}) {
    trace();
    canvas.stroke(color.alpha(0.22), width * spread);
  }
  trace();
  canvas.stroke(color, width);
  trace();
  canvas.stroke(color.lighter(0.8), width * 0.45);
}

void drawHalo(Canvas& canvas, Box box, Rgba color) {
  // Clear up to half the radius and brightest at 0.9, which leaves a ring with a soft edge.
  canvas.ellipse(box).fillRadial(
      box, {{0.5, color.alpha(0)}, {0.82, color.alpha(0.6)}, {0.9, color.lighter(0.7)}, {1, color.alpha(0)}});
}

void drawImpact(Canvas& canvas, Box box, Rgba color) {
  drawGlow(canvas, box, color.alpha(0.7));
  // The stars share a centre and get smaller and lighter, so the order of drawing matters.
  canvas.star(box, 9, 0.42).fill(color.darker(0.08));
  canvas.star(box.scaled(0.72), 9, 0.45).fill(color.lighter(0.5));
  canvas.star(box.scaled(0.42), 9, 0.5).fill(kWhite);
}

void drawCrescent(Canvas& canvas, Box box, Rgba color) {
  canvas.path("M14 0 C84 8 100 62 60 100 C74 58 60 22 14 0 Z", box).fill(Paint(color.alpha(0.3), color));
  // The lighter shape has the same two tips as the coloured one beneath it, but another inner
  // edge.
  canvas.path("M14 0 C82 10 96 60 60 100 C84 56 68 18 14 0 Z", box).fill(Paint(kWhite.alpha(0.5), kWhite));
}

void drawPuff(Canvas& canvas, Box box, Rgba color) {
  canvas.ellipse(box).fillRadial(box, {{0.5, color.lighter(0.3).alpha(0.85)}, {1, color.alpha(0)}});
}

void drawFlame(Canvas& canvas, Box box, Rgba color) {
  constexpr std::string_view kFlame = "M52 0 C56 28 82 44 80 70 C78 106 22 106 20 70 C20 44 46 34 52 0 Z";
  drawGlow(canvas, box, color.alpha(0.5));
  canvas.path(kFlame, box).fill({color.alpha(0.35), color.alpha(0.85)});
  // The bright core is half as large and sits lower, near the foot of the flame.
  canvas.path(kFlame, box.scaled(0.5).moved(0, box.h * 0.2)).fill(color.lighter(0.7).alpha(0.9));
}

void drawLightning(Canvas& canvas, Box box, Rgba color) {
  const auto trace = [&] { canvas.path("M60 3 L32 24 66 36 30 60 62 70 48 97 M66 36 L84 52", box); };
  strokeGlowing(canvas, trace, color, box.h * 0.018);
}

void drawPillar(Canvas& canvas, Box box, Rgba color) {
  // Five nested bars, each faint, add up to the strongest light in the middle fifth, where all of
  // them overlap.
  for (const double share : {1.0, 0.8, 0.6, 0.4, 0.2}) {
    const Rgba light = color.lighter(1 - share).alpha(0.36);
    canvas.rect(Box::around(0, 0, box.w * share, box.h), box.w / 2).fill({light.alpha(0), light});
  }
}

void drawSigil(Canvas& canvas, Box box, Rgba color) {
  drawGlow(canvas, box, color.alpha(0.45));
  const auto trace = [&] { canvas.ellipse(box.scaled(0.9)).ellipse(box.scaled(0.74)).star(box.scaled(0.74), 6, 0.58); };
  strokeGlowing(canvas, trace, color, box.w * 0.018);
}

void drawBorder(Canvas& canvas, Box box, Rgba color) {
  // Half of the widest haze is 3.5 * 3.4 / 2, just under 6, so an inset of 7 keeps it inside the
  // picture.
  strokeGlowing(
      canvas, [&] { canvas.rect(box.inset(7), std::min(12.0, box.side() * 0.14)); }, color, 3.5);
}

void drawSunburst(Canvas& canvas, Box box, Rgba color) { drawRays(canvas, box, color, 12); }

void burst(Effect& effect) {
  const double size = effect.size();
  effect.once(
      effect.picture("light", size, size, drawGlow),
      [](double t) { return sized(0.4 + 0.7 * slowing(t), {.opacity = 1 - t}); }, 0, 0.7);
  const int spark = effect.particle(size * 0.22);
  for (int i = 0, count = effect.count(10); i < count; ++i) {
    // Sparks are spread evenly and then shifted by up to 0.7 of a gap: with ten of them the gap is
    // 36 degrees and the shift at most about 25.
    const double angle = kTurn * (i + effect.dice.between(0, 0.7)) / count;
    // Thrown outside the course, so a spark keeps one reach and one direction; a throw inside
    // would make it jump from key to key.
    const double reach = size * effect.dice.between(0.32, 0.58);
    effect.once(spark, [&](double t) {
      const double out = reach * slowing(t);
      return sized(1.1 - 0.6 * t, {.x = std::cos(angle) * out,
                                   .y = std::sin(angle) * out - size * 0.08 * t * t,
                                   .rotation = 120 * t,
                                   .opacity = ramp(t, 1, 0.6)});
    });
  }
}

// Grows during the first half and begins to fade at 0.45, just before it has its full size.
void hit(Effect& effect) {
  const double size = effect.size(100);
  effect.once(effect.picture("impact", size, size, drawImpact), [](double t) {
    return sized(0.35 + 0.75 * slowing(ramp(t, 0, 0.5)), {.rotation = 16 * t, .opacity = ramp(t, 1, 0.45)});
  });
}

void ring(Effect& effect) {
  // Scales the height alone, so the ring seems to lie on the ground.
  const double flatness = effect.options.flag("flat") ? 0.3 : 1;
  effect.once(effect.picture("halo", effect.size(), effect.size(), drawHalo),
              [&](double t) { return sized(0.15 + 0.85 * slowing(t), {.scaleY = flatness, .opacity = 1 - t * t}); });
}

void slash(Effect& effect) {
  // Swings from -40 to 30 degrees, fastest at the start.
  effect.once(effect.picture("crescent", effect.size(), effect.size(), drawCrescent), [](double t) {
    return sized(0.75 + 0.3 * slowing(t), {.rotation = -40 + 70 * slowing(t), .opacity = ramp(t, 1, 0.4)});
  });
}

void dust(Effect& effect) {
  const double size = effect.size();
  const int puff = effect.picture("puff", size * 0.34, size * 0.3, drawPuff);
  // The puffs go out in pairs to both sides. At size 140 the outer two travel 140 * 0.42, nearly
  // 59 units.
  for (const double way : {-1.0, 1.0, -0.6, 0.6, -0.25, 0.25}) {
    const double rise = size * effect.dice.between(0.05, 0.2);
    effect.once(puff, [&](double t) {
      return sized(0.5 + 0.7 * slowing(t), {.x = way * size * 0.42 * slowing(t), .y = rise * t, .opacity = 1 - t});
    });
  }
}

void bolt(Effect& effect) {
  const double size = effect.size(260);
  // The picture is centred on its bone, so raising it by half its height puts the foot of the bolt
  // at the effect's place. The cosine flickers three times between half and full strength; with 12
  // steps each flicker gets 4.
  effect.once(effect.picture("lightning", size * 0.4, size, drawLightning), [&](double t) {
    return Key{.y = size / 2, .opacity = ramp(t, 1, 0.6) * (0.75 + 0.25 * std::cos(3 * kTurn * t))};
  });
  effect.once(effect.picture("light", size * 0.5, size * 0.5, drawGlow),
              [](double t) { return Key{.opacity = 1 - t}; });
}

void beam(Effect& effect) {
  const double size = effect.size(260);
  // Raised by less than half its height, so the foot reaches a little below the effect's place,
  // about 16 units at size 260. The abs keeps the root defined should the sine round to just below
  // 0 at the end.
  effect.once(effect.picture("pillar", size * 0.4, size, drawPillar), [&](double t) {
    return Key{.y = size * 0.44, .scaleX = 0.1 + 0.9 * std::sqrt(std::abs(swell(t))), .opacity = ramp(t, 1, 0.6)};
  });
}

void glow(Effect& effect) {
  effect.cycle(effect.picture("light", effect.size(), effect.size(), drawGlow),
               [](double t) { return sized(1 + 0.08 * wave(t), {.opacity = 0.8 + 0.2 * wave(t)}); });
}

void rays(Effect& effect) {
  // Every second ray is alike, so a sixth of a turn closes the loop.
  effect.cycle(effect.picture("sunburst", effect.size(260), effect.size(260), drawSunburst),
               [](double t) { return Key{.rotation = 60 * t}; });
}

void sparkle(Effect& effect) {
  const double w = effect.options.number("w", effect.size());
  const double h = effect.options.number("h", effect.size());
  // At 140 by 140 a glint measures 36.4; very small or large fields are held between 14 and 40.
  const int glint = effect.particle(std::clamp(std::min(w, h) * 0.26, 14.0, 40.0));
  for (int i = 0, count = effect.count(8); i < count; ++i) {
    const double x = w * 0.9 * scattered(i);
    const double y = h * effect.dice.between(-0.45, 0.45);
    effect.cycle(
        glint, [&](double t) { return sized(std::pow(swell(t), 2), {.x = x, .y = y + 10 * t, .rotation = 50 * t}); },
        1.0 * i / count);
  }
}

/// Particles that cross the effect's height, up from its place or down through it.
void drift(Effect& effect, int shown, double bottom, double top, double spread) {
  for (int i = 0, count = effect.count(9); i < count; ++i) {
    const double x = spread * scattered(i);
    // Adding x to the phase makes neighbours sway out of step. The opacity is 0 at both ends,
    // which hides the return to the start.
    const auto course = [&](double t) {
      return sized(1.05 - 0.5 * t, {.x = x + 4 * wave(t + x), .y = std::lerp(bottom, top, t), .opacity = swell(t)});
    };
    effect.cycle(shown, course, 1.0 * i / count);
  }
}

void aura(Effect& effect) {
  const double size = effect.size();
  drift(effect, effect.particle(size * 0.3, drawFlame), size * 0.05, size * 0.85, size * 0.62);
}

void rain(Effect& effect) {
  const double size = effect.size();
  // Bottom and top are swapped against aura, so the particles fall.
  drift(effect, effect.particle(std::min(size * 0.2, 40.0)), size / 2, -size / 2, effect.options.number("w", size));
}

void circle(Effect& effect) {
  const double size = effect.size();
  constexpr double kFlatness = 0.32;
  effect.cycle(effect.picture("sigil", size, size, drawSigil),
               [](double t) { return Key{.scaleY = kFlatness, .opacity = 0.85 + 0.15 * wave(t)}; });
  // Added after the sigil and so above it in z. The ring grows from 0.6 to 1.1 and is invisible
  // when it starts again.
  effect.cycle(effect.picture("halo", size, size, drawHalo),
               [](double t) { return sized(0.6 + 0.5 * t, {.scaleY = kFlatness, .opacity = swell(t)}); });
}

void orbit(Effect& effect) {
  const double size = effect.size(90);
  const double height = effect.options.number("h", size * 0.3);
  const int light = effect.particle(size * 0.3);
  const auto course = [&](double t) {
    // A light is smallest, 0.7, at the top of its path and largest, 1, at the bottom, as if it
    // passed behind and then in front.
    return sized(0.85 - 0.15 * wave(t), {.x = std::cos(kTurn * t) * size / 2, .y = wave(t) * height / 2});
  };
  // Twice the usual steps, because the keys are joined by straight lines and the path is round.
  for (int i = 0, count = effect.count(3); i < count; ++i) effect.cycle(light, course, 1.0 * i / count, 24);
}

void outline(Effect& effect) {
  const double w = effect.options.number("w", effect.size(90));
  const double h = effect.options.number("h", effect.size(90));
  // The 12 units added here nearly make up for the inset in drawBorder, so the line runs close to
  // the edge of w by h.
  effect.cycle(effect.picture("border", w + 12, h + 12, drawBorder),
               [](double t) { return Key{.opacity = 0.75 + 0.25 * wave(t)}; });
  const auto course = [&](double t) {
    // Each coordinate rises along one side, rests along the next, and falls back along the third.
    const double run = 2 * (w + h) * t;
    // For 90 by 90 the run goes from 0 to 360. It starts at the top left (-45, 45), is at the top
    // right at 90, the bottom right at 180 and the bottom left at 270, and returns to the start.
    return Key{.x = -w / 2 + std::clamp(run, 0.0, w) - std::clamp(run - w - h, 0.0, w),
               .y = h / 2 - std::clamp(run - w, 0.0, h) + std::clamp(run - 2 * w - h, 0.0, h)};
  };
  // The two lights stay half a round apart.
  for (const double phase : {0.0, 0.5}) effect.cycle(effect.particle(30), course, phase, 48);
}

void spinner(Effect& effect) {
  constexpr int kDots = 10;
  const double size = effect.size(72);
  const int dot = effect.picture("puff", size * 0.24, size * 0.24, drawPuff);
  for (int i = 0; i < kDots; ++i) {
    const double angle = kTurn * i / kDots;
    // Dot 0 is at the top and the next ones follow anticlockwise. Each is a tenth further on in
    // its dimming than the one before, so the bright spot travels clockwise.
    const Key spot{.x = -std::sin(angle) * size * 0.4, .y = std::cos(angle) * size * 0.4};
    const auto course = [&](double t) {
      Key key = sized(1.1 - 0.55 * t, spot);
      key.opacity = 1 - 0.8 * t;
      return key;
    };
    effect.cycle(dot, course, 1.0 * i / kDots);
  }
}

void show(Effect& effect) {
  // Nothing changes, so one step, with a key at either end, is enough.
  effect.subject([](double) { return Key(); }, 1);
}

void slide(Effect& effect) {
  // The default way in from the side applies only without dy=, so dy=200 alone gives a purely
  // vertical slide; fly does the same.
  const double dx = effect.options.number("dx", effect.options.value("dy") ? 0 : -300);
  const double dy = effect.options.number("dy", 0);
  effect.subject([&](double t) {
    // The share of the way that is left, from 1 down to 0 at half time; after that the subject
    // rests.
    const double left = 1 - slowing(ramp(t, 0, 0.5));
    return Key{.x = dx * left, .y = dy * left, .opacity = ramp(t, 0, 0.2)};
  });
}

void fly(Effect& effect) {
  const double dx = effect.options.number("dx", effect.options.value("dy") ? 0 : 300);
  const double dy = effect.options.number("dy", 0);
  // A subject is not hidden at the end, so the fade over the last tenth is what makes it vanish.
  effect.subject([&](double t) { return Key{.x = dx * t, .y = dy * t, .opacity = ramp(t, 1, 0.9)}; });
}

// Full size is passed on the way and settled on at 0.4 of the time.
Key pop(double t) { return sized(overshoot(ramp(t, 0, 0.4)), {.opacity = ramp(t, 0, 0.1)}); }
// Comes down from three times its size within the first quarter, faster and faster: at 0.125 it is
// still 2.5.
Key stamp(double t) { return sized(3 - 2 * std::pow(ramp(t, 0, 0.25), 2), {.opacity = ramp(t, 0, 0.2)}); }
// Falls from 160 in the first third, bounces once up to 22, and lies still from 7/12 on.
Key drop(double t) {
  return {.y = 160 * (1 - std::pow(ramp(t, 0, 1 / 3.0), 2)) + 22 * swell(ramp(t, 1 / 3.0, 7 / 12.0)),
          .opacity = ramp(t, 0, 0.15)};
}
Key rise(double t) { return {.y = 70 * slowing(t), .opacity = ramp(t, 0, 0.1) * ramp(t, 1, 0.7)}; }
Key fade(double t) { return {.opacity = 1 - t}; }
Key appear(double t) { return {.opacity = t}; }
// This course and those below it, down to blink, look the same at the end as at the start, so a
// looping movement shows no jump.
Key pulse(double t) { return sized(1 + 0.08 * wave(t)); }
Key spin(double t) { return {.rotation = 360 * t}; }
Key hover(double t) { return {.y = 7 * wave(t)}; }
// Three swings whose width grows from nothing towards the middle and dies away again, within 10
// degrees.
Key shake(double t) { return {.rotation = 10 * wave(3 * t) * swell(t)}; }
Key blink(double t) { return {.opacity = 1 - 0.8 * swell(t)}; }

// Wraps a plain course into the signature that the table asks for, so a motion without options of
// its own needs just one function.
template <Key (*Move)(double)>
void moving(Effect& effect) {
  effect.subject(Move);
}

struct Template {
  std::string_view name;
  void (*apply)(Effect&);
};

constexpr Template kTemplates[] = {
    {"burst", burst},
    {"hit", hit},
    {"ring", ring},
    {"slash", slash},
    {"dust", dust},
    {"bolt", bolt},
    {"beam", beam},
    {"glow", glow},
    {"rays", rays},
    {"sparkle", sparkle},
    {"aura", aura},
    {"rain", rain},
    {"circle", circle},
    {"orbit", orbit},
    {"outline", outline},
    {"spinner", spinner},
    {"show", show},
    {"slide", slide},
    {"fly", fly},
    {"pop", moving<pop>},
    {"stamp", moving<stamp>},
    {"drop", moving<drop>},
    {"rise", moving<rise>},
    {"fade", moving<fade>},
    {"pulse", moving<pulse>},
    {"appear", moving<appear>},
    {"spin", moving<spin>},
    {"float", moving<hover>},
    {"shake", moving<shake>},
    {"blink", moving<blink>},
};

}  // namespace

// Knows the parts entered so far, which is why a part has to stand above the line that names it.
int findPart(const PartPictures& parts, const std::string& name) {
  const auto found = parts.find(name);
  if (found == parts.end()) throw SourceError("there is no part '" + name + "' above this line");
  return found->second;
}

void applyTemplates(const Words& templates, const PartPictures& parts, Rig& rig, Rig::Movement& movement) {
  // Starts anew for each movement, which lets movements share bones through newBone.
  int nextZ = 1;
  for (const Words& words : splitAtPlus(templates)) {
    // Catches a plus sign with nothing beside it, before front() is called on an empty list.
    if (words.empty()) throw SourceError("expected a template");
    const Template& chosen = findNamed(kTemplates, words.front(), "template");
    const Options options({words.begin() + 1, words.end()});
    Effect effect(options, parts, rig, movement, nextZ);
    chosen.apply(effect);
    // Has to follow apply, because the template reads its options while it runs.
    options.checkAllUsed(chosen.name);
  }
}

}  // namespace assetbuild
