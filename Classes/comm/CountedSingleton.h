#pragma once

#include <utility>

#include "engine/base/Handle.h"

namespace velmora {

/// Base of the singletons that may be destroyed from inside their own callbacks. `destroy` has the instance `shutDown`
/// at once, while its memory lasts for as long as a call on the stack holds a handle to it. Main thread only.
template <class T>
class CountedSingleton : public engine::Object {
 public:
  static T* getInstance() {
    if (!instance_) instance_ = new T;
    return instance_;
  }

  /// The instance if there is one. For destructors and exits, which must not bring it back to life.
  static T* existing() { return instance_; }

  static void destroy() {
    if (const auto last = engine::Handle<T>::adopt(std::exchange(instance_, nullptr))) last->shutDown();
  }

  CountedSingleton(const CountedSingleton&) = delete;
  CountedSingleton& operator=(const CountedSingleton&) = delete;

 protected:
  CountedSingleton() = default;

  /// Whether `destroy` has been called on this instance.
  bool isRetired() const { return instance_ != this; }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace velmora
