#include "Classes/config/TableLoader.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <rapidxml/rapidxml.hpp>

namespace velmora {
namespace {

/// One bit a column.
using ColumnSet = uint64_t;

/// Attribute names are a few letters, too short to be worth a call.
bool sameName(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i) {
    if (left[i] != right[i]) return false;
  }
  return true;
}

}  // namespace

TableLoader::TableLoader(std::string_view keyColumn, std::span<const Column> columns)
    : keyColumn_(keyColumn), columns_(columns) {
  assert(columns.size() <= std::numeric_limits<ColumnSet>::digits);
}

std::vector<Factory::RowNode*> TableLoader::rowElements(Factory::RowNode* first) {
  std::vector<Factory::RowNode*> rows;
  for (Factory::RowNode* node = first; node; node = node->next_sibling()) {
    if (node->type() == rapidxml::node_element) rows.push_back(node);
  }
  return rows;
}

void TableLoader::keepForever(const BaseCfg* records) {
  // Never destroyed, so that the records are reachable even while static objects are torn down.
  static auto* const blocks = new std::vector<const BaseCfg*>();
  blocks->push_back(records);
}

void TableLoader::fill(BaseCfg& record, const Factory::RowNode& row, std::vector<Seen>& seen) const {
  bool hasKey = false;
  ColumnSet filled = 0;
  size_t expected = 0;
  size_t position = 0;
  for (const auto* attribute = row.first_attribute(); attribute; attribute = attribute->next_attribute(), ++position) {
    const std::string_view name(attribute->name(), attribute->name_size());
    const std::string_view cell(attribute->value(), attribute->value_size());
    // The rows of a table nearly always repeat the attributes of the row before, in the same order.
    if (position == seen.size()) seen.emplace_back();
    Seen& hint = seen[position];
    if (hint.name.data() == nullptr || !sameName(hint.name, name)) {
      hint = {.name = name, .column = findColumn(name, expected), .isKey = name == keyColumn_};
    }
    if (!hasKey && hint.isKey) {
      record.setId(CfgUtil::readInt(cell));
      hasKey = true;
    }

    const size_t index = hint.column;
    if (index == columns_.size() || (filled >> index & 1)) continue;
    columns_[index].fill(record, cell);
    filled |= ColumnSet{1} << index;
    expected = index + 1;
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
