#pragma once

#include <string>

#include "Classes/config/TableList.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}

namespace velmora {

class XmlMgr;

/// The row loaders of the configuration tables, one a table and named after it, and the registry that finds them by
/// file name. A loader adds `firstRow` and its later siblings to the holder and returns true.
class Factory {
 public:
  using RowNode = rapidxml::xml_node<char>;

  /// Runs the loader of that file; false when the name is that of no table.
  static bool parse(XmlMgr* holder, const std::string& fileName, RowNode* firstRow);
  static void initFuncList();

#define VELMORA_LOADER(Table) static bool Table(XmlMgr* holder, const std::string& fileName, RowNode* firstRow);
  VELMORA_TABLES(VELMORA_LOADER)
#undef VELMORA_LOADER
};

}  // namespace velmora
