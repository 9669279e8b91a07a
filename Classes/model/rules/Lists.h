#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace velmora::rules {

/// The address of a list's element, or null when the index lies outside it.
template <class List, class Index>
auto* elementAt(List& list, Index index) {
  return std::cmp_greater_equal(index, 0) && std::cmp_less(index, list.size()) ? &list[index] : nullptr;
}

/// A copy of a list's element, or `fallback` when the index lies outside it.
template <class List, class Index>
typename List::value_type elementOr(const List& list, Index index, typename List::value_type fallback = {}) {
  const auto* element = elementAt(list, index);
  return element ? *element : std::move(fallback);
}

/// One number of a list of lists; 0 when it is not there.
template <class Row, class Column>
int cellAt(const std::vector<std::vector<int>>& rows, Row row, Column column) {
  const auto* cells = elementAt(rows, row);
  return cells ? elementOr(*cells, column) : 0;
}

template <class List, class Element>
bool contains(const List& list, const Element& element) {
  return std::ranges::find(list, element) != std::ranges::end(list);
}

/// The price of the next purchase; the last entry repeats, and an empty ladder gives 0.
inline int priceAt(std::span<const int> ladder, size_t bought) {
  return ladder.empty() ? 0 : ladder[std::min(bought, ladder.size() - 1)];
}

}  // namespace velmora::rules
