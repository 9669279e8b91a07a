#include "engine/base/Object.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

/// The count of an object under destruction: so high that a passing handle in a destructor cannot end it twice.
constexpr int kDying = 1 << 30;

std::atomic<size_t> liveCount{0};

/// Never destroyed, so that it serves static destructors too.
std::vector<const Object*>& pool() {
  static auto& objects = *new std::vector<const Object*>;
  return objects;
}

}  // namespace

Object::Object() { liveCount.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() { liveCount.fetch_sub(1, std::memory_order_relaxed); }

void Object::autorelease() const { pool().push_back(this); }

std::weak_ptr<const void> Object::getLifetime() const {
  if (!lifetime_ && getReferenceCount() < kDying) lifetime_ = std::make_shared<const char>();
  return lifetime_;
}

size_t Object::getLiveCount() { return liveCount.load(std::memory_order_relaxed); }

void Object::drainPool() {
  // The pool and this list trade places, so that frames that pool about as many objects as the last allocate nothing
  // for them; a drain from within a destructor takes a list of its own.
  static auto& spare = *new std::vector<const Object*>;
  static bool draining = false;
  if (draining) {
    while (!pool().empty()) {
      for (const Object* object : std::exchange(pool(), {})) object->release();
    }
    return;
  }
  draining = true;
  while (!pool().empty()) {  // destructors may pool new objects
    spare.swap(pool());
    for (const Object* object : spare) object->release();
    spare.clear();
  }
  draining = false;
}

void Object::dispose() const {
  references_.store(kDying, std::memory_order_relaxed);
  lifetime_.reset();
  delete this;
}

}  // namespace engine
