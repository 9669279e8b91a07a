/*
 * Finds a table's row by its key with linear probing over a power-of-two array of slots. Inserting
 * doubles the array before it would pass half full, so free slots remain and end the probe for an
 * absent key. The slots only point at the rows, which must outlive the index.
 */
#include "Classes/config/CfgTable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Classes/config/BaseCfg.h"

namespace velmora {

namespace {

constexpr size_t kLeastSlots = 16;

}  // namespace

/// Where the probe for a key starts: the key's bits spread by a multiplication, so that keys in steps land apart.
size_t CfgIndex::slotOf(int id) const {
  constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;
  // The mask acts as a remainder because the slot count is a power of two. With no slots it would
  // not, so callers rule that out first.
  return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * kSpread) >> 32) & (slots_.size() - 1);
}

void CfgIndex::prefetch(int id) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[slotOf(id)]);
}

void CfgIndex::rehash(size_t slots) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  for (const Slot& slot : old) {
    if (!slot.row) continue;
    // The keys moved here are already distinct, so the first free slot will do.
    size_t at = slotOf(slot.id);
    while (slots_[at].row) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

void CfgIndex::reserve(size_t count) {
  size_t slots = kLeastSlots;
  while (slots < count * 2) slots *= 2;
  // For 20 rows, 16 slots double to 64, the first size that holds 40.
  if (slots > slots_.size()) rehash(slots);
}

void CfgIndex::insert(const BaseCfg& row) {
  if ((size_ + 1) * 2 > slots_.size()) rehash(std::max(kLeastSlots, slots_.size() * 2));
  const int id = row.getId();
  size_t at = slotOf(id);
  while (slots_[at].row && slots_[at].id != id) at = (at + 1) & (slots_.size() - 1);
  if (!slots_[at].row) ++size_;
  slots_[at] = {id, &row};
}

const BaseCfg* CfgIndex::find(int id) const {
  if (slots_.empty()) return nullptr;
  for (size_t at = slotOf(id);; at = (at + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[at];
    if (!slot.row || slot.id == id) return slot.row;
  }
}

}  // namespace velmora
