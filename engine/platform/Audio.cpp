/*
 * Plays one music track and overlapping effects through SDL_mixer. Calls that play, preload or set
 * a volume go through open(), which makes the Device or remembers that there is none; the others
 * act only on a Device already made. fetch() reads a sound when it is first asked for and keeps it
 * in the Device's caches, so that no sound outlives the mixer.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FailedReads.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 24;
constexpr int kEveryChannel = -1;

struct MixerDeleter {
  void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  void operator()(Mix_Chunk* effect) const { Mix_FreeChunk(effect); }
};

/// The sounds read, by name, and those that could not be, which are not tried again until the files change.
template <class Sound>
struct SoundCache {
  std::unordered_map<std::string, std::unique_ptr<Sound, MixerDeleter>> sounds;
  FailedReads failed;
};

template <class Sound, class Loader>
Sound* fetch(SoundCache<Sound>& cache, const std::string& name, Loader load) {
  if (const auto cached = cache.sounds.find(name); cached != cache.sounds.end()) return cached->second.get();
  if (cache.failed.has(name)) return nullptr;

  // Taken before the lookup: should the files change during the load, add() finds a newer count
  // and drops the failure, so the next call tries again.
  const uint64_t readAt = FailedReads::now();
  const std::string path = Files::getInstance().resolve(name);
  Sound* sound = path.empty() ? nullptr : load(path.c_str());
  if (!sound) {
    if (path.empty()) {
      reportMissing("sound", name);
    } else {
      logError("cannot decode %s: %s", name.c_str(), Mix_GetError());
    }
    cache.failed.add(name, readAt);
    return nullptr;
  }
  cache.sounds[name].reset(sound);
  return sound;
}

// Half volume gives 0.5 * 128 = 64; anything above 1 stays at 128.
int toMixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

// Full on the near side, fading on the far one: a pan of 0.5 gives the left 0.5 * 255, cut to 127,
// and the right 1.5, clamped to 1, hence 255.
Uint8 sideVolume(float panAway) { return static_cast<Uint8>(std::clamp(1 - panAway, 0.f, 1.f) * SDL_MAX_UINT8); }

}  // namespace

struct Audio::Device {
  SoundCache<Mix_Music> tracks;
  SoundCache<Mix_Chunk> effects;
  std::string currentTrack;

  Mix_Music* track(const std::string& name) { return fetch(tracks, name, Mix_LoadMUS); }
  Mix_Chunk* effect(const std::string& name) { return fetch(effects, name, Mix_LoadWAV); }

  // The sounds must go while the mixer is still open; left to the members' own destruction, they
  // would be freed after Mix_CloseAudio().
  ~Device() {
    tracks.sounds.clear();
    effects.sounds.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

Audio::Audio() = default;

Audio::~Audio() = default;

Audio& Audio::getInstance() {
  static Audio instance;
  return instance;
}

Audio::Device* Audio::open() {
  // A failure is kept like a success: the device is not tried again until shutDown() clears the
  // flag.
  if (device_ || unavailable_) return device_.get();

  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
    Mix_AllocateChannels(kEffectChannels);
    device_ = std::make_unique<Device>();
  } else {
    logWarning("no sound: %s", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
  }
  return device_.get();
}

void Audio::preloadMusic(const std::string& name) {
  if (open()) device_->track(name);
}

void Audio::playMusic(const std::string& name, bool loop) {
  if (!open()) return;
  // Stopping comes before the lookup, so a track that cannot be read leaves silence, not the old
  // music.
  stopMusic();
  Mix_Music* track = device_->track(name);
  if (!track) return;
  device_->currentTrack = name;
  Mix_PlayMusic(track, loop ? -1 : 0);
}

void Audio::stopMusic(bool releaseData) {
  if (!device_) return;
  Mix_HaltMusic();
  if (releaseData) device_->tracks.sounds.erase(device_->currentTrack);
  device_->currentTrack.clear();
}

void Audio::pauseMusic() {
  if (device_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
  if (device_) Mix_ResumeMusic();
}

void Audio::rewindMusic() {
  if (device_ && Mix_PlayingMusic()) Mix_RewindMusic();
}

// SDL_mixer counts paused music as playing, hence the second test.
bool Audio::isMusicPlaying() const { return device_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void Audio::setMusicVolume(float volume) {
  if (open()) Mix_VolumeMusic(toMixerVolume(volume));
}

void Audio::preloadEffect(const std::string& name) {
  if (open()) device_->effect(name);
}

void Audio::unloadEffect(const std::string& name) {
  if (device_) device_->effects.sounds.erase(name);
}

bool Audio::playEffect(const std::string& name, float pan) {
  Mix_Chunk* effect = open() ? device_->effect(name) : nullptr;
  // Takes the first free channel; with all 24 busy it yields -1 and the effect is dropped.
  const int channel = effect ? Mix_PlayChannel(kEveryChannel, effect, 0) : -1;
  if (channel < 0) return false;
  Mix_SetPanning(channel, sideVolume(pan), sideVolume(-pan));
  return true;
}

void Audio::stopAllEffects() {
  if (device_) Mix_HaltChannel(kEveryChannel);
}

void Audio::pauseAllEffects() {
  if (device_) Mix_Pause(kEveryChannel);
}

void Audio::resumeAllEffects() {
  if (device_) Mix_Resume(kEveryChannel);
}

void Audio::setEffectsVolume(float volume) {
  if (open()) Mix_Volume(kEveryChannel, toMixerVolume(volume));
}

void Audio::shutDown() {
  device_.reset();
  unavailable_ = false;
}

}  // namespace engine
