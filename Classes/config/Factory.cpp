/*
 * Builds one loader function per table from the macro lists and picks it by file name. The
 * registry is filled at the first lookup, and the two parse entry points differ only in the source
 * of rows they pass on. An unknown name returns false before the holder is touched.
 */
#include "Classes/config/Factory.h"

#include <map>

#include "Classes/config/TableLoader.h"
#include "Classes/config/records/AllRecords.h"

namespace velmora {
namespace {

using Loader = bool (*)(XmlMgr*, const Factory::Rows&);

std::map<std::string, Loader>& registry() {
  static std::map<std::string, Loader> loaders;
  return loaders;
}

Loader findLoader(const std::string& fileName) {
  if (registry().empty()) Factory::initFuncList();
  const auto loader = registry().find(fileName);
  return loader == registry().end() ? nullptr : loader->second;
}

}  // namespace

bool Factory::parse(XmlMgr* holder, const std::string& fileName, RowNode* firstRow) {
  const Loader loader = findLoader(fileName);
  return loader && loader(holder, {.firstRow = firstRow});
}

bool Factory::parsePlain(XmlMgr* holder, const std::string& fileName, const char* text) {
  const Loader loader = findLoader(fileName);
  return loader && loader(holder, {.plainText = text});
}

void Factory::initFuncList() {
// `Role` becomes the pair "Role.xml" and `&Factory::Role`, so the file name and the function
// cannot drift apart.
#define VELMORA_ENTRY(Table) {#Table ".xml", &Factory::Table},
  static constexpr std::pair<const char*, Loader> kLoaders[] = {VELMORA_TABLES(VELMORA_ENTRY)};
#undef VELMORA_ENTRY
  // `insert` keeps entries already present, so another call changes nothing.
  registry().insert(std::begin(kLoaders), std::end(kLoaders));
}

// A column `x` is bound to the record's member `x_` at compile time; the third argument is not
// used here.
#define VELMORA_COLUMN(Kind, name, Name) TableLoader::column<Record, column::Kind, &Record::name##_>(#name),

// `plainText` decides the source when it is set. Reading elements reports success even when there
// are no rows; only plain text can be refused.
#define VELMORA_LOADER(Table)                                                                    \
  bool Factory::Table(XmlMgr* holder, const Rows& rows) {                                        \
    using Record = Table##Cfg;                                                                   \
    static constexpr TableLoader::Column kColumns[] = {VELMORA_COLUMNS_##Table(VELMORA_COLUMN)}; \
    const TableLoader loader(Record::kKeyColumn, kColumns);                                      \
    if (rows.plainText) return loader.loadPlain<Record>(*holder, rows.plainText);                \
    loader.load<Record>(*holder, rows.firstRow);                                                 \
    return true;                                                                                 \
  }

VELMORA_TABLES(VELMORA_LOADER)

}  // namespace velmora
