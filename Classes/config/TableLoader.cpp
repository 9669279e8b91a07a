#include "Classes/config/TableLoader.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <rapidxml/rapidxml.hpp>

namespace velmora {
namespace {

/// One bit a column.
using ColumnSet = uint64_t;
constexpr size_t kMostColumns = std::numeric_limits<ColumnSet>::digits;

template <class Word>
bool sameWord(const char* left, const char* right) {
  Word a;
  Word b;
  std::memcpy(&a, left, sizeof a);
  std::memcpy(&b, right, sizeof b);
  return a == b;
}

/// Attribute names are a few letters, too short to be worth a call: they are compared a word at a time, the last word
/// overlapping the one before where the length is no multiple of it.
bool sameName(std::string_view left, std::string_view right) {
  const size_t size = left.size();
  if (size != right.size()) return false;
  const char* a = left.data();
  const char* b = right.data();
  if (size >= sizeof(uint64_t)) {
    for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t)) {
      if (!sameWord<uint64_t>(a + at, b + at)) return false;
    }
    const size_t last = size - sizeof(uint64_t);
    return sameWord<uint64_t>(a + last, b + last);
  }
  if (size >= sizeof(uint32_t)) {
    const size_t last = size - sizeof(uint32_t);
    return sameWord<uint32_t>(a, b) && sameWord<uint32_t>(a + last, b + last);
  }
  for (size_t at = 0; at < size; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

}  // namespace

TableLoader::TableLoader(std::string_view keyColumn, std::span<const Column> columns)
    : keyColumn_(keyColumn), columns_(columns) {
  assert(columns.size() <= kMostColumns);
}

Factory::RowNode* TableLoader::elementFrom(Factory::RowNode* node) {
  while (node && node->type() != rapidxml::node_element) node = node->next_sibling();
  return node;
}

Factory::RowNode* TableLoader::nextSibling(const Factory::RowNode& node) { return node.next_sibling(); }

void TableLoader::keepForever(const BaseCfg* records) {
  // Never destroyed, so that the records are reachable even while static objects are torn down.
  static auto* const blocks = new std::vector<const BaseCfg*>();
  blocks->push_back(records);
}

void TableLoader::fill(BaseCfg& record, const Factory::RowNode& row, std::vector<Seen>& seen) const {
  bool hasKey = false;
  ColumnSet filled = 0;
  size_t expected = 0;
  Seen* hints = seen.data();
  size_t hintCount = seen.size();
  size_t position = 0;
  for (const auto* attribute = row.first_attribute(); attribute; attribute = attribute->next_attribute(), ++position) {
    const std::string_view name(attribute->name(), attribute->name_size());
    const std::string_view cell(attribute->value(), attribute->value_size());
    // The rows of a table nearly always repeat the attributes of the row before, in the same order.
    if (position == hintCount) {
      seen.emplace_back();
      hints = seen.data();
      hintCount = seen.size();
    }
    Seen& hint = hints[position];
    if (!sameName(hint.name, name)) {
      hint = {.name = name, .column = findColumn(name, expected), .isKey = name == keyColumn_};
    }
    if (hint.isKey && !hasKey) {
      record.setId(CfgUtil::readInt(cell));
      hasKey = true;
    }

    const size_t index = hint.column;
    const ColumnSet bit = ColumnSet{1} << (index & (kMostColumns - 1));
    if (index == columns_.size() || (filled & bit) != 0) continue;
    filled |= bit;
    expected = index + 1;
    const Column& column = columns_[index];
    if (column.number) {
      record.*column.number = CfgUtil::readInt(cell);
    } else {
      column.fill(record, cell);
    }
  }
}

/// Attributes nearly always stand in column order, so the column after the last one found is tried first.
size_t TableLoader::findColumn(std::string_view name, size_t expected) const {
  if (expected < columns_.size() && columns_[expected].name == name) return expected;
  size_t index = 0;
  while (index < columns_.size() && columns_[index].name != name) ++index;
  return index;
}

}  // namespace velmora
