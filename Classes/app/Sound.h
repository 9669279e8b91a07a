#pragma once

#include <string>
#include <vector>

#include "Classes/base/util/Singleton.h"

namespace velmora {

/// Music and effects by file name inside the sound directory, subject to the player's two switches.
class Sound : public Singleton<Sound> {
 public:
  /// Shuts the audio down and ends the instance.
  static void destory();

  /// Does not restart the current track, even if it is paused or over; `stopMusic` forgets it.
  void playMusic(const std::string& name, bool loop = true, float volume = 1.0f);
  void stopMusic(bool releaseData = false);
  void pauseMusic();
  void resumeMusic();
  void rewindMusic();
  void setBGVolume(float volume);
  /// The path of the track last started; empty after `stopMusic`.
  const std::string& getCurrentTrack() const { return currentTrack_; }
  /// The player's switches, kept from one start to the next. Music switched back on plays the track last asked for.
  void setMusicOn(bool on);
  void setEffectsOn(bool on);

  /// The volume holds for all effects from then on.
  void playEffect(const std::string& name, float volume = 1.0f, float pan = 0.0f);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectVolume(float volume);

  void preloadMusic(const std::string& name);
  void preloadMusic(const std::vector<std::string>& names);
  void preloadEffect(const std::string& name);
  void preloadEffect(const std::vector<std::string>& names);
  void unloadEffect(const std::string& name);

 private:
  friend Singleton;
  Sound();

  std::string directory_;
  std::string currentTrack_;
  /// What the screen last asked to hear, also while the music is off.
  struct Track {
    std::string name;
    bool loop = true;
    float volume = 1.0f;
  } wanted_;
};

}  // namespace velmora
