#pragma once

#include <string>

namespace velmora {

/// The Kestro platform's SDK, through the Java class org.quillonx.cpp.KestroPlatformApi. A method that the Java side
/// lacks does nothing and answers "" or false.
class KestroPlatformApi {
 public:
  static std::string getSDKVersion();
  static std::string getAffcode();
  static std::string getUserId();
  /// The SDK's user id serves as the name.
  static std::string getUserName() { return getUserId(); }

  static bool isLogin();
  static void checkLogin();
  static void dialogLogout();
  static void logout() { dialogLogout(); }
  /// Answered through `KestroDelegate::onAuthorizeToken`.
  static void authorizeToken(const std::string& credential);

  static void setDefaultMenuBarPosition(int position);
  static void setMenuBarPosition(int position);
  static void switchMenuBar(bool show);
  static void setExtData(const std::string& json);
};

}  // namespace velmora
