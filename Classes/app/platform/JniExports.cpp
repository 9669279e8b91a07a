/*
 * Receives the calls that Java makes into native code, turns Java strings into `std::string` and
 * hands them on, keeping no state of its own. Login reports go to `KestroDelegate`, and only under
 * its login mode; the key press and expansion paths go to the platform layer; the JSON messages go
 * through `deliver` to the handlers of SdkCallbacks. Function names spell out the Java package,
 * class and method, so renaming on one side alone breaks the link at run time.
 */
#include "Classes/app/platform/JniExports.h"

#include "Classes/app/BundleMgr.h"
#include "Classes/app/platform/KestroDelegate.h"
#include "Classes/app/platform/SdkCallbacks.h"
#include "Classes/base/platform/PlatformApi.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

using namespace velmora;
using engine::jni::toString;

namespace {

bool usesKestroLogin() { return BundleMgr::getInstance()->getAppConf().loginMode == LoginMode::Kestro; }

/// Logs the callback's name only: its message may hold an access token.
void deliver(const char* name, void (*handler)(const std::string&), JNIEnv* env, jstring json) {
  engine::logInfo("event command %s", name);
  // The handler runs on the calling Java thread, so Java waits until it returns.
  handler(toString(env, json));
}

}  // namespace

void Java_org_quillonx_cpp_KestroPlatformApi_onLoginComplete(JNIEnv* env, jobject, jstring userId) {
  if (usesKestroLogin()) KestroDelegate::getInstance()->onLoginComplete(toString(env, userId));
  // Runs in every login mode, and after the delegate has stored the user, so that start-up code
  // can already read it.
  BundleMgr::getInstance()->initialization();
}

void Java_org_quillonx_cpp_KestroPlatformApi_onLogoutComplete(JNIEnv*, jobject) {
  BundleMgr::getInstance()->logoutFromSdk();
}

void Java_org_quillonx_cpp_KestroPlatformApi_onLoginError(JNIEnv*, jobject) {
  if (usesKestroLogin()) KestroDelegate::getInstance()->onLoginError();
}

void Java_org_quillonx_cpp_KestroPlatformApi_authorizeToken(JNIEnv* env, jobject, jstring token, jstring error,
                                                            jint code) {
  // Java sends token, error, code; the delegate takes token, code, error.
  if (usesKestroLogin())
    KestroDelegate::getInstance()->onAuthorizeToken(toString(env, token), code, toString(env, error));
}

// Empty bodies still have to exist: Java calling a native method without a definition gets an
// UnsatisfiedLinkError.
void Java_org_quillonx_cpp_KestroPlatformApi_onLoginCancel(JNIEnv*, jobject) {}
void Java_org_quillonx_cpp_KestroPlatformApi_onLoginRequired(JNIEnv*, jobject) {}
void Java_org_quillonx_cpp_KestroPlatformApi_onSplashComplete(JNIEnv*, jobject) {}

void Java_org_quillonx_cpp_PlatformApi_onKeyPress(JNIEnv*, jobject) { PlatformApi::onKeyPress(); }

void Java_org_quillonx_cpp_PlatformApi_setObbFilePath(JNIEnv* env, jobject, jstring path) {
  setObbFilePath(toString(env, path));
}

void Java_org_quillonx_cpp_PlatformApi_setObbExtractPath(JNIEnv* env, jobject, jstring path) {
  setObbExtractPath(toString(env, path));
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLoginOK(JNIEnv* env, jobject, jstring json) {
  deliver("cbLoginOK", doCbLoginOK, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbRefreshToken(JNIEnv* env, jobject, jstring json) {
  deliver("cbRefreshToken", doRefreshToken, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLink(JNIEnv* env, jobject, jstring json) {
  deliver("cbLink", doCbLink, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbUnlink(JNIEnv* env, jobject, jstring json) {
  deliver("cbUnlink", doCbUnlink, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbReset(JNIEnv* env, jobject, jstring json) {
  deliver("cbReset", doCbReset, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLoad(JNIEnv* env, jobject, jstring json) {
  deliver("cbLoad", doCbLoad, env, json);
}

void Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbBalance(JNIEnv* env, jobject, jstring json) {
  deliver("cbBalance", doCbBalance, env, json);
}

// Must not come on the thread that registers the callback, since the wait would then block the
// very registration it waits for.
void Java_com_quorvamirel_velmorakvt_util_JNIProxy_callNativeAdapterNonCallback(JNIEnv* env, jobject, jstring json) {
  engine::logInfo("the native adapter was called");
  deliver("callNativeAdapterNonCallback", NativeAdapter::loadJsonNonCallback, env, json);
}
