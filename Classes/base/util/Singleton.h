#pragma once

#include <utility>

namespace velmora {

/// Base of the managers: one instance, made on first use and ended only by `destroy`, so that the order of teardown is
/// the lifecycle hub's and not the linker's. Main thread only.
template <class T>
class Singleton {
 public:
  static T* getInstance() {
    if (!instance_) instance_ = new T;
    return instance_;
  }

  /// The instance if there is one. For destructors and exits, which must not bring a manager back to life.
  static T* existing() { return instance_; }

  static void destroy() { delete std::exchange(instance_, nullptr); }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace velmora
