#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/BundleMgr.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "tests/support/Journey.h"

namespace velmora {

/// From the start of the app to the game: the splashes, the loading, the consent, the login and the role creation.
class EntryJourney : public testing::Test, protected test::Journey {
 protected:
  static constexpr const char* kFirstServer = "Dawnvale";

  explicit EntryJourney(engine::Size pixels = defaultSize()) : Journey(pixels) {}

  /// Starts as a phone does after an installation, or after an earlier start on the same device.
  void startFromInstall(const std::string& user) { launch(user, true); }
  void setLoginMode(LoginMode mode) { BundleMgr::getInstance()->getAppConf().loginMode = mode; }

  /// Waits through the splashes and the loading, and records the percents that the loading scene showed.
  std::vector<int> waitThroughLoading(const char* shotName = nullptr);
  /// Steps until the condition holds, giving the unpacking worker real time between the frames.
  void stepAlongsideUnpacking(const std::function<bool()>& condition, Where where = Where::current());
  /// Waits for the login scene, and for the server that it will log into.
  void waitForLogin();
  void agreeToTerms();
  /// Plays the opening battle of a new account by touches, through to the role creation. `shots` names its pictures.
  void playTutorial(const std::string& shots = "", Where where = Where::current());
  void typeInto(std::string_view field, std::string_view text);
  /// Waits until the role is in play, the start-up data is in and the town shows.
  void waitUntilPlaying();
  /// Quits where the game stands, even with a request on its way, and starts it again as the player does on the
  /// same device: the splashes, the login screen and its button, the town.
  void startAgain(const std::string& user);

  bool indicatorShows();
  bool archiveIsOffered() const;
};

}  // namespace velmora
