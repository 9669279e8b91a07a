#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace host {

/// Takes the place of a Java virtual machine: the few JNI functions that the library uses, over static methods that
/// are written in C++. While it lives, the library's calls into Java end here. One at a time.
class JavaMachine {
 public:
  /// void; boolean, int or long; String.
  using Datum = std::variant<std::monostate, int64_t, std::string>;
  using Arguments = std::vector<Datum>;
  using Body = std::function<Datum(const Arguments&)>;

  JavaMachine();
  JavaMachine(const JavaMachine&) = delete;
  JavaMachine& operator=(const JavaMachine&) = delete;
  ~JavaMachine();

  /// Adds or replaces a static method.
  void define(const std::string& classPath, const std::string& name, const std::string& descriptor, Body body);

  /// Calls one of the library's native methods, handing texts over as Java strings.
  template <class... Parameters, class... Values>
  void callNative(void (*method)(JNIEnv*, jobject, Parameters...), const Values&... values) {
    [&](const auto&... held) { method(&env_, nullptr, unwrap(held)...); }(wrap(values)...);
  }

  /// The local references that have been handed out and not deleted.
  size_t getReferenceCount() const;

 private:
  struct Method {
    std::string descriptor;
    Body body;
  };
  using Class = std::map<std::string, Method>;
  /// What a `jobject` points at.
  struct Reference : _jobject {
    Class* type = nullptr;
    std::vector<jchar> text;
  };
  struct Deleter {
    void operator()(jstring text) const;
  };
  using LocalString = std::unique_ptr<_jstring, Deleter>;

  LocalString wrap(const std::string& text);
  static jint wrap(int number) { return number; }
  static jstring unwrap(const LocalString& text) { return text.get(); }
  static jint unwrap(jint number) { return number; }

  void fillClassFunctions();
  void fillStringFunctions();
  void fillCallFunctions();
  jobject add(Reference reference);
  Datum invoke(jmethodID id, va_list values);

  JNINativeInterface_ functions_{};
  JNIInvokeInterface_ machineFunctions_{};
  JNIEnv env_{&functions_};
  JavaVM machine_{&machineFunctions_};

  std::map<std::string, Class> classes_;
  mutable std::mutex mutex_;
  std::map<jobject, std::unique_ptr<Reference>> references_;
};

}  // namespace host
