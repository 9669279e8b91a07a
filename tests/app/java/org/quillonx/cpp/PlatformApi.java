package org.quillonx.cpp;

/** Answers with fixed values, and notes the other calls for the test to read. It lacks getVersionName on purpose. */
public class PlatformApi {
  static final StringBuilder calls = new StringBuilder();

  static native void onKeyPress();
  static native void setObbFilePath(String path);
  static native void setObbExtractPath(String path);

  static void note(String call) { calls.append(call).append(';'); }
  public static String getCalls() { return calls.toString(); }

  public static void start(String library) {
    System.load(library);
    setObbFilePath("/obb/main.obb");
    setObbExtractPath("/obb/解压");
    onKeyPress();
  }

  public static String getAppId() { return "app 🎲"; }
  public static String getVersionCode() { return null; }
  public static int getNetworkStatus() { return 2; }
  public static int getThisProcessMemeryInfo() { throw new IllegalStateException("thrown on purpose"); }
  public static void vibrate(long length) { note("vibrate " + length); }
  public static void openUrl(String url) { note("open " + url); }
  public static void keepScreenOn() { note("awake"); }
  public static void alertDialog(String text) { note("alert " + text); }
}
