#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

/// A vector that keeps its objects alive: `for (Node* node : nodes)`, `nodes.push_back(node)`, `std::erase(nodes,
/// node)`.
template <class T>
using Vector = std::vector<Handle<T>>;

/// An ordered map that keeps its objects alive. Inserting replaces, and an unknown key gives null.
template <class Key, class T>
class Map {
 public:
  void insert(const Key& key, Handle<T> object) { entries_[key] = std::move(object); }
  T* at(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second.get();
  }
  bool contains(const Key& key) const { return entries_.contains(key); }

  // Objects are released only after they have left the map, so their destructors may use it.
  bool erase(const Key& key) { return !entries_.extract(key).empty(); }
  void clear() { std::exchange(entries_, {}); }

  std::vector<Key> keys() const {
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::map<Key, Handle<T>> entries_;
};

}  // namespace engine
