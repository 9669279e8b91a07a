/*
 * Asks the Java side for application and device facts, passes it simple commands, and keeps the
 * two expansion paths that Java hands over. The paths are plain globals without a lock, and the
 * getters return references to them, so they should be set before other code starts reading.
 */
#include "Classes/app/platform/PlatformApi.h"

#include <utility>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/platform/JavaClass.h"

namespace velmora {
namespace {

constexpr JavaClass kJava("org/quillonx/cpp/PlatformApi");

std::string obbFilePath;
std::string obbExtractPath;

}  // namespace

std::string PlatformApi::getAppId() { return kJava.getString("getAppId"); }
std::string PlatformApi::getVersionCode() { return kJava.getString("getVersionCode"); }
std::string PlatformApi::getVersionName() { return kJava.getString("getVersionName"); }
int PlatformApi::getNetworkStatus() { return kJava.getInt("getNetworkStatus"); }
int PlatformApi::getMemeryInfo() { return kJava.getInt("getThisProcessMemeryInfo"); }

// Widened to 64 bits, the size of a Java `long`.
void PlatformApi::vibrate(int32_t length) { kJava.call("vibrate", int64_t{length}); }
void PlatformApi::openUrl(const std::string& url) { kJava.call("openUrl", url); }
void PlatformApi::keepScreenOn() { kJava.call("keepScreenOn"); }
void PlatformApi::alert(const std::string& text) { kJava.call("alertDialog", text); }

void PlatformApi::onKeyPress() { BundleMgr::getInstance()->handlerKeyRelease(BundleMgr::kMenuKey); }

const std::string& getObbFilePath() { return obbFilePath; }
const std::string& getObbExtractPath() { return obbExtractPath; }

void setObbFilePath(std::string path) { obbFilePath = std::move(path); }

void setObbExtractPath(std::string path) {
  // Callers can append a file name directly: "a/b" becomes "a/b/". An empty path stays empty, as a
  // lone slash would mean the root directory.
  if (!path.empty() && !path.ends_with('/')) path += '/';
  obbExtractPath = std::move(path);
}

}  // namespace velmora
