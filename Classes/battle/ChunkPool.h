#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "Classes/battle/InlineList.h"

namespace velmora {

/// Objects that live until the pool goes, made in chunks that double in size, so that a battle's hundred attacks take
/// a handful of chunks. Addresses never move. The pool lists what it holds in the order of making.
///
/// A pool that goes leaves its chunks and its list behind for the next pool of the same kind on the same thread, so
/// that battle after battle, as the server fights them, the chunks are taken again rather than asked of the heap.
/// What is left behind is at most one chunk of each size, as many as the largest battle so far has used.
template <class T>
class ChunkPool {
 public:
  ChunkPool() = default;
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;
  ~ChunkPool() { clear(); }

  template <class... Args>
  T* make(Args&&... args) {
    if (used_ == chunkSize()) addChunk();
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
    if (!sparesGone_) {
      Spares& spares = sparesOnThisThread();
      if (spares.items.capacity() < items_.capacity()) std::swap(spares.items, items_);
      for (size_t place = 0; place < chunks_.size(); ++place) {
        if (place < spares.chunks.size() && !spares.chunks[place]) spares.chunks[place] = std::move(chunks_[place]);
      }
    }
    chunks_.clear();
    used_ = 0;
  }

 private:
  static constexpr size_t kFirstChunk = 16;
  static constexpr size_t kChunkRoom = 8;
  struct Slot {
    alignas(T) std::byte bytes[sizeof(T)];
  };
  using Chunk = std::unique_ptr<Slot[]>;

  /// What the pools of this thread have left behind: a chunk for each place in the doubling, and an empty list.
  struct Spares {
    Spares() = default;
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares() { sparesGone_ = true; }

    std::array<Chunk, kChunkRoom> chunks;
    std::vector<T*> items;
  };
  /// Set as the thread ends, for pools that outlive its spares, such as those of a battle that the process ends with.
  static inline thread_local bool sparesGone_ = false;
  static Spares& sparesOnThisThread() {
    static thread_local Spares spares;
    return spares;
  }

  size_t chunkSize() const { return chunks_.empty() ? 0 : kFirstChunk << (chunks_.size() - 1); }

  void addChunk() {
    const size_t place = chunks_.size();
    Spares* spares = sparesGone_ ? nullptr : &sparesOnThisThread();
    if (place == 0 && items_.capacity() == 0) {
      if (spares) std::swap(items_, spares->items);
      if (items_.capacity() == 0) items_.reserve(kFirstChunk * 4);
    }
    if (spares && place < spares->chunks.size() && spares->chunks[place]) {
      chunks_.push_back(std::move(spares->chunks[place]));
    } else {
      chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(kFirstChunk << place));
    }
    used_ = 0;
  }

  InlineList<Chunk, kChunkRoom> chunks_;
  size_t used_ = 0;
  std::vector<T*> items_;
};

}  // namespace velmora
