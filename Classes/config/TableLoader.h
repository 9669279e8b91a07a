#pragma once

#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Classes/config/BaseCfg.h"
#include "Classes/config/CfgUtil.h"
#include "Classes/config/Factory.h"
#include "Classes/config/XmlMgr.h"

namespace velmora {

/// Turns the row elements of one XML table into records. Cells are found by their exact attribute name; a missing one
/// leaves its field empty, and of a repeated one the first counts.
class TableLoader {
 public:
  /// Integer cells, nearly all of them, are written straight into their field; the others go through `fill`.
  struct Column {
    std::string_view name;
    int BaseCfg::*number = nullptr;
    void (*fill)(BaseCfg& record, std::string_view cell) = nullptr;
  };

  template <class Record, class Kind, auto field>
  static constexpr Column column(std::string_view name) {
    if constexpr (std::is_same_v<Kind, column::Int>) {
      return {.name = name, .number = static_cast<int BaseCfg::*>(field)};
    } else {
      return {.name = name, .fill = &fillCell<Record, Kind, field>};
    }
  }

  TableLoader(std::string_view keyColumn, std::span<const Column> columns);

  template <class Record>
  void load(XmlMgr& holder, Factory::RowNode* firstRow) const {
    const std::vector<Factory::RowNode*> rows = rowElements(firstRow);
    if (rows.empty()) return;

    // Each record is made just before it is filled, while its memory is at hand.
    auto* records =
        static_cast<Record*>(::operator new (rows.size() * sizeof(Record), std::align_val_t{alignof(Record)}));
    keepForever(records);

    CfgTable<Record>& table = holder.table<Record>();
    table.map.reserve(table.map.size() + rows.size());
    table.list.reserve(table.list.size() + rows.size());
    std::vector<Seen> seen;
    const size_t first = table.list.size();
    for (size_t i = 0; i < rows.size(); ++i) {
      Record& record = *new (&records[i]) Record();
      fill(record, *rows[i], seen);
      table.list.push_back(&record);
    }
    table.map.insertAll(std::span<const Record* const>(table.list).subspan(first));
  }

 private:
  /// What an attribute name at one place of a row was found to be, for the next row.
  struct Seen {
    std::string_view name;
    size_t column = 0;
    bool isKey = false;
  };

  template <class Record, class Kind, auto field>
  static void fillCell(BaseCfg& record, std::string_view cell);

  static std::vector<Factory::RowNode*> rowElements(Factory::RowNode* first);
  /// Models point at records across a logout, which destroys the holder, so the process itself owns them.
  static void keepForever(const BaseCfg* records);

  void fill(BaseCfg& record, const Factory::RowNode& row, std::vector<Seen>& seen) const;
  size_t findColumn(std::string_view name, size_t expected) const;

  std::string_view keyColumn_;
  std::span<const Column> columns_;
};

inline int readCell(column::Int, std::string_view cell) { return CfgUtil::readInt(cell); }
inline float readCell(column::Float, std::string_view cell) { return CfgUtil::readFloat(cell); }
inline int readCell(column::Date, std::string_view cell) { return static_cast<int>(CfgUtil::readDate(cell)); }
inline std::string readCell(column::Text, std::string_view cell) { return std::string(cell); }
inline auto readCell(column::IntList, std::string_view cell) { return CfgUtil::readIntList(cell); }
inline auto readCell(column::IntList2, std::string_view cell) { return CfgUtil::readIntList2(cell); }
inline auto readCell(column::TextList, std::string_view cell) { return CfgUtil::readStringList(cell); }
inline auto readCell(column::Point, std::string_view cell) { return CfgUtil::readPoint(cell); }

template <class Record, class Kind, auto field>
void TableLoader::fillCell(BaseCfg& record, std::string_view cell) {
  static_cast<Record&>(record).*field = readCell(Kind(), cell);
}

}  // namespace velmora
