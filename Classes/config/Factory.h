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
/// file name. A loader adds the rows to the holder and returns true, or false when plain text is not in the plain form.
class Factory {
 public:
  using RowNode = rapidxml::xml_node<char>;

  /// Where a loader takes its rows from: the elements from `firstRow` on, or, when it is set, the whole text of a
  /// table in the plain form, which the loader reads without a document (see TableLoader::loadPlain).
  struct Rows {
    RowNode* firstRow = nullptr;
    const char* plainText = nullptr;
  };

  /// Runs the loader of that file; false when the name is that of no table.
  static bool parse(XmlMgr* holder, const std::string& fileName, RowNode* firstRow);
  /// Runs the loader of that file on its text; false, adding nothing, when the name is that of no table or the text is
  /// not in the plain form.
  static bool parsePlain(XmlMgr* holder, const std::string& fileName, const char* text);
  static void initFuncList();

#define VELMORA_LOADER(Table) static bool Table(XmlMgr* holder, const Rows& rows);
  VELMORA_TABLES(VELMORA_LOADER)
#undef VELMORA_LOADER
};

}  // namespace velmora
