#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// A list that may be changed, walked again or destroyed from inside a walk over it.
///
/// An item removed during a walk is not visited any more, and one added waits for the next walk. A walk works on a copy
/// of the current item, so with a `Handle` or `shared_ptr` as `T` the item outlives its own callback. Removed items are
/// destroyed only when the list is consistent again.
template <class T>
class SafeList {
 public:
  SafeList() = default;
  SafeList(const SafeList&) = delete;
  SafeList& operator=(const SafeList&) = delete;
  ~SafeList() {
    clear();
    for (Walk* walk = walks_; walk; walk = walk->outer) walk->list = nullptr;
  }

  size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  const T& operator[](size_t index) const { return slots_[index].item; }

  /// The first item that matches, or null. The pointer lasts until the list changes.
  template <class Predicate>
  const T* find(Predicate matches) const {
    for (const Slot& slot : slots_) {
      if (matches(slot.item)) return &slot.item;
    }
    return nullptr;
  }

  std::vector<T> snapshot() const {
    std::vector<T> items;
    items.reserve(slots_.size());
    for (const Slot& slot : slots_) items.push_back(slot.item);
    return items;
  }

  void add(T item) { slots_.push_back({std::move(item), ++additions_}); }

  /// Adds to a sorted list, behind the items that rank the same.
  template <class Less>
  void addSorted(T item, Less less) {
    const auto place = std::ranges::upper_bound(slots_, item, less, &Slot::item);
    const auto index = static_cast<size_t>(place - slots_.begin());
    slots_.insert(place, {std::move(item), ++additions_});
    for (Walk* walk = walks_; walk; walk = walk->outer) walk->next += index < walk->next;
  }

  /// Removes the first item equal to `item`.
  template <class U>
  bool remove(const U& item) {
    const auto found = std::ranges::find_if(slots_, [&](const Slot& slot) { return slot.item == item; });
    if (found == slots_.end()) return false;
    take(static_cast<size_t>(found - slots_.begin()));
    return true;
  }

  /// Removes all items that match and says how many. The predicate must not change the list.
  template <class Predicate>
  size_t removeIf(Predicate matches) {
    std::vector<T> removed;
    for (size_t index = slots_.size(); index-- > 0;) {
      if (matches(slots_[index].item)) removed.push_back(take(index));
    }
    return removed.size();
  }

  void clear() {
    for (Walk* walk = walks_; walk; walk = walk->outer) walk->next = 0;
    std::exchange(slots_, {});
  }

  /// A stable sort. Refused, with false, during a walk.
  template <class Less>
  bool sort(Less less) {
    if (walks_) return false;
    if (!std::ranges::is_sorted(slots_, less, &Slot::item)) std::ranges::stable_sort(slots_, less, &Slot::item);
    return true;
  }

  /// Calls `visit` with each item. A visitor that returns `bool` ends the walk with false.
  template <class Visitor>
  void forEach(Visitor&& visit) {
    Walk walk(*this);
    const uint64_t newest = additions_;
    while (walk.list && walk.next < slots_.size()) {
      const Slot& slot = slots_[walk.next++];
      if (slot.addition > newest) continue;
      const T item = slot.item;
      if constexpr (std::is_same_v<decltype(visit(item)), bool>) {
        if (!visit(item)) break;
      } else {
        visit(item);
      }
    }
  }

 private:
  struct Slot {
    T item;
    uint64_t addition;
  };

  /// The position of a walk in progress, which the list keeps right as items come and go.
  struct Walk {
// g++ cannot see that the link to this local is undone whenever the list is still there.
#pragma GCC diagnostic push
#if __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    explicit Walk(SafeList& owner) : list(&owner), outer(owner.walks_) { owner.walks_ = this; }
#pragma GCC diagnostic pop
    Walk(const Walk&) = delete;
    ~Walk() {
      if (list) list->walks_ = outer;
    }
    SafeList* list;
    Walk* outer;
    size_t next = 0;
  };

  T take(size_t index) {
    T item = std::move(slots_[index].item);
    slots_.erase(slots_.begin() + static_cast<ptrdiff_t>(index));
    for (Walk* walk = walks_; walk; walk = walk->outer) walk->next -= index < walk->next;
    return item;
  }

  std::vector<Slot> slots_;
  Walk* walks_ = nullptr;
  uint64_t additions_ = 0;
};

}  // namespace engine
