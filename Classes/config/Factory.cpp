#include "Classes/config/Factory.h"

#include <map>

#include "Classes/config/TableLoader.h"
#include "Classes/config/records/AllRecords.h"

namespace velmora {
namespace {

using Loader = bool (*)(XmlMgr*, const std::string&, Factory::RowNode*);

std::map<std::string, Loader>& registry() {
  static std::map<std::string, Loader> loaders;
  return loaders;
}

}  // namespace

bool Factory::parse(XmlMgr* holder, const std::string& fileName, RowNode* firstRow) {
  if (registry().empty()) initFuncList();
  const auto loader = registry().find(fileName);
  return loader != registry().end() && loader->second(holder, fileName, firstRow);
}

void Factory::initFuncList() {
#define VELMORA_ENTRY(Table) {#Table ".xml", &Factory::Table},
  static constexpr std::pair<const char*, Loader> kLoaders[] = {VELMORA_TABLES(VELMORA_ENTRY)};
#undef VELMORA_ENTRY
  registry().insert(std::begin(kLoaders), std::end(kLoaders));
}

#define VELMORA_COLUMN(Kind, name, Name) TableLoader::column<Record, column::Kind, &Record::name##_>(#name),

#define VELMORA_LOADER(Table)                                                                    \
  bool Factory::Table(XmlMgr* holder, const std::string&, RowNode* firstRow) {                   \
    using Record = Table##Cfg;                                                                   \
    static constexpr TableLoader::Column kColumns[] = {VELMORA_COLUMNS_##Table(VELMORA_COLUMN)}; \
    TableLoader(Record::kKeyColumn, kColumns).load<Record>(*holder, firstRow);                   \
    return true;                                                                                 \
  }

VELMORA_TABLES(VELMORA_LOADER)

}  // namespace velmora
