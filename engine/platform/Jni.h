#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

/// The way to the Java side, over whatever virtual machine loaded the library (it calls our `JNI_OnLoad`).
namespace engine::jni {

/// Null forgets the machine.
void setJavaVM(JavaVM* vm);
/// This thread's environment; the thread is attached if need be, until it ends. Null without a machine.
JNIEnv* getEnv();

/// A static Java method, ready to be called through `env` on this thread. Holds the class's local reference.
class StaticMethod {
 public:
  /// Nothing when there is no machine, class or method; no Java exception stays pending.
  static std::optional<StaticMethod> find(const char* classPath, const char* name, const char* descriptor);

  StaticMethod(StaticMethod&& other) noexcept;
  /// Also logs and clears an exception that the call threw.
  ~StaticMethod();

  JNIEnv* const env;
  jclass type;
  const jmethodID id;

 private:
  StaticMethod(JNIEnv* env, jclass type, jmethodID id) : env(env), type(type), id(id) {}
};

/// Standard UTF-8, not the machine's modified form. A null string gives the empty text.
std::string toString(JNIEnv* env, jstring text);
/// A new local reference. Unlike `NewStringUTF` it takes any bytes: what is not UTF-8 becomes U+FFFD.
jstring newString(JNIEnv* env, std::string_view text);

}  // namespace engine::jni
