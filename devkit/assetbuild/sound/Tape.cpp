/*
 * Synthesises tones as samples, sums them on a mono tape and encodes the result through
 * libsndfile. Adding a tone advances an oscillator or filtered noise sample by sample, shaped by
 * an envelope. Sums may pass full scale while mixing, since encoding levels a copy to the wanted
 * peak. The encoder writes to a scratch file, whose bytes are then read back.
 */
#include "devkit/assetbuild/sound/Tape.h"

#include <sndfile.h>

#include <cmath>
#include <mutex>
#include <numbers>

#include "devkit/assetbuild/draw/Dice.h"
#include "devkit/assetbuild/frame/ScratchFile.h"

namespace assetbuild {

namespace {

constexpr int kSampleRate = 22050;
// The phase advance per sample of a 1 Hz tone; 440 Hz advances by about 0.125 radians.
constexpr double kRadiansPerHertz = 2 * std::numbers::pi / kSampleRate;

/// `left` falls from 1 to 0 over the tone; the overtones die first.
double waveform(Timbre timbre, double phase, double left) {
  // The inner sine bends the phase, which adds overtones. Bell and Pluck weaken it with `left`
  // squared, while Reed keeps it constant. Noise does not come here from add().
  switch (timbre) {
    case Timbre::Bell: return std::sin(phase + 1.1 * left * left * std::sin(3.5 * phase));
    case Timbre::Pluck: return std::sin(phase + 1.6 * left * left * std::sin(phase));
    case Timbre::Reed: return std::sin(phase + 1.2 * std::sin(phase));
    default: return std::sin(phase);
  }
}

int formatOf(std::string_view fileName) {
  if (fileName.ends_with(".mp3")) return int{SF_FORMAT_MPEG} | SF_FORMAT_MPEG_LAYER_III;
  if (fileName.ends_with(".ogg")) return int{SF_FORMAT_OGG} | SF_FORMAT_VORBIS;
  if (fileName.ends_with(".wav")) return int{SF_FORMAT_WAV} | SF_FORMAT_PCM_16;
  throw SourceError("a sound's name ends in .mp3, .ogg or .wav");
}

}  // namespace

Tape::Tape(double loopSeconds) : samples_(static_cast<size_t>(loopSeconds * kSampleRate)), looped_(loopSeconds > 0) {}

void Tape::add(const Tone& tone) {
  const auto first = static_cast<size_t>(tone.start * kSampleRate);
  const auto count = static_cast<size_t>(tone.length * kSampleRate);
  if (!looped_) samples_.resize(std::max(samples_.size(), first + count));

  Dice dice(static_cast<double>(first));
  // The count-th root of the glide, so that the factors multiply up to it: 130 Hz with glide 0.35
  // ends at 45.5 Hz.
  const double glidePerSample = std::pow(tone.glide, 1.0 / static_cast<double>(count));
  double step = tone.hertz * kRadiansPerHertz;
  double phase = 0;
  double noise = 0;
  for (size_t i = 0; i < count; ++i) {
    const double seconds = static_cast<double>(i) / kSampleRate;
    const double left = 1 - seconds / tone.length;
    const double envelope = std::min(1.0, seconds / tone.attack) * (tone.timbre == Timbre::Reed ? left : left * left);
    // The phase is summed step by step, so a changing pitch causes no jumps in the wave.
    phase += step *= glidePerSample;
    // A low-pass filter that moves part of the way to each random value. From about 3509 Hz the
    // share reaches 1 and the noise passes unfiltered; the minimum stops it from overshooting.
    if (tone.timbre == Timbre::Noise) noise += (dice.between(-2, 2) - noise) * std::min(1.0, step);
    const double value = tone.timbre == Timbre::Noise ? noise : waveform(tone.timbre, phase, left);
    // The modulo wraps a looped tape; on any other the resize above has made room, so it changes
    // nothing.
    samples_[(first + i) % samples_.size()] += static_cast<float>(value * envelope * tone.volume);
  }
}

std::string Tape::encode(std::string_view fileName, double peak) const {
  // The tiny floor avoids dividing by zero on a silent tape.
  float loudest = 1e-6f;
  for (const float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  std::vector<float> levelled = samples_;
  for (float& sample : levelled) sample *= static_cast<float>(peak) / loudest;

  // The encoders fill shared tables when they start.
  static std::mutex starting;
  const ScratchFile file;
  SF_INFO info{.samplerate = kSampleRate, .channels = 1, .format = formatOf(fileName)};
  std::unique_lock lock(starting);
  SNDFILE* sound = sf_open(file.path().c_str(), SFM_WRITE, &info);
  // Without a handle the error comes from the library's shared state, so it is read while the lock
  // is held.
  if (!sound) throw SourceError(sf_strerror(nullptr));
  // The first sample goes out under the lock to make the encoder start there; the rest can then be
  // encoded in parallel.
  sf_count_t written = sf_write_float(sound, levelled.data(), 1);
  lock.unlock();
  written += sf_write_float(sound, levelled.data() + 1, std::ssize(levelled) - 1);
  // Closing comes first in the condition, so the handle is released even after a short write, and
  // the file is finished before it is read.
  if (sf_close(sound) != 0 || written != std::ssize(levelled)) throw SourceError("cannot encode the sound");
  return file.read();
}

}  // namespace assetbuild
