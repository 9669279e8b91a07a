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

/// The position of an element, or -1.
template <class List, class Element>
int indexOf(const List& list, const Element& element) {
  const auto found = std::ranges::find(list, element);
  return found == std::ranges::end(list) ? -1 : static_cast<int>(found - std::ranges::begin(list));
}

/// The address of the first element whose `field` is `key`, or null.
template <class List, class Key, class Field>
auto* findBy(List& list, const Key& key, Field field) {
  const auto found = std::ranges::find(list, key, field);
  return found == list.end() ? nullptr : &*found;
}

/// The address of a map's value, or null.
template <class Map>
auto* entryAt(Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

/// The rows of a table that have `value` in a whole-number column, in their order.
template <class Column, class Value, class Row>
std::vector<const Row*> rowsWhere(Column column, Value value, std::vector<const Row*> rows) {
  std::erase_if(rows, [&](const Row* row) { return std::cmp_not_equal((row->*column)(), value); });
  return rows;
}

/// Whether a value lies in a table's [first, last] pair, both included.
inline bool inRange(const std::vector<int>& range, int value) {
  return range.size() >= 2 && value >= range[0] && value <= range[1];
}

/// The price of the next purchase; the last entry repeats, and an empty ladder gives 0.
inline int priceAt(std::span<const int> ladder, size_t bought) {
  return ladder.empty() ? 0 : ladder[std::min(bought, ladder.size() - 1)];
}

}  // namespace velmora::rules
