#pragma once

#include <cstdint>
#include <string>

namespace velmora {

enum class LoginMode : int32_t {
  TypedAccount = 0,  ///< a developer account typed into the login scene
  Kestro = 1,        ///< the Kestro platform's SDK, through `KestroDelegate`
  AppSdk = 2,        ///< the application's own SDK layer on the Java side
};

/// The application's configuration. Versions and switches are kept in the settings store; the rest is set at launch.
struct AppConf {
  std::string appVersion;
  std::string resVersion;  ///< of the downloaded updates
  bool musicSwitch = true;
  bool effectSwitch = true;
  int32_t pid = 0;  ///< platform id, sent to the administration service
  LoginMode loginMode = LoginMode::TypedAccount;
  int32_t adminServer = 0;  ///< administration endpoint: 0 the first, 1 or 2 the second, anything else none
};

/// The application's configuration, which the lifecycle hub (`BundleMgr`) sets up at launch and keeps; the network
/// layer reads it here.
AppConf& appConf();

/// The kind of device that entering the game and creating a role name.
inline constexpr char kDeviceKind[] = "16";

}  // namespace velmora
