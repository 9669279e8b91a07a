/*
 * Turns rows of name=value text into an XML table and hands it to the configuration manager under
 * the table's file name; options go the same way, as one single-row table each.
 */
#include "tests/model/Tables.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace test {

namespace {

std::vector<std::pair<std::string, std::string>> cellsOf(std::string_view row) {
  std::vector<std::pair<std::string, std::string>> cells;
  for (size_t start = 0; (start = row.find_first_not_of(' ')) != std::string_view::npos;) {
    const size_t equals = row.find('=');
    // A quoted value runs to the next quote and may hold spaces, an unquoted one ends at the next
    // space: list=[1,2] text='a b' gives [1,2] and a b.
    const bool quoted = row.substr(equals + 1).starts_with('\'');
    const size_t value = equals + (quoted ? 2 : 1);
    const size_t end = std::min(row.find(quoted ? '\'' : ' ', value), row.size());
    cells.emplace_back(row.substr(start, equals - start), row.substr(value, end - value));
    row.remove_prefix(std::min(end + 1, row.size()));
  }
  return cells;
}

}  // namespace

void TablesTest::table(const std::string& name, const std::vector<std::string>& rows) {
  std::string xml = "<table>";
  for (const std::string& row : rows) {
    xml += "<row";
    for (const auto& [column, value] : cellsOf(row))
      xml.append(" ").append(column).append("='").append(value).append("'");
    xml += "/>";
  }
  ASSERT_TRUE(velmora::CfgMgr::getInstance()->getXmlMgr()->parseTable(name + ".xml", xml + "</table>"));
}

void TablesTest::options(const std::string& settings) {
  // Clear of the few options that are read by id.
  static int id = 1000;
  for (const auto& [name, value] : cellsOf(settings)) {
    // The counter is static, so ids keep rising across calls and tests, and no two options added
    // here share one.
    std::string row = "id=" + std::to_string(++id);
    row.append(" name=").append(name).append(" value=").append(value);
    table("Gameoption", {row});
  }
}

}  // namespace test
