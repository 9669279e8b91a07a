#pragma once

#include <map>
#include <optional>
#include <utility>

#include "devkit/server/core/Call.h"

namespace server {

/// What a module keeps in memory only, beside the database, by role or by connection: what a client was last told, a
/// chat line's pace, where a fighter stands in the hall. A request changes an entry through `edit` or `erase`, which
/// note what the entry was, so that a refusal or an error puts it back as the rollback does the database: what the
/// next request finds is what the committed ones left. The handler itself sees its own changes at once.
template <class Key, class Value>
class Kept {
 public:
  using Entries = std::map<Key, Value>;

  const Value* find(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  typename Entries::const_iterator begin() const { return entries_.begin(); }
  typename Entries::const_iterator end() const { return entries_.end(); }

  /// The entry, made when there is none, for the request of `call` to change.
  Value& edit(Call& call, const Key& key) {
    const auto [entry, made] = entries_.try_emplace(key);
    call.onUndo(made ? Undo{this, key, std::nullopt} : Undo{this, key, entry->second});
    return entry->second;
  }
  void erase(Call& call, const Key& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    call.onUndo(Undo{this, key, std::move(found->second)});
    entries_.erase(found);
  }

  /// At once and for good, whatever becomes of the request: for entries that no longer mean anything. A role that
  /// leaves goes through `erase`, as a request that puts it off may be undone, and the role then plays on.
  template <class Predicate>
  void forgetIf(Predicate predicate) {
    std::erase_if(entries_, [&predicate](const auto& entry) { return predicate(entry.first, entry.second); });
  }

 private:
  struct Undo {
    Kept* kept;
    Key key;
    std::optional<Value> before;  ///< none when the request made the entry
    void operator()() const {
      if (before) {
        kept->entries_.insert_or_assign(key, *before);
      } else {
        kept->entries_.erase(key);
      }
    }
  };

  Entries entries_;
};

}  // namespace server
