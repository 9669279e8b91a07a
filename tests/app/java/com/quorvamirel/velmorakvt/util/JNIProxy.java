package com.quorvamirel.velmorakvt.util;

/** Makes every callback of the SDK layer, each with a secret in its message. */
public class JNIProxy {
  native void cbLoginOK(String json);
  native void cbRefreshToken(String json);
  native void cbLink(String json);
  native void cbUnlink(String json);
  native void cbReset(String json);
  native void cbLoad(String json);
  native void cbBalance(String json);
  native void callNativeAdapterNonCallback(String json);

  public static void report() {
    JNIProxy proxy = new JNIProxy();
    proxy.cbLoginOK("{\"userid\": \"勇者\", \"token\": \"first-secret\"}");
    proxy.cbRefreshToken("{\"token\": \"second-secret\"}");
    proxy.cbRefreshToken("{\"token\": broken-secret}");
    proxy.cbLoginOK(null);

    String other = "{\"userid\": \"other\", \"token\": \"other-secret\"}";
    proxy.cbLink(other);
    proxy.cbUnlink(other);
    proxy.cbReset(other);
    proxy.cbLoad(other);
    proxy.cbBalance(other);
    proxy.callNativeAdapterNonCallback(other);
  }
}
