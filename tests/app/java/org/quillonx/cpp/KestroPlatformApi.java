package org.quillonx.cpp;

/** An SDK that reports everything it can when asked to check the login, and logs out without asking. */
public class KestroPlatformApi {
  static native void onLoginComplete(String userId);
  static native void onLogoutComplete();
  static native void onLoginError();
  static native void authorizeToken(String token, String error, int code);
  static native void onLoginCancel();
  static native void onLoginRequired();
  static native void onSplashComplete();

  public static void checkLogin() {
    onSplashComplete();
    onLoginRequired();
    onLoginCancel();
    onLoginError();
    onLoginComplete("42");
  }

  public static void dialogLogout() { onLogoutComplete(); }
  public static void authorizeToken(String credential) { authorizeToken(credential + "-secret", null, 0); }

  public static String getSDKVersion() { return "3.1"; }
  public static String getUserId() { return "sdk-user"; }
  public static String getAffcode() { return "10100000"; }
  public static int isLogin() { return 5; }
  public static void setDefaultMenuBarPosition(int position) { PlatformApi.note("default bar " + position); }
  public static void setMenuBarPosition(int position) { PlatformApi.note("bar " + position); }
  public static void switchMenuBar(boolean show) { PlatformApi.note("bar " + show); }
  public static void setExtData(String json) { PlatformApi.note("data " + json); }
}
