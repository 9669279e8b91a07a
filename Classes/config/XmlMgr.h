#pragma once

#include <array>
#include <memory>
#include <string>

#include "Classes/config/CfgTable.h"
#include "Classes/config/TableList.h"

namespace velmora {

/// Holds the configuration tables, each as a map by key and as a list in file order. Every table T has the getters
/// `getTCfg` and `getTCfgList`; `find` and `rows` reach the same containers by record class.
class XmlMgr {
 public:
  XmlMgr();
  ~XmlMgr();

  /// Loads every table of "cfg.zip" in the configuration directory.
  void parse();
  /// Loads every table of an archive. A table that cannot be read stays empty and does not stop the others.
  void parseArchive(const std::string& path);
  /// Adds the rows of one XML document to the table of that file name ("Item.xml"). False when it is not well formed.
  bool parseTable(const std::string& fileName, std::string xml);

  /// The row with that key, or null.
  template <class Record>
  const Record* find(int id) const {
    return table<Record>().map.at(id);
  }

  template <class Record>
  const CfgList<Record>& rows() const {
    return table<Record>().list;
  }

#define VELMORA_GETTERS(Table)                       \
  const CfgMap<Table##Cfg>& get##Table##Cfg() const; \
  const CfgList<Table##Cfg>& get##Table##CfgList() const;
  VELMORA_TABLES(VELMORA_GETTERS)
#undef VELMORA_GETTERS

 private:
  friend class TableLoader;

  /// As parseTable, parsing in the text itself (which ends with a NUL), and leaving it of no further use.
  bool parseText(const std::string& fileName, char* xml);

  template <class Record>
  CfgTable<Record>& table() const {
    return static_cast<CfgTable<Record>&>(*tables_[static_cast<size_t>(Record::kTable)]);
  }

  std::array<std::unique_ptr<CfgTableBase>, kTableCount> tables_;
};

}  // namespace velmora
