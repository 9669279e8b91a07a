#pragma once

#include <algorithm>
#include <type_traits>

#include "engine/base/Containers.h"

namespace velmora {

/// The first object of a list whose `getter` gives `key`, or null.
template <class T, class Key, class Getter>
T* findIn(const engine::Vector<T>& list, const Key& key, Getter getter) {
  const auto found = std::ranges::find(list, key, getter);
  return found == list.end() ? nullptr : found->get();
}

/// Removes the first such object, and says whether there was one.
template <class T, class Key, class Getter>
bool eraseFrom(engine::Vector<T>& list, const Key& key, Getter getter) {
  const auto found = std::ranges::find(list, key, getter);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

/// Appends a new, empty object.
template <class T>
T& appendNew(engine::Vector<T>& list) {
  return *list.emplace_back(engine::makeHandle<T>());
}

/// The object under a key, made when there is none.
template <class Key, class T>
T& obtain(engine::Map<Key, T>& map, const std::type_identity_t<Key>& key) {
  if (!map.contains(key)) map.insert(key, engine::makeHandle<T>());
  return *map.at(key);
}

/// One parsed object per entry of a repeated message field, in order.
template <class T, class Records>
engine::Vector<T> parseAll(const Records& records) {
  engine::Vector<T> list;
  list.reserve(records.size());
  for (const auto& record : records) appendNew(list).parse(record);
  return list;
}

}  // namespace velmora
