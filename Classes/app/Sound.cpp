/*
 * Puts the sound directory before file names and passes the calls on to the engine's audio,
 * checking the stored switches before it starts or resumes anything. The last request for music is
 * remembered apart from the track really started, so that switching the music off and on again can
 * bring it back.
 */
#include "Classes/app/Sound.h"

#include "Classes/app/BundleMgr.h"
#include "engine/platform/Audio.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {
namespace {

engine::Audio& audio() { return engine::Audio::getInstance(); }
bool isMusicOn() { return BundleMgr::getInstance()->getAppConf().musicSwitch; }
bool areEffectsOn() { return BundleMgr::getInstance()->getAppConf().effectSwitch; }

}  // namespace

Sound::Sound() : directory_(lumo::LumoMgr::getInstance()->getSoundFullPath("")) {}

void Sound::destory() {
  audio().shutDown();
  destroy();
}

// The request is recorded before the checks, so one made while the music is off is played later by
// `setMusicOn`. Asking for the current track again with another volume changes only the record,
// not what is heard.
void Sound::playMusic(const std::string& name, bool loop, float volume) {
  wanted_ = {name, loop, volume};
  if (!isMusicOn() || directory_ + name == currentTrack_) return;
  currentTrack_ = directory_ + name;
  audio().setMusicVolume(volume);
  audio().playMusic(currentTrack_, loop);
}

void Sound::stopMusic(bool releaseData) {
  audio().stopMusic(releaseData);
  currentTrack_.clear();
  wanted_ = {};
}

void Sound::setMusicOn(bool on) {
  BundleMgr::getInstance()->updateMusicSetting(on, areEffectsOn());
  if (on) {
    // A copy, because `playMusic` takes the name by reference and overwrites `wanted_`.
    const Track track = wanted_;
    if (!track.name.empty()) playMusic(track.name, track.loop, track.volume);
    return;
  }
  // Not `stopMusic`, which would also clear `wanted_` and leave nothing to play when the music is
  // switched on again.
  audio().stopMusic(false);
  currentTrack_.clear();
}

void Sound::setEffectsOn(bool on) {
  BundleMgr::getInstance()->updateMusicSetting(isMusicOn(), on);
  if (!on) audio().stopAllEffects();
}

void Sound::pauseMusic() { audio().pauseMusic(); }

void Sound::resumeMusic() {
  if (isMusicOn()) audio().resumeMusic();
}

void Sound::rewindMusic() { audio().rewindMusic(); }

void Sound::setBGVolume(float volume) { audio().setMusicVolume(volume); }

void Sound::playEffect(const std::string& name, float volume, float pan) {
  if (!areEffectsOn()) return;
  // An empty name still sets the volume, but with the effects off not even that happens.
  audio().setEffectsVolume(volume);
  if (!name.empty()) audio().playEffect(directory_ + name, pan);
}

void Sound::stopAllEffects() { audio().stopAllEffects(); }

void Sound::pauseAllEffects() { audio().pauseAllEffects(); }

void Sound::resumeAllEffects() {
  if (areEffectsOn()) audio().resumeAllEffects();
}

void Sound::setEffectVolume(float volume) { audio().setEffectsVolume(volume); }

void Sound::preloadMusic(const std::string& name) { audio().preloadMusic(directory_ + name); }

void Sound::preloadMusic(const std::vector<std::string>& names) {
  for (const std::string& name : names) preloadMusic(name);
}

void Sound::preloadEffect(const std::string& name) { audio().preloadEffect(directory_ + name); }

void Sound::preloadEffect(const std::vector<std::string>& names) {
  for (const std::string& name : names) preloadEffect(name);
}

void Sound::unloadEffect(const std::string& name) { audio().unloadEffect(directory_ + name); }

}  // namespace velmora
