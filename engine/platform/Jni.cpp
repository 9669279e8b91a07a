/*
 * Links native code to a Java virtual machine. The machine calls JNI_OnLoad, which stores it in
 * one atomic pointer; getEnv derives each thread's environment from that pointer, and
 * StaticMethod::find builds on getEnv, so both give nothing while no machine is set. Text crosses
 * as UTF-16, converted here, because JNI's own UTF functions use a modified UTF-8.
 */
#include "engine/platform/Jni.h"

#include <atomic>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

namespace engine::jni {
namespace {

constexpr jint kVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> machine;

/// Detaches a thread that we attached, when it ends.
struct Attachment {
  JavaVM* vm = nullptr;
  // The comparison keeps a thread that ends late from calling into a machine that setJavaVM has
  // since forgotten or replaced.
  ~Attachment() {
    if (vm && vm == machine) vm->DetachCurrentThread();
  }
};

bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// UTF-16 writes a character beyond the first plane as two units of ten bits each.
constexpr char32_t kSecondPlane = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kTenBits = 0x3FF;

bool isSurrogate(char32_t unit, char32_t half) { return (unit & ~kTenBits) == half; }

std::vector<jchar> toUtf16(std::string_view text) {
  std::vector<jchar> units;
  units.reserve(text.size() + 1);  // never a null array
  for (const char32_t character : utf8::decode(text)) {
    if (character < kSecondPlane) {
      units.push_back(character);
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D, and the lower ten,
      // 0x200, give 0xDE00.
      units.push_back(kHighSurrogate | (character - kSecondPlane) >> 10);
      units.push_back(kLowSurrogate | (character & kTenBits));
    }
  }
  return units;
}

std::string toUtf8(const std::vector<jchar>& units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    // Only a high half directly followed by a low one makes a pair, and `++i` consumes the second;
    // a lone half has no valid UTF-8 form.
    if (isSurrogate(character, kHighSurrogate) && i + 1 < units.size() && isSurrogate(units[i + 1], kLowSurrogate)) {
      character = kSecondPlane + ((character & kTenBits) << 10 | (units[++i] & kTenBits));
    } else if (isSurrogate(character, kHighSurrogate) || isSurrogate(character, kLowSurrogate)) {
      character = U'\uFFFD';
    }
    utf8::append(text, character);
  }
  return text;
}

}  // namespace

void setJavaVM(JavaVM* vm) { machine = vm; }

JNIEnv* getEnv() {
  JavaVM* vm = machine;
  if (!vm) return nullptr;
  void* env = nullptr;
  if (vm->GetEnv(&env, kVersion) == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
    // Constructed only on threads attached here, so a thread that Java itself attached is not
    // detached by us.
    thread_local Attachment attachment;
    attachment.vm = vm;
  }
  return static_cast<JNIEnv*>(env);
}

std::optional<StaticMethod> StaticMethod::find(const char* classPath, const char* name, const char* descriptor) {
  JNIEnv* env = getEnv();
  if (!env) return std::nullopt;
  jclass type = env->FindClass(classPath);
  // Clearing comes first in the condition so that a null class cannot skip it.
  if (clearException(env) || !type) return std::nullopt;

  jmethodID id = env->GetStaticMethodID(type, name, descriptor);
  if (clearException(env) || !id) {
    env->DeleteLocalRef(type);
    return std::nullopt;
  }
  return StaticMethod(env, type, id);
}

// The source loses its reference, so its destructor returns at once and the class is released just
// once.
StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : env(other.env), type(std::exchange(other.type, nullptr)), id(other.id) {}

StaticMethod::~StaticMethod() {
  if (!type) return;
  if (clearException(env)) logError("a Java method threw an exception");
  env->DeleteLocalRef(type);
}

std::string toString(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::vector<jchar> units(env->GetStringLength(text));
  if (units.empty()) return {};
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
  return toUtf8(units);
}

jstring newString(JNIEnv* env, std::string_view text) {
  const std::vector<jchar> units = toUtf16(text);
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace engine::jni

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::setJavaVM(vm);
  return engine::jni::kVersion;
}
