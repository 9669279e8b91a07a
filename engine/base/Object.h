#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

/// Base of everything that is shared by reference count.
///
/// An object is born with one reference, its creator's. `make` (Handle.h) passes that reference to the frame's pool,
/// so an object that no parent or `Handle` has taken by the end of the frame is destroyed.
class Object {
 public:
  Object();
  /// A copy is a new object: it shares neither the count nor the weak handles of the original.
  Object(const Object&) : Object() {}
  /// Keeps the count and the weak handles of the target, which belong to it and not to its value.
  Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  virtual ~Object();

  void retain() const { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() const {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) dispose();
  }
  /// Passes one reference to the pool. Main thread only.
  void autorelease() const;
  int getReferenceCount() const { return references_.load(std::memory_order_relaxed); }

  /// Expires as soon as the object's destruction begins. Main thread only.
  std::weak_ptr<const void> getLifetime() const;

  /// How many objects exist in the process.
  static size_t getLiveCount();
  /// Releases what the pool holds. The director does so at the end of every frame.
  static void drainPool();

 private:
  void dispose() const;

  mutable std::atomic<int> references_{1};
  mutable std::shared_ptr<const void> lifetime_;
};

}  // namespace engine
