#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/frame/Sources.h"
#include "devkit/assetbuild/tables/Schema.h"

namespace assetbuild::tables {

using Cells = std::map<std::string, std::string, std::less<>>;

struct Row {
  Place place;
  Cells cells;

  /// Empty when the row leaves the column out.
  std::string_view operator[](std::string_view column) const;
  /// 0 for an empty cell.
  int number(std::string_view column) const;
};

/// A table with its ranges and formulas worked out. docs/tables.md describes the source form.
struct Table {
  const Schema* schema = nullptr;
  Place place;
  std::vector<Row> rows;
  /// The `?` lines, without the mark.
  std::vector<SourceLine> rules;
  /// The directory that an `@` line names, or empty.
  std::filesystem::path protocolDirectory;

  /// Reads "<Table>.table". A faulty line is reported and left out.
  static Table read(const SourceFile& file, Diagnostics& diagnostics);

  /// The document that the game loads.
  std::string toXml() const;
};

/// By name.
using Tables = std::map<std::string, Table, std::less<>>;

}  // namespace assetbuild::tables
