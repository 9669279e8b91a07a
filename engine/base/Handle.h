#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Object.h"

namespace engine {

/// Keeps an object alive. It converts to and from a plain pointer, and `T` may be merely declared wherever a handle is
/// only stored, copied or destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : Handle(object, object) {}
  Handle(const Handle& other) : Handle(other.pointer_, other.counted_) {}
  Handle(Handle&& other) noexcept { swap(other); }
  template <class U>
  requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}
  ~Handle() {
    if (counted_) counted_->release();
  }

  /// Takes over the creator's reference of a new object.
  static Handle adopt(T* object) {
    Handle handle;
    handle.pointer_ = object;
    handle.counted_ = object;
    return handle;
  }

  /// The former object is released last, so its destructor already sees the new state.
  Handle& operator=(Handle other) noexcept {
    swap(other);
    return *this;
  }
  void reset() { Handle().swap(*this); }
  void swap(Handle& other) noexcept {
    std::swap(pointer_, other.pointer_);
    std::swap(counted_, other.counted_);
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  operator T*() const { return pointer_; }
  /// Asks early for what a walk over a list of these reads of each, where the kind says what that is.
  void lookAhead() const requires requires(const T& object) { object.lookAhead(); }
  {
    if (pointer_) pointer_->lookAhead();
  }

 private:
  Handle(T* pointer, const Object* counted) : pointer_(pointer), counted_(counted) {
    if (counted_) counted_->retain();
  }

  T* pointer_ = nullptr;
  const Object* counted_ = nullptr;
};

/// Refers to an object without keeping it alive, and reads as null once it is gone. Main thread only.
template <class T>
class WeakHandle {
 public:
  WeakHandle() = default;
  WeakHandle(std::nullptr_t) {}
  WeakHandle(T* object) : pointer_(object) {
    if (object) lifetime_ = object->getLifetime();
  }
  WeakHandle(const Handle<T>& object) : WeakHandle(object.get()) {}

  T* get() const { return lifetime_.expired() ? nullptr : pointer_; }
  Handle<T> lock() const { return get(); }
  void reset() { *this = {}; }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }

 private:
  T* pointer_ = nullptr;
  std::weak_ptr<const void> lifetime_;
};

/// Constructs an object that only the returned handle holds. Any thread.
template <class T, class... Args>
Handle<T> makeHandle(Args&&... constructorArgs) {
  Handle<T> made = Handle<T>::adopt(new T(std::forward<Args>(constructorArgs)...));
  // A kind that wants to learn what it was made as, which its constructor cannot tell, learns it here.
  if constexpr (requires { made->template madeAs<T>(); }) made->template madeAs<T>();
  return made;
}

/// Lets the pool hold an object until the end of the frame, and returns it.
template <class T>
T* pooled(const Handle<T>& object) {
  if (object) {
    object->retain();
    object->autorelease();
  }
  return object;
}

/// Constructs an object that the pool holds, for classes without an `init`.
template <class T, class... Args>
T* makePooled(Args&&... constructorArgs) {
  return pooled(makeHandle<T>(std::forward<Args>(constructorArgs)...));
}

/// As `make`, through another initialiser: `makeWith<Cell>(&Cell::initWithLxml, path)`.
template <class T, class Init, class... Args>
T* makeWith(Init init, Args&&... initArgs) {
  const Handle<T> object = makeHandle<T>();
  return std::invoke(init, *object, std::forward<Args>(initArgs)...) ? pooled(object) : nullptr;
}

/// Constructs an object, calls its public `init` and leaves it to the pool. Null when `init` fails.
template <class T, class... Args>
T* make(Args&&... initArgs) {
  const Handle<T> object = makeHandle<T>();
  return object->init(std::forward<Args>(initArgs)...) ? pooled(object) : nullptr;
}

}  // namespace engine
