/*
 * Plays a small generated wave file through the shared Audio object and checks when music counts
 * as playing and how sounds that cannot be loaded fail.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include "tests/support/Stage.h"

namespace engine {
namespace {

/// A quarter of a second of 8-bit silence.
std::string silentWave() {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes of the header, where a plain C string would end at the first
  // one.
  return "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\0\x20\0\0\0\x20\0\0\x01\0\x08\0data\0\x08\0\0"s +
         std::string(2048, '\x80');
}

TEST(Audio, ResumingContinuesPausedMusicButDoesNotReviveStoppedMusic) {
  test::Stage stage;
  stage.home().write("tune.wav", silentWave());
  Audio& audio = Audio::getInstance();

  audio.playMusic("tune.wav", true);
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic(true);
  // Resume worked after a pause, but after a stop neither it nor rewind may bring the tune back.
  audio.resumeMusic();
  audio.rewindMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(Audio, MissingAndCorruptSoundsAreSilent) {
  test::Stage stage;
  stage.expectMissing("absent.wav");
  stage.home().write("good.wav", silentWave());
  stage.home().write("corrupt.wav", "RIFF nonsense");
  Audio& audio = Audio::getInstance();

  EXPECT_TRUE(audio.playEffect("good.wav", -1));
  audio.unloadEffect("good.wav");
  for (const char* name : {"absent.wav", "corrupt.wav"}) {
    EXPECT_FALSE(audio.playEffect(name));
    audio.playMusic(name, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // The failure makes no sound, yet the log must still name the file.
    EXPECT_TRUE(stage.log().contains(name));
  }
}

}  // namespace
}  // namespace engine
