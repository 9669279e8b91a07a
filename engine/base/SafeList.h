#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// How many moves of one place an insertion sort of that many items may make before a full sort costs less: a full
/// sort compares and moves each item about as many times as the logarithm of their number.
inline size_t movesBeforeFullSort(size_t items) {
  constexpr size_t kFewestPerItem = 4;
  return items * std::max(kFewestPerItem, 2 * static_cast<size_t>(std::bit_width(items)));
}

/// A list that may be changed, walked again or destroyed from inside a walk over it.
///
/// An item removed during a walk is not visited any more, and one added waits for the next walk. The current item of a
/// walk outlives its own callback, so with a `Handle` or `shared_ptr` as `T` what it points to does too. A visitor that
/// takes what the item points to is given that pointer, and the item is copied only if the callback takes it out of
/// the list: a walk over handles then writes nothing into the objects that they count. Removed items are destroyed only
/// when the list is consistent again.
///
/// A removal leaves a gap, which costs nothing to make; the gaps are closed, all at once, when no walk is under way and
/// they outnumber the items. So removing is as cheap as finding, and `removeByTicket` finds in logarithmic time, or
/// at once when items go in the order they came.
template <class T>
class SafeList {
 public:
  /// Names an added item until it is removed.
  using Ticket = uint64_t;

  SafeList() = default;
  SafeList(const SafeList&) = delete;
  SafeList& operator=(const SafeList&) = delete;
  ~SafeList() {
    clear();
    for (Walk* walk = walks_; walk; walk = walk->outer) walk->list = nullptr;
  }

  size_t size() const { return slots_.size() - gaps_; }
  bool empty() const { return size() == 0; }
  /// Changes whenever an item leaves its slot or a slot moves: what was noted of the slots by their places holds while
  /// it stays. Adding at the end moves none.
  uint64_t getShape() const { return shape_; }

  /// The first item that matches, or null. The pointer lasts until the list changes.
  template <class Predicate>
  const T* find(Predicate matches) const {
    for (const Slot& slot : slots_) {
      if (!slot.gap && matches(slot.item)) return &slot.item;
    }
    return nullptr;
  }
  /// The last item that matches, or null. The pointer lasts until the list changes.
  template <class Predicate>
  const T* findLast(Predicate matches) const {
    for (size_t index = slots_.size(); index-- > 0;) {
      if (!slots_[index].gap && matches(slots_[index].item)) return &slots_[index].item;
    }
    return nullptr;
  }
  /// The last item, or null. The pointer lasts until the list changes.
  const T* last() const {
    for (size_t index = slots_.size(); index-- > 0;) {
      if (!slots_[index].gap) return &slots_[index].item;
    }
    return nullptr;
  }

  std::vector<T> snapshot() const {
    std::vector<T> items;
    items.reserve(size());
    for (const Slot& slot : slots_) {
      if (!slot.gap) items.push_back(slot.item);
    }
    return items;
  }

  Ticket add(T item) { return add(std::move(item), additions_ + 1); }
  /// Adds with a ticket of the caller's, which must be greater than any this list has given or taken before: a number
  /// that the item carries anyway can then name it here too.
  Ticket add(T item, Ticket ticket) {
    assert(ticket > additions_);
    additions_ = ticket;
    slots_.push_back({std::move(item), ticket});
    return ticket;
  }

  /// Adds to a sorted list, behind the items that rank the same.
  template <class Less>
  Ticket addSorted(T item, Less less) {
    size_t index = slots_.size();
    while (index > 0 && (slots_[index - 1].gap || less(item, slots_[index - 1].item))) --index;
    if (index < slots_.size()) inOrderOfAdding_ = false;
    if (index < slots_.size()) ++shape_;
    slots_.insert(slots_.begin() + static_cast<ptrdiff_t>(index), {std::move(item), ++additions_});
    for (Walk* walk = walks_; walk; walk = walk->outer) {
      walk->next += index < walk->next;
      if (walk->current != kNone) walk->current += index <= walk->current;
    }
    return additions_;
  }

  /// Removes the first item equal to `item`.
  template <class U>
  bool remove(const U& item) {
    const auto found = std::ranges::find_if(slots_, [&](const Slot& slot) { return !slot.gap && slot.item == item; });
    if (found == slots_.end()) return false;
    discard(static_cast<size_t>(found - slots_.begin()));
    closeGaps(false);
    return true;
  }

  /// Removes the item that `add` or `addSorted` gave this ticket, unless it is gone already.
  bool removeByTicket(Ticket ticket) {
    auto found = slots_.end();
    if (nextRemoval_ < slots_.size() && slots_[nextRemoval_].addition == ticket) {
      found = slots_.begin() + static_cast<ptrdiff_t>(nextRemoval_);
    } else if (inOrderOfAdding_) {
      found = std::ranges::lower_bound(slots_, ticket, {}, &Slot::addition);
      if (found != slots_.end() && found->addition != ticket) found = slots_.end();
    } else {
      found = std::ranges::find(slots_, ticket, &Slot::addition);
    }
    if (found == slots_.end() || found->gap) return false;
    // Items are often removed in the order they came, as when a tree is torn down.
    nextRemoval_ = static_cast<uint32_t>(found - slots_.begin()) + 1;
    discard(nextRemoval_ - 1);
    closeGaps(false);
    return true;
  }

  /// Removes all items that match and says how many. The predicate must not change the list.
  template <class Predicate>
  size_t removeIf(Predicate matches) {
    std::vector<T> removed;
    for (size_t index = slots_.size(); index-- > 0;) {
      if (!slots_[index].gap && matches(slots_[index].item)) removed.push_back(take(index));
    }
    closeGaps(false);
    return removed.size();
  }

  void clear() {
    for (Walk* walk = walks_; walk; walk = walk->outer) {
      if (walk->current != kNone && !slots_[walk->current].gap) walk->held = slots_[walk->current].item;
      walk->current = kNone;
      walk->next = 0;
    }
    gaps_ = 0;
    ++shape_;
    inOrderOfAdding_ = true;
    std::exchange(slots_, {});
  }

  /// Takes the items out one at a time, in order, handing each to `visit`, which destroys it unless it keeps it, before
  /// the next is taken: one pass over the items where a walk and a `clear` would make two.
  template <class Visitor>
  void drain(Visitor&& visit) {
    Walk walk(*this);
    while (walk.list && walk.next < slots_.size()) {
      const size_t index = walk.next++;
      lookAhead(index);
      if (!slots_[index].gap) visit(take(index));
    }
  }

  /// A stable sort. Refused, with false, during a walk.
  ///
  /// A list that was sorted before is mostly sorted still, with a few items moved past a neighbour or two, as figures
  /// that walk about and are drawn by their height. So it is first put in order by insertion, which costs a
  /// comparison for each item and a move for each place that one crosses, and allocates nothing; only when that
  /// would move items further on average than a full sort would (`movesBeforeFullSort`) does a full sort finish the
  /// work. A large crowd in a narrow band crosses more neighbours at every step than a small one.
  template <class Less>
  bool sort(Less less) {
    if (walks_) return false;
    closeGaps(true);
    const auto before = [&less](const Slot& first, const Slot& second) { return less(first.item, second.item); };
    size_t movesLeft = movesBeforeFullSort(slots_.size());
    bool moved = false;
    for (size_t index = 1; index < slots_.size(); ++index) {
      if (!before(slots_[index], slots_[index - 1])) continue;
      moved = true;
      // Past the items that rank above it, never past one that ranks the same: that keeps the sort stable.
      Slot slot = std::move(slots_[index]);
      size_t place = index;
      do {
        slots_[place] = std::move(slots_[place - 1]);
        --place;
      } while (place > 0 && before(slot, slots_[place - 1]));
      slots_[place] = std::move(slot);
      const size_t moves = index - place;
      if (moves > movesLeft) {
        std::ranges::stable_sort(slots_, before);
        break;
      }
      movesLeft -= moves;
    }
    if (moved) {
      inOrderOfAdding_ = false;
      ++shape_;
    }
    return true;
  }

  /// Calls `visit` with what each item points to and its slot, in a walk that passes over as many slots after it as
  /// the visitor returns: those that it has dealt with already, as a whole, where nothing it called changed the list.
  template <class Visitor>
  void forEachPassing(Visitor&& visit) {
    if (slots_.empty()) return;
    Walk walk(*this);
    const uint64_t newest = additions_;
    while (walk.list && walk.next < slots_.size()) {
      lookAhead(walk.next);
      const size_t index = walk.next++;
      const Slot& slot = slots_[index];
      if (slot.gap || slot.addition > newest) continue;
      walk.current = index;
      const size_t passed = visit(slot.item.get(), index);
      walk.current = kNone;
      walk.held.reset();
      if (walk.list) walk.next = std::min(walk.next + passed, slots_.size());
    }
  }

  /// Calls `visit` with each item. A visitor that returns `bool` ends the walk with false.
  template <class Visitor>
  void forEach(Visitor&& visit) {
    if (slots_.empty()) return;  // most nodes have no children: nothing to write down for them
    Walk walk(*this);
    const uint64_t newest = additions_;
    while (walk.list && walk.next < slots_.size()) {
      lookAhead(walk.next);
      const size_t index = walk.next++;
      const Slot& slot = slots_[index];
      if (slot.gap || slot.addition > newest) continue;
      if constexpr (kGivesPointer<Visitor>) {
        // The slot may move while the callback runs, what it points to not: a removal of the item copies it first.
        walk.current = index;
        const bool goOn = call(visit, slot.item.get());
        walk.current = kNone;
        walk.held.reset();
        if (!goOn) break;
      } else {
        const T item = slot.item;
        if (!call(visit, item)) break;
      }
    }
  }

 private:
  struct Slot {
    T item;
    uint64_t addition;
    bool gap = false;
  };

  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  /// Whether a walk gives the visitor what the items point to rather than a copy of each item.
  template <class Visitor>
  static constexpr bool kGivesPointer = [] {
    if constexpr (requires(const T& item) { item.get(); }) {
      return std::is_invocable_v<Visitor&, decltype(std::declval<const T&>().get())>;
    } else {
      return false;
    }
  }();

  /// Calls the visitor; false when it asks to end the walk.
  template <class Visitor, class Item>
  static bool call(Visitor& visit, const Item& item) {
    if constexpr (std::is_same_v<decltype(visit(item)), bool>) {
      return visit(item);
    } else {
      visit(item);
      return true;
    }
  }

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
      if (!list) return;
      list->walks_ = outer;
      list->closeGaps(false);
    }
    SafeList* list;
    Walk* outer;
    size_t next = 0;
    /// The slot of the item whose callback runs, when the walk has not copied it; `kNone` otherwise.
    size_t current = kNone;
    /// The current item, once it has been taken out of the list during its callback.
    std::optional<T> held;
  };

  /// Asks early for what the item a few places after `index` points to, so that a walk over a long list waits for
  /// memory once for several items and not once for each. Items name it with `get` or `lookAhead`.
  void lookAhead(size_t index) const {
    constexpr size_t kAhead = 4;
    if (index + kAhead >= slots_.size()) return;
    const T& item = slots_[index + kAhead].item;
    if constexpr (requires { item.lookAhead(); }) {
      item.lookAhead();
    } else if constexpr (requires { item.get(); }) {
      __builtin_prefetch(item.get());
    }
  }

  T take(size_t index) {
    Slot& slot = slots_[index];
    holdIfCurrent(index);
    T item = std::move(slot.item);
    slot.gap = true;
    ++gaps_;
    ++shape_;
    return item;
  }

  /// Takes the item out and destroys it, unless a walk is calling back for it: then the innermost such walk holds it
  /// until the callback returns, and any outer one a copy.
  void discard(size_t index) {
    Walk* holder = walks_;
    while (holder && holder->current != index) holder = holder->outer;
    holdIfCurrent(index, holder);
    Slot& slot = slots_[index];
    slot.gap = true;
    ++gaps_;
    ++shape_;
    if (holder) {
      holder->held = std::move(slot.item);
    } else {
      [[maybe_unused]] const T gone = std::move(slot.item);
    }
  }

  /// Makes every walk, but `except`, that is calling back for the item at `index` hold a copy of it.
  void holdIfCurrent(size_t index, const Walk* except = nullptr) {
    for (Walk* walk = walks_; walk; walk = walk->outer) {
      if (walk != except && walk->current == index) walk->held = slots_[index].item;
    }
  }

  /// Unless a walk is under way; and unless `all`, only when the gaps outnumber the items.
  void closeGaps(bool all) {
    if (walks_ || gaps_ == 0 || (!all && gaps_ * 2 <= slots_.size())) return;
    std::erase_if(slots_, [](const Slot& slot) { return slot.gap; });
    gaps_ = 0;
    ++shape_;
  }

  std::vector<Slot> slots_;
  Walk* walks_ = nullptr;
  uint64_t additions_ = 0;
  uint32_t gaps_ = 0;
  uint64_t shape_ = 0;
  /// Where the item after the last one removed by its ticket was, a first guess for the next.
  uint32_t nextRemoval_ = 0;
  /// Whether the slots are in the order of their additions, for finding a ticket.
  bool inOrderOfAdding_ = true;
};

}  // namespace engine
