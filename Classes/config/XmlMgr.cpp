#include "Classes/config/XmlMgr.h"

#include <rapidxml/rapidxml.hpp>

#include "Classes/config/CfgZip.h"
#include "Classes/config/Factory.h"
#include "Classes/config/records/AllRecords.h"
#include "lumo/core/LumoMgr.h"

namespace velmora {

XmlMgr::XmlMgr() {
#define VELMORA_CREATE(Table) tables_[static_cast<size_t>(TableId::Table)] = std::make_unique<CfgTable<Table##Cfg>>();
  VELMORA_TABLES(VELMORA_CREATE)
#undef VELMORA_CREATE
}

XmlMgr::~XmlMgr() = default;

void XmlMgr::parse() { parseArchive(lumo::LumoMgr::getInstance()->getXmlFullPath("cfg.zip")); }

void XmlMgr::parseArchive(const std::string& path) {
  // Each table is parsed as soon as it is inflated, while its text is still in the cache.
  CfgZip::visitCfgZipData(
      path, [this](const std::string& fileName, std::span<char> xml) { parseText(fileName, xml.data()); });
}

bool XmlMgr::parseTable(const std::string& fileName, std::string xml) { return parseText(fileName, xml.data()); }

bool XmlMgr::parseText(const std::string& fileName, char* xml) {
  // The tables that the asset build writes are read straight from their text, without a document; any other text goes
  // to the parser, which also judges whether it is well formed.
  if (Factory::parsePlain(this, fileName, xml)) return true;
  rapidxml::xml_document<> document;
  try {
    document.parse<0>(xml);
  } catch (const rapidxml::parse_error&) {
    return false;
  }
  if (const auto* root = document.first_node()) Factory::parse(this, fileName, root->first_node());
  return true;
}

#define VELMORA_GETTERS(Table)                                                                  \
  const CfgMap<Table##Cfg>& XmlMgr::get##Table##Cfg() const { return table<Table##Cfg>().map; } \
  const CfgList<Table##Cfg>& XmlMgr::get##Table##CfgList() const { return table<Table##Cfg>().list; }
VELMORA_TABLES(VELMORA_GETTERS)

}  // namespace velmora
