/*
 * Stands in for a Java virtual machine, so that native code written against JNI can run without
 * one. The constructor fills the JNI function tables with lambdas and hands the machine to
 * JNI_OnLoad. Classes and methods are entries made by define, and strings and class handles are
 * References owned by the machine until DeleteLocalRef. A call ends in invoke, which unpacks the
 * arguments by descriptor and runs the C++ body.
 */
#include "devkit/host/JavaMachine.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Jni.h"

namespace host {
namespace {

// The tables hold plain function pointers, whose lambdas cannot capture this, so they reach the
// machine here. That allows one machine at a time.
JavaMachine* current = nullptr;

}  // namespace

JavaMachine::JavaMachine() {
  assert(!current);
  current = this;
  fillClassFunctions();
  fillStringFunctions();
  fillCallFunctions();
  machineFunctions_.GetEnv = [](JavaVM*, void** env, jint) {
    *env = &current->env_;
    return JNI_OK;
  };
  // Comes last, since the callee may use the tables at once.
  JNI_OnLoad(&machine_, nullptr);
}

JavaMachine::~JavaMachine() {
  // The engine gives up its pointer before the machine goes away.
  engine::jni::setJavaVM(nullptr);
  current = nullptr;
}

void JavaMachine::define(const std::string& classPath, const std::string& name, const std::string& descriptor,
                         Body body) {
  // Keyed by name alone: a second definition replaces the first, whatever its descriptor, so
  // overloads cannot stand side by side.
  classes_[classPath][name] = {descriptor, std::move(body)};
}

size_t JavaMachine::getReferenceCount() const {
  const std::lock_guard lock(mutex_);
  return references_.size();
}

void JavaMachine::Deleter::operator()(jstring text) const { current->env_.DeleteLocalRef(text); }

JavaMachine::LocalString JavaMachine::wrap(const std::string& text) {
  return LocalString(engine::jni::newString(&env_, text));
}

// The handle is the address of the Reference itself. Each has its own allocation, so the handle
// stays good while the map grows, until DeleteLocalRef erases the entry.
jobject JavaMachine::add(Reference reference) {
  auto owned = std::make_unique<Reference>(std::move(reference));
  jobject object = owned.get();
  const std::lock_guard lock(mutex_);
  references_[object] = std::move(owned);
  return object;
}

void JavaMachine::fillClassFunctions() {
  functions_.FindClass = [](JNIEnv*, const char* path) -> jclass {
    const auto type = current->classes_.find(path);
    return type == current->classes_.end() ? nullptr : reinterpret_cast<jclass>(current->add({.type = &type->second}));
  };
  functions_.GetStaticMethodID = [](JNIEnv*, jclass type, const char* name, const char* descriptor) -> jmethodID {
    Class& methods = *reinterpret_cast<Reference*>(type)->type;
    const auto method = methods.find(name);
    // The descriptor has to match to the letter. The id returned is the address of the Method,
    // which invoke casts back.
    if (method == methods.end() || method->second.descriptor != descriptor) return nullptr;
    return reinterpret_cast<jmethodID>(&method->second);
  };
  functions_.DeleteLocalRef = [](JNIEnv*, jobject object) {
    const std::lock_guard lock(current->mutex_);
    current->references_.erase(object);
  };
  // No call here raises a Java exception; a failed lookup shows as null alone.
  functions_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
}

void JavaMachine::fillStringFunctions() {
  functions_.NewString = [](JNIEnv*, const jchar* units, jsize count) {
    return reinterpret_cast<jstring>(current->add({.text = {units, units + count}}));
  };
  functions_.GetStringLength = [](JNIEnv*, jstring text) {
    return static_cast<jsize>(reinterpret_cast<Reference*>(text)->text.size());
  };
  functions_.GetStringRegion = [](JNIEnv*, jstring text, jsize start, jsize count, jchar* out) {
    std::copy_n(reinterpret_cast<Reference*>(text)->text.begin() + start, count, out);
  };
}

void JavaMachine::fillCallFunctions() {
  functions_.CallStaticVoidMethodV = [](JNIEnv*, jclass, jmethodID id, va_list values) { current->invoke(id, values); };
  functions_.CallStaticIntMethodV = [](JNIEnv*, jclass, jmethodID id, va_list values) {
    // std::get throws if the body returned another kind of value than the caller asked for.
    return static_cast<jint>(std::get<int64_t>(current->invoke(id, values)));
  };
  functions_.CallStaticObjectMethodV = [](JNIEnv* env, jclass, jmethodID id, va_list values) -> jobject {
    return engine::jni::newString(env, std::get<std::string>(current->invoke(id, values)));
  };
}

// With "(Ljava/lang/String;IJ)V" the loop reads a string, jumps to the semicolon, then reads a
// jint and a jlong, and stops at the bracket. The return type is not looked at.
JavaMachine::Datum JavaMachine::invoke(jmethodID id, va_list values) {
  const Method& method = *reinterpret_cast<Method*>(id);
  const std::string& descriptor = method.descriptor;
  Arguments arguments;
  for (size_t i = 1; descriptor[i] != ')'; ++i) {
    if (descriptor[i] == 'L') {
      arguments.emplace_back(engine::jni::toString(&env_, va_arg(values, jstring)));
      i = descriptor.find(';', i);
    } else {
      // The type read must have the width that was passed, or the arguments after it come out
      // wrong. Small types such as jboolean are promoted to int in a variadic call, so jint covers
      // them.
      arguments.emplace_back(int64_t{descriptor[i] == 'J' ? va_arg(values, jlong) : va_arg(values, jint)});
    }
  }
  return method.body(arguments);
}

}  // namespace host
