#pragma once

#include <jni.h>

// The native methods of the application's Java classes. All but the adapter's must be called on the main thread; the
// second argument (class or object) is never used.
extern "C" {

// org.quillonx.cpp.KestroPlatformApi
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onLoginComplete(JNIEnv*, jobject, jstring userId);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onLogoutComplete(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onLoginError(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_authorizeToken(JNIEnv*, jobject, jstring token,
                                                                              jstring error, jint code);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onLoginCancel(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onLoginRequired(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_KestroPlatformApi_onSplashComplete(JNIEnv*, jobject);

// org.quillonx.cpp.PlatformApi
JNIEXPORT void JNICALL Java_org_quillonx_cpp_PlatformApi_onKeyPress(JNIEnv*, jobject);
/// The expansion archive, and the directory to unpack it into. Both are set before the launch.
JNIEXPORT void JNICALL Java_org_quillonx_cpp_PlatformApi_setObbFilePath(JNIEnv*, jobject, jstring path);
JNIEXPORT void JNICALL Java_org_quillonx_cpp_PlatformApi_setObbExtractPath(JNIEnv*, jobject, jstring path);

// com.quorvamirel.velmorakvt.util.JNIProxy: each carries one JSON text.
/// {"userid": "…", "token": "…"}
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLoginOK(JNIEnv*, jobject, jstring json);
/// {"token": "…"}
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbRefreshToken(JNIEnv*, jobject, jstring json);
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLink(JNIEnv*, jobject, jstring json);
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbUnlink(JNIEnv*, jobject, jstring json);
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbReset(JNIEnv*, jobject, jstring json);
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbLoad(JNIEnv*, jobject, jstring json);
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_cbBalance(JNIEnv*, jobject, jstring json);
/// May block its caller for three seconds.
JNIEXPORT void JNICALL Java_com_quorvamirel_velmorakvt_util_JNIProxy_callNativeAdapterNonCallback(JNIEnv*, jobject,
                                                                                                  jstring json);
}
