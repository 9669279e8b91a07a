/*
 * Builds short sound effects from a table that gives each name its list of tones. The table spells
 * out layered tones by hand and leaves melodies to a helper that spaces notes evenly. Recording
 * looks the name up, scales the pitch and mixes the tones onto an unlooped tape, which grows to
 * fit them.
 */
#include "devkit/assetbuild/sound/Tape.h"

namespace assetbuild {

namespace {

using enum Timbre;

struct Sound {
  std::string_view name;
  std::vector<Tone> tones;
};

/// Notes one after another; the last rings on.
std::vector<Tone> run(Timbre timbre, double gap, double ring, std::initializer_list<double> notes) {
  std::vector<Tone> tones;
  // The size before the push is the note's index, so with a gap of 0.07 the second note starts at
  // 0.07. A length of 2.5 gaps lets neighbours overlap.
  for (const double hertz : notes) tones.push_back({gap * static_cast<double>(tones.size()), gap * 2.5, timbre, hertz});
  // Needs at least one note.
  tones.back().length = ring;
  return tones;
}

// Each tone: start, length, timbre, hertz, glide, volume, attack.
const Sound kSounds[] = {
    {"click", {{0, 0.07, Sine, 1100, 0.6}, {0, 0.02, Noise, 3000, 1, 0.2}}},
    {"pop", {{0, 0.12, Sine, 380, 2.6}}},
    {"coin", run(Bell, 0.07, 0.35, {988, 1319})},
    {"chime", run(Bell, 0.09, 0.7, {784, 988, 1175, 1568})},
    {"fanfare", run(Reed, 0.13, 1, {392, 523, 659, 784, 659, 784, 1047})},
    {"defeat", run(Reed, 0.28, 1.1, {392, 370, 311, 262})},
    {"error", run(Reed, 0.09, 0.22, {196, 165})},
    {"swing", {{0, 0.2, Noise, 500, 6, 1, 0.08}}},
    {"hit", {{0, 0.14, Noise, 2200, 0.15}, {0, 0.16, Sine, 190, 0.35}}},
    {"slash", {{0, 0.16, Noise, 4000, 0.3, 1, 0.02}, {0.03, 0.25, Bell, 2100, 0.9, 0.3}}},
    {"shoot", {{0, 0.12, Pluck, 420, 0.6}, {0.02, 0.2, Noise, 3000, 0.3, 0.4, 0.03}}},
    {"magic",
     {{0, 0.55, Bell, 400, 4, 1, 0.1}, {0.1, 0.55, Sine, 600, 4, 0.6, 0.1}, {0, 0.6, Noise, 800, 5, 0.2, 0.3}}},
    {"heal", run(Sine, 0.08, 0.7, {523, 659, 784, 1047, 1319})},
    {"explosion", {{0, 0.8, Noise, 1400, 0.05}, {0, 0.5, Sine, 110, 0.3}}},
    {"forge", {{0, 0.6, Bell, 1480}, {0, 0.4, Bell, 2310, 1, 0.5}, {0, 0.05, Noise, 3500}}},
    {"thud", {{0, 0.24, Sine, 120, 0.4}, {0, 0.15, Noise, 400, 0.3, 0.8}}},
    {"roar", {{0, 0.8, Reed, 115, 0.6, 1, 0.1}, {0, 0.8, Reed, 83, 0.7, 1, 0.1}, {0, 0.8, Noise, 700, 0.3, 1.5, 0.1}}},
};

}  // namespace

Tape recordSound(std::string_view name, const Options& options) {
  const double pitch = options.number("pitch", 1);
  Tape tape;
  // Takes a copy of each tone, as the table is const and shared by later calls.
  for (Tone tone : findNamed(kSounds, name, "sound").tones) {
    // Glide is a factor, so a slide keeps its interval at another pitch; noise gets brighter or
    // duller instead.
    tone.hertz *= pitch;
    tape.add(tone);
  }
  return tape;
}

}  // namespace assetbuild
