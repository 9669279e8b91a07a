#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "devkit/host/JavaMachine.h"

namespace host {

/// Plays the application's Java side: answers the library's static calls, and makes the calls that Java would make.
class JavaSide {
 public:
  /// What shows outside the game's own view. The launcher hands these to the desktop; tests record them.
  struct Outside {
    std::function<void(const std::string& url)> openUrl;
    std::function<void(const std::string& text)> alert;
  };

  JavaSide(std::string user, Outside outside);

  /// Before the launch: names the archive and the folder to unpack it into, both below `home`. The game deletes the
  /// archive once it is unpacked, so a fresh copy of `archive` is laid down only when that has changed.
  void offerExpansion(const std::filesystem::path& archive, const std::filesystem::path& home);
  /// After the launch: the SDK layer reports its user, with that user's own token unless another is given.
  void reportLogin();
  void reportLogin(const std::string& token);
  void pressMenuKey();

  const std::string& getUser() const { return user_; }
  JavaMachine& getMachine() { return machine_; }

 private:
  void defineDeviceMethods();
  void defineKestroMethods();

  std::string user_;
  bool platformSignedIn_ = true;
  Outside outside_;
  JavaMachine machine_;
};

}  // namespace host
