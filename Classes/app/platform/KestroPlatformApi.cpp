#include "Classes/app/platform/KestroPlatformApi.h"

#include "Classes/app/platform/JavaClass.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

constexpr JavaClass kJava("org/quillonx/cpp/KestroPlatformApi");

}  // namespace

std::string KestroPlatformApi::getSDKVersion() { return kJava.getString("getSDKVersion"); }
std::string KestroPlatformApi::getAffcode() { return kJava.getString("getAffcode"); }
std::string KestroPlatformApi::getUserId() { return kJava.getString("getUserId"); }

bool KestroPlatformApi::isLogin() {
  engine::logInfo("KestroPlatformApi::isLogin");
  return kJava.getInt("isLogin") != 0;
}

void KestroPlatformApi::checkLogin() { kJava.call("checkLogin"); }
void KestroPlatformApi::dialogLogout() { kJava.call("dialogLogout"); }
void KestroPlatformApi::authorizeToken(const std::string& credential) { kJava.call("authorizeToken", credential); }

void KestroPlatformApi::setDefaultMenuBarPosition(int position) { kJava.call("setDefaultMenuBarPosition", position); }
void KestroPlatformApi::setMenuBarPosition(int position) { kJava.call("setMenuBarPosition", position); }
void KestroPlatformApi::switchMenuBar(bool show) { kJava.call("switchMenuBar", show); }
void KestroPlatformApi::setExtData(const std::string& json) { kJava.call("setExtData", json); }

}  // namespace velmora
