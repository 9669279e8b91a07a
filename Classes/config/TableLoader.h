#pragma once

#include <algorithm>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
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
    CfgTable<Record>& table = holder.table<Record>();
    const size_t first = table.list.size();
    std::vector<Seen> seen;
    // Records are made in blocks, each just before it is filled, while its memory is at hand; the rows are walked
    // once.
    Record* block = nullptr;
    size_t left = 0;
    size_t blockSize = kFirstBlock;
    for (Factory::RowNode* row = elementFrom(firstRow); row; row = elementFrom(nextSibling(*row))) {
      if (left == 0) {
        block = static_cast<Record*>(::operator new (blockSize * sizeof(Record), std::align_val_t{alignof(Record)}));
        keepForever(block);
        left = std::exchange(blockSize, std::min(blockSize * 2, kLargestBlock));
      }
      Record& record = *new (block++) Record();
      --left;
      fill(record, *row, seen);
      table.list.push_back(&record);
    }
    table.map.reserve(table.list.size());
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

  static constexpr size_t kFirstBlock = 16;
  static constexpr size_t kLargestBlock = 1024;

  /// The node itself when it is an element, else the next element after it, or null.
  static Factory::RowNode* elementFrom(Factory::RowNode* node);
  static Factory::RowNode* nextSibling(const Factory::RowNode& node);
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
