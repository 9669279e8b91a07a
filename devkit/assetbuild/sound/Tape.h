#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/art/Options.h"

namespace assetbuild {

enum class Timbre { Sine, Bell, Pluck, Reed, Noise };

struct Tone {
  double start = 0;     ///< seconds
  double length = 0.1;  ///< seconds, over which it dies away
  Timbre timbre = Timbre::Sine;
  double hertz = 440;  ///< for noise, how bright it is
  double glide = 1;    ///< the pitch at the end, as a factor
  double volume = 1;
  double attack = 0.004;
};

/// A mono recording that tones are mixed onto.
class Tape {
 public:
  /// A looped tape has that length, and what sounds past its end comes round to its start. Any other grows as needed.
  explicit Tape(double loopSeconds = 0);

  void add(const Tone& tone);
  /// The file's bytes, in the format that its name ends with, with the loudest sample at `peak`.
  std::string encode(std::string_view fileName, double peak) const;

 private:
  std::vector<float> samples_;
  bool looped_;
};

Tape recordSound(std::string_view name, const Options& options);
Tape recordMusic(std::string_view mood, const Options& options);

}  // namespace assetbuild
