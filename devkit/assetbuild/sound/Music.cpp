// Eight bars that loop: a tune over broken chords and a bass, with drums where the mood asks for them.

#include <array>
#include <cmath>

#include "devkit/assetbuild/draw/Dice.h"
#include "devkit/assetbuild/sound/Tape.h"

namespace assetbuild {

namespace {

constexpr int kBars = 8;
constexpr int kStepsPerBar = 8;
// Counts scale degrees, not semitones; hertz() counts 12 semitones for the same octave.
constexpr int kOctave = 7;

using Scale = std::array<int, kOctave>;
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};

struct Mood {
  std::string_view name;
  double tempo;
  double tonic;  ///< hertz
  Scale scale;
  std::array<int, kBars> chords;  ///< scale degrees
  Timbre lead;
  bool drums;
};

constexpr Mood kMoods[] = {
    {"calm", 88, 262, kMajor, {0, 5, 3, 4, 0, 5, 4, 0}, Timbre::Sine, false},
    {"bright", 116, 294, kMajor, {0, 4, 5, 3, 0, 4, 3, 0}, Timbre::Pluck, false},
    {"battle", 144, 220, kMinor, {0, 0, 5, 6, 0, 0, 6, 4}, Timbre::Reed, true},
    {"boss", 160, 185, kMinor, {0, 5, 3, 4, 0, 5, 1, 4}, Timbre::Reed, true},
    {"mystic", 76, 247, kMinor, {0, 5, 2, 6, 0, 5, 3, 0}, Timbre::Bell, false},
};

/// The lengths of a bar's notes, in steps.
const std::vector<int> kRhythms[] = {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {2, 2, 1, 1, 2}};
// Like the rhythms above, it adds up to kStepsPerBar; a longer one would run into the next bar, a
// shorter one would leave a gap.
const std::vector<int> kClosingRhythm = {2, 6};

class Composer {
 public:
  // A step is half a beat: tempo 120 gives 0.25 seconds, and 64 steps make a tape of 16 seconds.
  Composer(const Mood& mood, double tempo, double key)
      : mood_(mood), step_(30 / tempo), key_(key), tape_(step_ * kStepsPerBar * kBars) {}

  Tape compose(double seed) {
    for (int bar = 0; bar < kBars; ++bar) {
      accompany(bar);
      if (mood_.drums) drum(bar);
      // The second half answers the first: it starts alike and ends differently.
      Dice dice(seed * 100 + (bar < 6 ? bar % 4 : bar));
      // Bars 4 and 5 share their seeds with bars 0 and 1, and each mood repeats its first two
      // chords there.
      sing(bar, dice);
    }
    // Moves the samples out of the member, so a composer composes once.
    return std::move(tape_);
  }

 private:
  double timeOf(int bar, int step) const { return (bar * kStepsPerBar + step) * step_; }

  // The degree must not be negative, as it indexes the scale. Degree 9 in kMajor is entry 2 plus
  // one octave: 4 + 12 = 16 semitones. `key_` shifts that by semitones and, being a double, keeps
  // the division by 12 from truncating.
  double hertz(int degree, int octave) const {
    const int semitones = mood_.scale[degree % kOctave] + 12 * (degree / kOctave + octave);
    return mood_.tonic * std::exp2((semitones + key_) / 12);
  }

  void accompany(int bar) {
    constexpr std::array<int, kStepsPerBar> kBrokenChord = {0, 2, 4, 7, 4, 2, 4, 2};
    const int root = mood_.chords[bar];
    // With drums the bass sounds on each step, otherwise on steps 0 and 4.
    const int bassEvery = mood_.drums ? 1 : 4;
    for (int step = 0; step < kStepsPerBar; ++step) {
      const double at = timeOf(bar, step);
      tape_.add({at, step_ * 2.5, Timbre::Pluck, hertz(root + kBrokenChord[step], -1), 1, 0.26});
      if (step % bassEvery == 0) tape_.add({at, step_ * bassEvery * 1.3, Timbre::Pluck, hertz(root, -2), 1, 0.45});
    }
  }

  void drum(int bar) {
    for (int step = 0; step < kStepsPerBar; ++step) {
      const double at = timeOf(bar, step);
      tape_.add({at, 0.04, Timbre::Noise, 6000, 1, 0.07});
      if (step % 4 == 0) tape_.add({at, 0.18, Timbre::Sine, 130, 0.35, 0.8});
      if (step % 4 == 2) tape_.add({at, 0.14, Timbre::Noise, 2200, 0.6, 0.3});
    }
  }

  /// Notes on the strong beats belong to the chord; the others step away from them.
  void sing(int bar, Dice& dice) {
    const int root = mood_.chords[bar];
    const std::vector<int>& rhythm = bar % 4 == 3 ? kClosingRhythm : kRhythms[dice.below(std::size(kRhythms))];
    int step = 0;
    int degree = 0;
    for (const int length : rhythm) {
      // The closing rhythm's long note starts on step 2 but is strong by its length, so bars 3 and
      // 7 end on a chord note.
      const bool strong = step % 4 == 0 || length > 3;
      // For root 0 the strong picks are 7, 2 and 4; any root is folded into degrees 2 to 8. The
      // maximum keeps a step down from reaching a negative degree.
      degree = strong ? (root + 2 * dice.below(3) + 5) % kOctave + 2 : std::max(0, degree + (dice.below(2) ? 1 : -1));
      Tone note{timeOf(bar, step), step_ * length * 1.4, mood_.lead, hertz(degree, 0), 1, 0.5, 0.015};
      tape_.add(note);
      note.start += step_ * 1.5;  // an echo
      note.volume *= 0.2;
      tape_.add(note);
      step += length;
    }
  }

  const Mood& mood_;
  // Must stay declared before `tape_`, whose initialiser reads it.
  double step_;
  double key_;
  Tape tape_;
};

}  // namespace

Tape recordMusic(std::string_view mood, const Options& options) {
  const Mood& chosen = findNamed(kMoods, mood, "mood");
  const double tempo = options.number("tempo", chosen.tempo);
  // The limits also bound the tape: 64 seconds at 30, 6.4 at 300.
  if (tempo < 30 || tempo > 300) throw SourceError("the tempo lies between 30 and 300");
  return Composer(chosen, tempo, options.number("key", 0)).compose(options.number("seed", 1));
}

}  // namespace assetbuild
