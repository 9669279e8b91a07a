/*
 * Passes requests to one Java class by method name and keeps the two expansion-archive paths in
 * this process. The menu key comes the other way, as an event whose handlers have run by the time
 * `onKeyPress` returns. The path getters return references to the stored strings, so a later set
 * changes what a holder sees.
 */
#include "Classes/base/platform/PlatformApi.h"

#include <utility>

#include "Classes/base/Events.h"
#include "Classes/base/platform/JavaClass.h"

namespace velmora {
namespace {

constexpr JavaClass kDevice("org/quillonx/cpp/PlatformApi");

std::string obbFilePath;
std::string obbExtractPath;

}  // namespace

std::string PlatformApi::getAppId() { return kDevice.getString("getAppId"); }
std::string PlatformApi::getVersionCode() { return kDevice.getString("getVersionCode"); }
std::string PlatformApi::getVersionName() { return kDevice.getString("getVersionName"); }
int PlatformApi::getNetworkStatus() { return kDevice.getInt("getNetworkStatus"); }
int PlatformApi::getMemeryInfo() { return kDevice.getInt("getThisProcessMemeryInfo"); }

// The widening selects the overload with descriptor (J)V; an `int32_t` would look for (I)V.
void PlatformApi::vibrate(int32_t length) { kDevice.call("vibrate", int64_t{length}); }
void PlatformApi::openUrl(const std::string& url) { kDevice.call("openUrl", url); }
void PlatformApi::keepScreenOn() { kDevice.call("keepScreenOn"); }
void PlatformApi::alert(const std::string& text) { kDevice.call("alertDialog", text); }

void PlatformApi::onKeyPress() { events::raise(events::MenuKeyPressed{}); }

const std::string& getObbFilePath() { return obbFilePath; }
const std::string& getObbExtractPath() { return obbExtractPath; }

void setObbFilePath(std::string path) { obbFilePath = std::move(path); }

void setObbExtractPath(std::string path) {
  // An empty path stays empty and still means unset; "/data/x" becomes "/data/x/".
  if (!path.empty() && !path.ends_with('/')) path += '/';
  obbExtractPath = std::move(path);
}

}  // namespace velmora
