#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace velmora {

/// Objects that live until the pool goes, made in chunks that double in size, so that a battle's hundred attacks take
/// a handful of allocations. Addresses never move. The pool lists what it holds in the order of making.
template <class T>
class ChunkPool {
 public:
  ChunkPool() = default;
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;
  ~ChunkPool() { clear(); }

  template <class... Args>
  T* make(Args&&... args) {
    if (used_ == chunkSize()) {
      if (chunks_.empty()) {
        chunks_.reserve(kChunkRoom);
        items_.reserve(kFirstChunk * 4);
      }
      chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(chunkSize() == 0 ? kFirstChunk : chunkSize() * 2));
      used_ = 0;
    }
    // Without arguments the object is default-initialised: its members start as their declarations say, and the room
    // that its inline lists keep is not zeroed first.
    T* made = nullptr;
    if constexpr (sizeof...(Args) == 0) {
      made = new (&chunks_.back()[used_]) T;
    } else {
      made = new (&chunks_.back()[used_]) T(std::forward<Args>(args)...);
    }
    ++used_;
    items_.push_back(made);
    return made;
  }

  /// Ends the last object made.
  void dropLast() {
    items_.back()->~T();
    items_.pop_back();
    --used_;
  }

  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

  void clear() {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) (*item)->~T();
    items_.clear();
    chunks_.clear();
    used_ = 0;
  }

 private:
  static constexpr size_t kFirstChunk = 16;
  static constexpr size_t kChunkRoom = 8;
  struct Slot {
    alignas(T) std::byte bytes[sizeof(T)];
  };

  size_t chunkSize() const { return chunks_.empty() ? 0 : kFirstChunk << (chunks_.size() - 1); }

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  size_t used_ = 0;
  std::vector<T*> items_;
};

}  // namespace velmora
