#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace assetbuild::tables {

enum class ColumnKind { Int, Float, Date, Text, IntList, IntList2, TextList, Point };

struct Column {
  std::string_view name;
  ColumnKind kind;
};

/// The columns of a table, as the game's record class declares them.
struct Schema {
  std::string_view name;
  std::string_view key;
  std::vector<Column> columns;

  /// Null when the table has no such column.
  const Column* find(std::string_view column) const;
};

std::span<const Schema> allSchemas();
/// Throws `SourceError` when the game has no such table.
const Schema& schemaOf(std::string_view table);

}  // namespace assetbuild::tables
