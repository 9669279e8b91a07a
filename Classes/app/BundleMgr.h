#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/base/AppConf.h"
#include "Classes/base/util/Singleton.h"
#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"

namespace engine {
class Event;
class KeyListener;
}  // namespace engine

namespace velmora {

/// The lifecycle hub: launch, background and foreground, the ways of logging out, and the order in which the managers
/// are torn down. It also keeps the application's configuration.
class BundleMgr : public Singleton<BundleMgr> {
 public:
  static constexpr int kMenuKey = 18;

  void onLaunchApp();
  void onEnterBackground();
  void onEnterForeground();
  void onDestroy();
  /// The window has been resized: the design size is chosen again as at the launch, and the screens follow it and what
  /// the window shows of it. A window without width or height keeps the design that it had.
  void fitDesignToWindow();

  /// Once the user is known and the resources are in place: loads texts and tables, and goes on to the login scene.
  void initialization();

  /// Ends the session and starts again at the logo scene.
  void reLaunch();
  /// Ends the session and returns to the login scene; ignored during a relaunch.
  void logout();
  /// Ends the session, drops the tables too, and returns to the loading scene.
  void logoutFromSdk();
  /// Drops only the connection, and returns to the login scene.
  void logoutWithoutDestory();
  /// Destroys the managers that belong to a session.
  void destroyMgrs();
  /// Frees what is kept only to be quick the next time: released armature sets, parsed layouts and the glyph atlas.
  /// On a memory warning, at a logout and before a relaunch.
  void freeCaches();

  AppConf& getAppConf() { return conf_; }
  std::string getAppVersion() const { return conf_.appVersion; }
  std::string getResVersion() const { return conf_.resVersion; }
  /// The device kind as the server knows it.
  std::string getDeviceStr() const { return kDeviceKind; }
  std::string getWin32ResourcesPath() const { return {}; }
  /// Where downloaded updates go; ends in "/".
  std::string getUpdateResDir() const;

  void updateResourceVer(const std::string& version);
  void updateMusicSetting(bool music, bool effect);

  /// Five quick presses of the menu key during a guide offer to skip the guides.
  void handlerKeyRelease(int keyCode, engine::Event* event = nullptr);

  // The steps of the launch, and of the return from the background.
  void initLumoConfig();
  void readFromCache();
  void writeToCache();
  void setSearchPath();
  void checkEnterForeground();

 private:
  friend Singleton;
  // Each hub starts from a fresh configuration.
  BundleMgr() {
    conf_ = AppConf();
    init();
  }
  ~BundleMgr();

  void init();
  void resetAfterAppUpdate();

  AppConf& conf_ = appConf();
  engine::WeakHandle<engine::KeyListener> keyListener_;
  engine::Rect fittedShown_;  ///< what the window showed when the screens were last fitted to it
  bool relaunching_ = false;
  int menuKeyCount_ = 0;
  uint64_t menuKeyFirstTs_ = 0;
};

/// The design size for a screen of that many pixels: 768 high on tablets (4:3 screens, to the pixel, and taller ones)
/// and 640 on phones, and as wide as the screen's shape makes it, but never narrower than the screens are laid out for
/// (3:2 on phones, 4:3 on tablets). A narrower screen shows the whole design, smaller, with room above and below. None
/// for a screen without width or height.
std::optional<engine::Size> designSizeFor(engine::Size screen);

/// Shows the logo scene.
void exeLaunch();

}  // namespace velmora
