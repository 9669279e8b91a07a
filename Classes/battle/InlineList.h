#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace velmora {

/// A sequence that keeps its first `N` elements inside itself and only goes to the heap beyond them. The battle's
/// lists of places, targets and queued actions are short, so a battle builds and drops them without allocating.
/// Only the elements before the end are made, so an empty list costs nothing to make or to drop; insertions and
/// erasures shift the rest, as in a vector. The list points at its elements wherever they are, so that reaching them
/// costs no test of where they are.
template <class T, size_t N>
class InlineList {
 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  // Provided, so that a value-initialised list does not zero its unused room first.
  InlineList() noexcept : items_(local()) {}
  InlineList(std::initializer_list<T> items) : items_(local()) { assign(items.begin(), items.end()); }
  template <std::input_iterator Iterator>
  InlineList(Iterator first, Iterator last) : items_(local()) {
    assign(first, last);
  }
  InlineList(const InlineList& other) : items_(local()) { assign(other.begin(), other.end()); }
  InlineList(InlineList&& other) noexcept : items_(local()) { take(other); }
  InlineList& operator=(const InlineList& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  InlineList& operator=(InlineList&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~InlineList() {
    std::destroy(begin(), end());
    if (onHeap()) deallocate(items_, capacity_);
  }

  T* data() { return items_; }
  const T* data() const { return items_; }
  iterator begin() { return items_; }
  iterator end() { return items_ + size_; }
  const_iterator begin() const { return items_; }
  const_iterator end() const { return items_ + size_; }
  auto rbegin() const { return std::make_reverse_iterator(end()); }
  auto rend() const { return std::make_reverse_iterator(begin()); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }

  T& operator[](size_t index) { return items_[index]; }
  const T& operator[](size_t index) const { return items_[index]; }
  T& at(size_t index) {
    if (index >= size_) throw std::out_of_range("InlineList::at");
    return items_[index];
  }
  const T& at(size_t index) const {
    if (index >= size_) throw std::out_of_range("InlineList::at");
    return items_[index];
  }
  T& front() { return items_[0]; }
  const T& front() const { return items_[0]; }
  T& back() { return items_[size_ - 1]; }
  const T& back() const { return items_[size_ - 1]; }

  void reserve(size_t count) {
    if (count > capacity_) growTo(count);
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) growTo(capacity_ * 2);
    T* added = ::new (static_cast<void*>(items_ + size_)) T{std::forward<Args>(args)...};
    ++size_;
    return *added;
  }
  void push_back(T value) { emplace_back(std::move(value)); }
  void push_front(T value) { insert(begin(), std::move(value)); }

  iterator insert(const_iterator at, T value) {
    const auto index = static_cast<size_t>(at - begin());
    if (index == size_) return &emplace_back(std::move(value));
    if (size_ == capacity_) growTo(capacity_ * 2);
    T* items = items_;
    ::new (static_cast<void*>(items + size_)) T(std::move(items[size_ - 1]));
    std::move_backward(items + index, items + size_ - 1, items + size_);
    items[index] = std::move(value);
    ++size_;
    return items + index;
  }

  template <std::input_iterator Iterator>
  iterator insert(const_iterator at, Iterator first, Iterator last) {
    auto index = static_cast<size_t>(at - begin());
    const size_t start = index;
    for (; first != last; ++first) insert(begin() + index++, *first);
    return begin() + start;
  }

  template <class Iterator>
  void assign(Iterator first, Iterator last) {
    clear();
    if constexpr (std::random_access_iterator<Iterator>) {
      // The room is made once, and then each element just goes in.
      reserve(static_cast<size_t>(last - first));
      for (; first != last; ++first, ++size_) ::new (static_cast<void*>(items_ + size_)) T(*first);
    } else {
      for (; first != last; ++first) emplace_back(*first);
    }
  }

  iterator erase(const_iterator first, const_iterator last) {
    T* items = items_;
    const auto from = static_cast<size_t>(first - items);
    const auto count = static_cast<size_t>(last - first);
    std::move(items + from + count, items + size_, items + from);
    shrinkTo(size_ - count);
    return items + from;
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  void pop_front() { erase(begin()); }
  void pop_back() { shrinkTo(size_ - 1); }
  void clear() { shrinkTo(0); }
  /// Shortens the list, or lengthens it with default values.
  void resize(size_t count) {
    if (count <= size_) return shrinkTo(count);
    reserve(count);
    for (T* item = items_ + size_; item != items_ + count; ++item) ::new (static_cast<void*>(item)) T{};
    size_ = static_cast<uint32_t>(count);
  }

  /// Removes the elements that the predicate holds for, keeping the order of the rest. Returns how many went.
  template <class Predicate>
  friend size_t erase_if(InlineList& list, Predicate predicate) {
    const auto kept = std::remove_if(list.begin(), list.end(), predicate);
    const auto removed = static_cast<size_t>(list.end() - kept);
    list.shrinkTo(list.size_ - removed);
    return removed;
  }

  friend bool operator==(const InlineList& left, const InlineList& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
  }

 private:
  T* local() { return reinterpret_cast<T*>(local_); }
  const T* local() const { return reinterpret_cast<const T*>(local_); }

  static T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
  static void deallocate(T* items, size_t count) { std::allocator<T>().deallocate(items, count); }

  bool onHeap() const { return items_ != local(); }

  /// Moves the elements of `other`, which is left empty; this list holds nothing beforehand.
  void take(InlineList& other) {
    if (other.onHeap()) {
      items_ = std::exchange(other.items_, other.local());
      capacity_ = std::exchange(other.capacity_, static_cast<uint32_t>(N));
      size_ = std::exchange(other.size_, 0);
      return;
    }
    std::uninitialized_move(other.begin(), other.end(), local());
    size_ = other.size_;
    other.clear();
  }

  /// Ends every element and gives back the heap, leaving the list empty.
  void release() {
    clear();
    if (onHeap()) deallocate(std::exchange(items_, local()), capacity_);
    capacity_ = N;
  }

  void growTo(size_t count) {
    T* bigger = allocate(count);
    std::uninitialized_move(begin(), end(), bigger);
    std::destroy(begin(), end());
    if (onHeap()) deallocate(items_, capacity_);
    items_ = bigger;
    capacity_ = static_cast<uint32_t>(count);
  }

  /// Ends the tail.
  void shrinkTo(size_t count) {
    std::destroy(items_ + count, items_ + size_);
    size_ = static_cast<uint32_t>(count);
  }

  // The elements are pointers as often as not, which is what this size is meant to hold.
  alignas(T) std::byte local_[N * sizeof(T)];  // NOLINT(bugprone-sizeof-expression)
  /// `local_`, or the heap.
  T* items_;
  uint32_t size_ = 0;
  uint32_t capacity_ = N;
};

}  // namespace velmora
