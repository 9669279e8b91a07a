#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace velmora {

class BaseCfg;

/// The rows of a table in file order, also those whose key repeats.
template <class Record>
using CfgList = std::vector<const Record*>;

/// The rows of a table by key, whatever their class; of two rows with one key it holds the later. An open table of
/// keys and rows, at most half full, so that a look-up is a probe or two in one block.
class CfgIndex {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool contains(int id) const { return find(id) != nullptr; }

  void reserve(size_t count);
  void insert(const BaseCfg& row);
  /// Inserts the rows in their order, each slot fetched a few rows ahead of its turn.
  template <class Record>
  void insertAll(std::span<const Record* const> rows) {
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i + kAhead < rows.size()) prefetch(rows[i + kAhead]->getId());
      insert(*rows[i]);
    }
  }

 protected:
  const BaseCfg* find(int id) const;

 private:
  struct Slot {
    int id = 0;
    const BaseCfg* row = nullptr;  // null: free
  };

  size_t slotOf(int id) const;
  void prefetch(int id) const;
  void rehash(size_t slots);

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

/// The rows of a table by key. To visit them all, walk the table's list.
template <class Record>
class CfgMap : public CfgIndex {
 public:
  /// Null when no row has the key.
  const Record* at(int id) const { return static_cast<const Record*>(find(id)); }
};

struct CfgTableBase {
  virtual ~CfgTableBase() = default;
};

/// Both views of one table.
template <class Record>
struct CfgTable final : CfgTableBase {
  CfgMap<Record> map;
  CfgList<Record> list;
};

}  // namespace velmora
