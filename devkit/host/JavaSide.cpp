/*
 * Registers C++ bodies for the static Java methods that the library calls, and makes the calls
 * into its native methods that Java would make. The constructor fills the machine's method table;
 * from then on a call from the library reaches a body that answers at once, passes a text to
 * `outside_`, or posts a reply to the engine's scheduler. The posted replies share
 * `platformSignedIn_` with `isLogin`, so a login or logout shows there only once its reply has
 * run. Bodies and replies hold `this` or references to members, so the object must outlive them.
 */
#include "devkit/host/JavaSide.h"

#include <json/json.h>
#include <sys/resource.h>
#include <utility>

#include "Classes/app/platform/JniExports.h"
#include "devkit/AccessToken.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Files.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Arguments = JavaMachine::Arguments;
using Datum = JavaMachine::Datum;

constexpr const char* kDevice = "org/quillonx/cpp/PlatformApi";
constexpr const char* kKestro = "org/quillonx/cpp/KestroPlatformApi";

// JNI descriptors: the parameter types in parentheses, then the result. `(J)V` takes a long and
// gives nothing. The body defined with a descriptor has to return the matching kind of Datum.
constexpr const char* kAction = "()V";
constexpr const char* kGivesInt = "()I";
constexpr const char* kGivesText = "()Ljava/lang/String;";
constexpr const char* kTakesText = "(Ljava/lang/String;)V";

// The same result on each call, whatever the arguments. A text becomes the string alternative, a
// plain 1 the int64_t one, and no argument leaves the monostate that stands for void.
JavaMachine::Body answer(Datum result = {}) {
  return [result = std::move(result)](const Arguments&) { return result; };
}

// Keeps a reference, not a copy, so `receiver` must outlive the body. The members of `outside_`
// do: `outside_` is declared before `machine_` and is therefore destroyed after it. An empty
// function is allowed, and its text is dropped.
JavaMachine::Body forwardText(const std::function<void(const std::string&)>& receiver) {
  return [&receiver](const Arguments& arguments) {
    if (receiver) receiver(std::get<std::string>(arguments[0]));
    return Datum();
  };
}

// On Linux `ru_maxrss` is in kilobytes and holds the largest resident size so far, so the figure
// does not fall when memory is freed.
Datum peakMemoryInKilobytes(const Arguments&) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss};
}

}  // namespace

JavaSide::JavaSide(std::string user, Outside outside) : user_(std::move(user)), outside_(std::move(outside)) {
  defineDeviceMethods();
  defineKestroMethods();
}

void JavaSide::defineDeviceMethods() {
  machine_.define(kDevice, "getAppId", kGivesText, answer("com.quorvamirel.velmorakvt"));
  machine_.define(kDevice, "getVersionCode", kGivesText, answer("1"));
  machine_.define(kDevice, "getVersionName", kGivesText, answer("desktop"));
  machine_.define(kDevice, "getNetworkStatus", kGivesInt, answer(1));
  machine_.define(kDevice, "getThisProcessMemeryInfo", kGivesInt, peakMemoryInKilobytes);
  machine_.define(kDevice, "openUrl", kTakesText, forwardText(outside_.openUrl));
  machine_.define(kDevice, "alertDialog", kTakesText, forwardText(outside_.alert));
  // A desktop neither vibrates nor dims under a running game.
  machine_.define(kDevice, "vibrate", "(J)V", answer());
  machine_.define(kDevice, "keepScreenOn", kAction, answer());
}

void JavaSide::defineKestroMethods() {
  // An SDK answers after the call has returned.
  const auto later = [](std::function<void()> reply) {
    // Posts a copy of the reply on each call, so the same body can be called again. The call's
    // arguments are not handed on: `authorizeToken` answers alike for any text.
    return [reply = std::move(reply)](const Arguments&) {
      engine::Director::getInstance().getScheduler().post(reply);
      return Datum();
    };
  };
  // The desktop's user is signed in to the platform from the start; a check finds nothing to report until a logout.
  const auto completeLogin = [this] {
    // `exchange` sets the flag and gives its old value. At the start that is true and nothing is
    // called; after a logout it is false, so one check reports the login and the next is silent
    // again.
    if (std::exchange(platformSignedIn_, true)) return;
    machine_.callNative(Java_org_quillonx_cpp_KestroPlatformApi_onLoginComplete, user_);
  };
  const auto completeLogout = [this] {
    // Cleared before the callback, so that a call to `isLogin` from within it already gives 0.
    platformSignedIn_ = false;
    machine_.callNative(Java_org_quillonx_cpp_KestroPlatformApi_onLogoutComplete);
  };
  const auto authorize = [this] {
    machine_.callNative(Java_org_quillonx_cpp_KestroPlatformApi_authorizeToken, devkit::accessTokenFor(user_), "", 0);
  };

  machine_.define(kKestro, "getSDKVersion", kGivesText, answer("desktop"));
  machine_.define(kKestro, "getAffcode", kGivesText, answer(""));
  machine_.define(kKestro, "getUserId", kGivesText, answer(user_));
  machine_.define(kKestro, "isLogin", kGivesInt,
                  [this](const Arguments&) { return Datum(int64_t{platformSignedIn_ ? 1 : 0}); });
  machine_.define(kKestro, "checkLogin", kAction, later(completeLogin));
  machine_.define(kKestro, "dialogLogout", kAction, later(completeLogout));
  machine_.define(kKestro, "authorizeToken", kTakesText, later(authorize));
  // There is no floating menu bar to move, and nobody to report roles to.
  machine_.define(kKestro, "setDefaultMenuBarPosition", "(I)V", answer());
  machine_.define(kKestro, "setMenuBarPosition", "(I)V", answer());
  machine_.define(kKestro, "switchMenuBar", "(Z)V", answer());
  machine_.define(kKestro, "setExtData", kTakesText, answer());
}

void JavaSide::offerExpansion(const fs::path& archive, const fs::path& home) {
  const fs::path copy = fs::absolute(home) / "main.obb";
  const fs::path target = fs::absolute(home) / "expansion/";
  const std::string record = fs::absolute(home) / "expansion.offered";

  std::error_code error;
  // The archive's modification time serves as its edition. If it cannot be read, the error
  // overload gives a fixed smallest time instead of throwing, and a missing archive then shows as
  // a failed copy below.
  const std::string edition = std::to_string(fs::last_write_time(archive, error).time_since_epoch().count());
  const engine::Files& files = engine::Files::getInstance();
  // Either trace will do: the copy that still waits to be unpacked, or the `assets` folder that
  // unpacking left behind.
  const bool delivered = fs::exists(copy) || fs::exists(target / "assets");
  if (!delivered || !files.exists(record) || files.read(record) != edition) {
    engine::Files::createTree(home);
    if (fs::copy_file(archive, copy, fs::copy_options::overwrite_existing, error)) {
      // Written only after the copy has succeeded. A failed copy leaves the old record or none, so
      // the next launch tries again.
      engine::Files::writeAtomically(record, edition);
    } else {
      engine::logError("cannot copy %s: %s", archive.c_str(), error.message().c_str());
    }
  }
  // Both paths are handed over on every launch, also when nothing was copied, and are absolute
  // even if `home` was relative.
  machine_.callNative(Java_org_quillonx_cpp_PlatformApi_setObbFilePath, copy.string());
  machine_.callNative(Java_org_quillonx_cpp_PlatformApi_setObbExtractPath, target.string());
}

void JavaSide::reportLogin() { reportLogin(devkit::accessTokenFor(user_)); }

void JavaSide::reportLogin(const std::string& token) {
  Json::Value message;
  message["userid"] = user_;
  message["token"] = token;
  machine_.callNative(Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLoginOK, message.toStyledString());
}

void JavaSide::pressMenuKey() { machine_.callNative(Java_org_quillonx_cpp_PlatformApi_onKeyPress); }

}  // namespace host
