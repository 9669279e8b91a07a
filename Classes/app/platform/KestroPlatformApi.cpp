/*
 * Forwards each call to the static Java class of the same name through one shared `JavaClass`
 * constant. Java methods are named by text, so the compiler cannot notice a mismatch with the Java
 * side.
 */
#include "Classes/app/platform/KestroPlatformApi.h"

#include "Classes/base/platform/JavaClass.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

constexpr JavaClass kKestro("org/quillonx/cpp/KestroPlatformApi");

}  // namespace

std::string KestroPlatformApi::getSDKVersion() { return kKestro.getString("getSDKVersion"); }
std::string KestroPlatformApi::getAffcode() { return kKestro.getString("getAffcode"); }
std::string KestroPlatformApi::getUserId() { return kKestro.getString("getUserId"); }

bool KestroPlatformApi::isLogin() {
  engine::logInfo("KestroPlatformApi::isLogin");
  // The Java answer is read as an integer; any value but 0 means logged in.
  return kKestro.getInt("isLogin") != 0;
}

void KestroPlatformApi::checkLogin() { kKestro.call("checkLogin"); }
void KestroPlatformApi::dialogLogout() { kKestro.call("dialogLogout"); }
// Returns before there is a result: the token arrives later through the JNI export that is also
// called `authorizeToken`.
void KestroPlatformApi::authorizeToken(const std::string& credential) { kKestro.call("authorizeToken", credential); }

void KestroPlatformApi::setDefaultMenuBarPosition(int position) { kKestro.call("setDefaultMenuBarPosition", position); }
void KestroPlatformApi::setMenuBarPosition(int position) { kKestro.call("setMenuBarPosition", position); }
void KestroPlatformApi::switchMenuBar(bool show) { kKestro.call("switchMenuBar", show); }
void KestroPlatformApi::setExtData(const std::string& json) { kKestro.call("setExtData", json); }

}  // namespace velmora
