/*
 * Turns the macro lists of the game's record classes into schemas that can be searched by table
 * and column name. The macros expand to one constant column array per table, from which the
 * schemas are built on first use and kept until the program ends.
 */
#include "devkit/assetbuild/tables/Schema.h"

#include <algorithm>

#include "Classes/config/records/AllRecords.h"
#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild::tables {
namespace {

/// The record classes do not list the column "id", which is their base's.
Schema makeSchema(std::string_view name, std::string_view key, std::span<const Column> columns) {
  Schema schema{name, key, {columns.begin(), columns.end()}};
  // The key goes in front as an integer column, unless the record class lists it itself.
  if (!schema.find(key)) schema.columns.insert(schema.columns.begin(), {key, ColumnKind::Int});
  return schema;
}

#define VELMORA_COLUMN(Kind, name, Name) {#name, ColumnKind::Kind},
// Defines one array per table, named after it; allSchemas() rebuilds the same name to find it.
#define VELMORA_COLUMN_LIST(Table) constexpr Column k##Table##Columns[] = {VELMORA_COLUMNS_##Table(VELMORA_COLUMN)};
VELMORA_TABLES(VELMORA_COLUMN_LIST)

}  // namespace

const Column* Schema::find(std::string_view column) const {
  // The pointer returned leads into `columns` and is valid while that vector is unchanged.
  const auto found = std::ranges::find(columns, column, &Column::name);
  return found == columns.end() ? nullptr : &*found;
}

std::span<const Schema> allSchemas() {
#define VELMORA_SCHEMA(Table) makeSchema(#Table, velmora::Table##Cfg::kKeyColumn, k##Table##Columns),
  // Being static, the schemas outlive the call, so tables can hold pointers to them.
  static const Schema kSchemas[] = {VELMORA_TABLES(VELMORA_SCHEMA)};
  return kSchemas;
}

const Schema& schemaOf(std::string_view table) {
  const std::span<const Schema> schemas = allSchemas();
  const auto found = std::ranges::find(schemas, table, &Schema::name);
  if (found == schemas.end()) throw SourceError("the game has no table '" + std::string(table) + "'");
  return *found;
}

}  // namespace assetbuild::tables
