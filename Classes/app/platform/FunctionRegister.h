#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace velmora {

/// The process-wide callbacks that wait for messages of the Java side, by request id. Callable from any thread.
template <class Message>
class FunctionRegister {
 public:
  using Callback = std::function<bool(Message)>;

  static void add(int32_t requestId, Callback callback) {
    const std::lock_guard lock(f_mutex_);
    f_map_[requestId] = std::move(callback);
  }

  /// A copy, to be called outside the lock; empty when nothing is registered.
  static Callback find(int32_t requestId) {
    const std::lock_guard lock(f_mutex_);
    const auto found = f_map_.find(requestId);
    return found == f_map_.end() ? Callback() : found->second;
  }

 private:
  static inline std::mutex f_mutex_;
  static inline std::map<int32_t, Callback> f_map_;
};

}  // namespace velmora
