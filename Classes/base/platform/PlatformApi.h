#pragma once

#include <cstdint>
#include <string>

namespace velmora {

/// The device and the application package, through the Java class org.quillonx.cpp.PlatformApi. A method that the Java
/// side lacks does nothing and answers "" or 0.
class PlatformApi {
 public:
  static std::string getPlatform() { return "android"; }
  static std::string getAppId();
  static std::string getVersionCode();
  static std::string getVersionName();
  static int getNetworkStatus();
  static int getMemeryInfo();

  static void vibrate(int32_t length);
  static void openUrl(const std::string& url);
  static void keepScreenOn();
  /// Shows the text in a dialog of the operating system.
  static void alert(const std::string& text);

  /// A press of the menu key, which the application hears as `events::MenuKeyPressed`.
  static void onKeyPress();
};

namespace events {

/// The Java side has seen a press of the menu key.
struct MenuKeyPressed {};

}  // namespace events

/// The expansion archive, and the directory to unpack it into (which ends in "/"). Empty until the Java side has set
/// them, which it does before the launch.
const std::string& getObbFilePath();
const std::string& getObbExtractPath();
void setObbFilePath(std::string path);
void setObbExtractPath(std::string path);

}  // namespace velmora
