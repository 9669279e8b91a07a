/*
 * Finds a static Java method by class path, name and JNI descriptor, then calls it through the
 * environment that came with it. The overloads of `call` differ in the descriptor, which has to
 * match the C++ type passed. A failed lookup ends the call quietly, with 0 or an empty string
 * where a result is due.
 */
#include "Classes/base/platform/JavaClass.h"

#include "engine/platform/Jni.h"

namespace velmora {
namespace {

using engine::jni::StaticMethod;

template <class... Args>
void callVoid(const char* path, const char* name, const char* descriptor, Args... args) {
  if (const auto method = StaticMethod::find(path, name, descriptor)) {
    method->env->CallStaticVoidMethod(method->type, method->id, args...);
  }
}

}  // namespace

void JavaClass::call(const char* method) const { callVoid(path_, method, "()V"); }

// The argument goes through C varargs, where the descriptor alone tells JNI how to read it, hence
// the conversion to the JNI type.
void JavaClass::call(const char* method, bool argument) const { callVoid(path_, method, "(Z)V", jboolean{argument}); }

void JavaClass::call(const char* method, int32_t argument) const { callVoid(path_, method, "(I)V", jint{argument}); }

void JavaClass::call(const char* method, int64_t argument) const { callVoid(path_, method, "(J)V", jlong{argument}); }

void JavaClass::call(const char* method, const std::string& argument) const {
  const auto found = StaticMethod::find(path_, method, "(Ljava/lang/String;)V");
  if (!found) return;
  const jstring text = engine::jni::newString(found->env, argument);
  if (!text) return;
  found->env->CallStaticVoidMethod(found->type, found->id, text);
  // Local references otherwise pile up until control returns to Java.
  found->env->DeleteLocalRef(text);
}

int JavaClass::getInt(const char* method) const {
  const auto found = StaticMethod::find(path_, method, "()I");
  if (!found) return 0;
  const jint result = found->env->CallStaticIntMethod(found->type, found->id);
  // After a throw `result` holds no meaningful value.
  return found->env->ExceptionCheck() ? 0 : result;
}

std::string JavaClass::getString(const char* method) const {
  const auto found = StaticMethod::find(path_, method, "()Ljava/lang/String;");
  if (!found) return {};
  const jobject result = found->env->CallStaticObjectMethod(found->type, found->id);
  if (found->env->ExceptionCheck() || !result) return {};
  std::string text = engine::jni::toString(found->env, static_cast<jstring>(result));
  found->env->DeleteLocalRef(result);
  return text;
}

}  // namespace velmora
