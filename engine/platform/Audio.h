#pragma once

#include <memory>
#include <string>

namespace engine {

/// One music track and any number of short effects, named by file. Main thread only.
///
/// The device opens on first use. Without a device, or with a name that is missing or unreadable, a call is silent; a
/// sound that could not be read is told once, and not tried again until the files change.
class Audio {
 public:
  static Audio& getInstance();
  ~Audio();

  void preloadMusic(const std::string& name);
  void playMusic(const std::string& name, bool loop);
  void stopMusic(bool releaseData = false);
  void pauseMusic();
  /// Continues paused music; stopped music stays stopped.
  void resumeMusic();
  void rewindMusic();
  bool isMusicPlaying() const;
  /// Volumes run from 0 to 1.
  void setMusicVolume(float volume);

  void preloadEffect(const std::string& name);
  void unloadEffect(const std::string& name);
  /// `pan` runs from -1 (left) to 1 (right). False when nothing sounds.
  bool playEffect(const std::string& name, float pan = 0);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectsVolume(float volume);

  /// Frees everything and closes the device; the next use opens it again.
  void shutDown();

 private:
  struct Device;

  Audio();
  /// Null when there is none to be had.
  Device* open();

  std::unique_ptr<Device> device_;
  bool unavailable_ = false;
};

}  // namespace engine
