/*
 * Plans the game's table archive from the ".table" sources. Each source is read and, if it names a
 * protocol directory, handed to the generator for its table. The checks wait until all are read,
 * because rules reach across tables; then the tables go as XML into one zip, in order of name.
 */
#include "devkit/assetbuild/Steps.h"
#include "devkit/assetbuild/frame/Zip.h"
#include "devkit/assetbuild/tables/ProtocolTables.h"
#include "devkit/assetbuild/tables/TableChecker.h"

namespace assetbuild {
namespace {

using namespace tables;

Table readTable(const SourceFile& file, Diagnostics& diagnostics) {
  Table table = Table::read(file, diagnostics);
  if (table.protocolDirectory.empty()) return table;

  if (table.schema->name == "Msgmap") {
    generateMessagePairs(table, diagnostics);
  } else if (table.schema->name == "Errorcode") {
    generateErrorCodes(table, diagnostics);
  } else {
    throw SourceError("this table does not follow from the protocol");
  }
  return table;
}

void planArchive(Build& build, const Tables& tables) {
  std::vector<ZipEntry> entries;
  std::string recipe;
  for (const auto& [name, table] : tables) {
    const ZipEntry& entry = entries.emplace_back(ZipEntry{name + ".xml", table.toXml()});
    // Takes in each name and content, so a change to either changes the recipe.
    recipe += entry.name + entry.bytes;
  }
  // Needs at least one table, which planTables makes sure of.
  build.output.add(tables.begin()->second.place, "config/cfg.zip", recipe,
                   [entries = std::move(entries)] { return packZip(entries); });
}

}  // namespace

void planTables(Build& build) {
  Tables tables;
  for (const SourceFile& file : build.sources.takeExtension(".table")) {
    build.diagnostics.guard(file.place(), [&] {
      // The stem is the table's name, so files in different directories can collide.
      if (!tables.emplace(file.path.stem().string(), readTable(file, build.diagnostics)).second) {
        throw SourceError("the table has a source already");
      }
    });
  }
  if (tables.empty()) return;

  TableChecker(tables, build).checkAll();
  planArchive(build, tables);
}

}  // namespace assetbuild
