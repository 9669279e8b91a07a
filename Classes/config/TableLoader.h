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

  /// Adds the elements from `firstRow` on, and their later siblings, as rows.
  template <class Record>
  void load(XmlMgr& holder, Factory::RowNode* firstRow) const {
    addRows<Record>(holder, [&](const RecordMaker& make) {
      readRows(firstRow, make);
      return true;
    });
  }

  /// Adds the rows of a table's whole text, read straight from it, when the text has the plain form that the asset
  /// build writes: an optional declaration, a root element without attributes, and rows of attributes alone, with no
  /// character references by number. False, adding nothing, for any other text, which the XML parser must then take.
  template <class Record>
  bool loadPlain(XmlMgr& holder, const char* text) const {
    return addRows<Record>(holder, [&](const RecordMaker& make) { return readPlainRows(text, make); });
  }

 private:
  /// What an attribute name at one place of a row was found to be, for the next row.
  struct Seen {
    std::string_view name;
    size_t column = 0;
    bool isKey = false;
  };

  /// Makes the next record of the table being loaded and files it in the table's list.
  struct RecordMaker {
    BaseCfg& (*make)(void* blocks);
    void* blocks;
    BaseCfg& operator()() const { return make(blocks); }
  };

  /// Records are made in blocks, each just before it is filled, while its memory is at hand.
  template <class Record>
  struct Blocks {
    CfgList<Record>& list;
    Record* next = nullptr;
    size_t left = 0;
    size_t size = kFirstBlock;

    static BaseCfg& make(void* self) {
      auto& blocks = *static_cast<Blocks*>(self);
      if (blocks.left == 0) {
        blocks.next =
            static_cast<Record*>(::operator new (blocks.size * sizeof(Record), std::align_val_t{alignof(Record)}));
        keepForever(blocks.next);
        blocks.left = std::exchange(blocks.size, std::min(blocks.size * 2, kLargestBlock));
      }
      Record& record = *new (blocks.next++) Record();
      --blocks.left;
      blocks.list.push_back(&record);
      return record;
    }
  };

  /// Runs `read` with a maker of the table's records and files the new rows by key; when `read` fails, the table
  /// keeps only the rows that it had before.
  template <class Record, class Read>
  bool addRows(XmlMgr& holder, Read read) const {
    CfgTable<Record>& table = holder.table<Record>();
    const size_t first = table.list.size();
    Blocks<Record> blocks{.list = table.list};
    if (!read(RecordMaker{.make = &Blocks<Record>::make, .blocks = &blocks})) {
      table.list.resize(first);
      return false;
    }
    table.map.reserve(table.list.size());
    table.map.insertAll(std::span<const Record* const>(table.list).subspan(first));
    return true;
  }

  template <class Record, class Kind, auto field>
  static void fillCell(BaseCfg& record, std::string_view cell);

  static constexpr size_t kFirstBlock = 16;
  static constexpr size_t kLargestBlock = 1024;

  /// Models point at records across a logout, which destroys the holder, so the process itself owns them.
  static void keepForever(const BaseCfg* records);

  class Row;
  void readRows(Factory::RowNode* firstRow, const RecordMaker& make) const;
  bool readPlainRows(const char* text, const RecordMaker& make) const;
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
