/*
 * Reads a table's text into rows and writes rows out as XML. The first character of a line tells
 * headers, defaults, rules and the protocol's folder from ordinary rows, and headers and defaults
 * affect the rows after them. A row is merged with the defaults, multiplied out over its ranges,
 * expanded through its formulas and then checked against the schema. Rows are added in order,
 * because a formula may look back at the row before.
 */
#include "devkit/assetbuild/tables/Table.h"

#include <tinyxml2.h>

#include <algorithm>
#include <optional>
#include <set>

#include "devkit/assetbuild/frame/Strings.h"
#include "devkit/assetbuild/tables/Cell.h"
#include "devkit/assetbuild/tables/Formula.h"

namespace assetbuild::tables {
namespace {

std::vector<std::string> cellsOf(std::string_view line) {
  std::vector<std::string> cells = split(line, '|');
  for (std::string& cell : cells) cell = std::string(trim(cell));
  return cells;
}

/// The bounds of a cell such as "1..60".
std::optional<std::pair<int, int>> rangeIn(std::string_view cell) {
  const size_t dots = cell.find_first_not_of("0123456789");
  // Plain digits, text without leading digits and decimals such as "1.5" are no ranges. The test
  // for npos must precede substr(), which would throw on it.
  if (dots == 0 || dots == std::string_view::npos || cell.substr(dots, 2) != "..") return std::nullopt;
  // For "1..60" `dots` is 1, so the bounds are read from "1" and "60". Anything but a whole number
  // after the dots throws.
  const std::pair range(parseInt(cell.substr(0, dots)), parseInt(cell.substr(dots + 2)));
  if (range.first > range.second) throw SourceError("the range '" + std::string(cell) + "' is empty");
  return range;
}

/// Works out the cells of one row, each when it is first needed, so that they may name each other in any order.
class RowScope : public FormulaScope {
 public:
  RowScope(const Schema& schema, const Cells& written, const Row* before)
      : schema_(schema), written_(written), before_(before) {}

  // Callable on a temporary alone, since it moves the results out.
  Cells expandAll() && {
    for (const auto& [column, text] : written_) cell(column);
    return std::move(expanded_);
  }

  std::string cell(std::string_view column) override {
    // Finished cells are reused. Without this a second mention would look like a cycle below.
    if (const auto done = expanded_.find(column); done != expanded_.end()) return done->second;
    const auto source = written_.find(column);
    if (source == written_.end()) {
      if (!schema_.find(column)) throw SourceError("there is no column '" + std::string(column) + "'");
      // A column that the schema knows but the row leaves out reads as empty.
      return {};
    }
    // Started but not finished means that the cell is needed for its own value, as when a names b
    // and b names a. The set stores the key inside `written_`, because `column` may point into a
    // shorter-lived text.
    if (!started_.insert(source->first).second) throw SourceError("'" + source->first + "' depends on itself");
    return expanded_[source->first] = expandFormulas(source->second, *this);
  }

  // Reads the finished text of the earlier row, so nothing is expanded here. The column must be
  // written in the current row as well.
  std::string previous(std::string_view column) override {
    if (!written_.contains(column)) throw SourceError("there is no column '" + std::string(column) + "'");
    return before_ ? std::string((*before_)[column]) : std::string();
  }

 private:
  const Schema& schema_;
  const Cells& written_;
  const Row* before_;
  Cells expanded_;
  std::set<std::string_view> started_;
};

class TableReader {
 public:
  explicit TableReader(Table& table) : table_(table) {}

  // The line must not be blank, as its first character is read.
  void readLine(const SourceLine& line) {
    const std::string_view text = trim(line.text);
    const std::string_view rest = trim(text.substr(1));
    switch (text.front()) {
      case ':': readHeader(rest); break;
      case '=': readDefaults(rest); break;
      case '?': table_.rules.push_back({line.place, std::string(rest)}); break;
      // The folder is taken relative to the table's own file.
      case '@': table_.protocolDirectory = std::filesystem::path(line.place.file).parent_path() / rest; break;
      default: readRow(line.place, text);
    }
  }

 private:
  void requireColumn(std::string_view name) const {
    // Names with a leading underscore are helpers: formulas can use them, but toXml() leaves them
    // out because the schema does not list them.
    if (name.starts_with('_') || table_.schema->find(name)) return;
    throw SourceError("there is no column '" + std::string(name) + "'");
  }

  void readHeader(std::string_view text) {
    header_ = cellsOf(text);
    for (const std::string& name : header_) requireColumn(name);
  }

  void readDefaults(std::string_view text) {
    for (const std::string_view setting : cellsOf(text)) {
      // Splits at the first colon, so the value may contain more.
      const size_t colon = setting.find(':');
      if (colon == std::string_view::npos) throw SourceError("a default is written 'column: value'");
      const std::string name(trim(setting.substr(0, colon)));
      requireColumn(name);
      defaults_[name] = trim(setting.substr(colon + 1));
    }
  }

  void readRow(const Place& place, std::string_view text) {
    const std::vector<std::string> values = cellsOf(text);
    if (values.size() > header_.size()) throw SourceError("the row has more cells than the header has columns");

    Cells written = defaults_;
    for (size_t i = 0; i < values.size(); ++i) {
      // An empty cell keeps the default, while "-" blanks it. Columns beyond the last cell keep
      // theirs too.
      if (!values[i].empty()) written[header_[i]] = values[i] == "-" ? "" : values[i];
    }
    addRows(place, written, 0);
  }

  /// One row for each combination of the ranges from header column `first` on; the last range runs fastest.
  void addRows(const Place& place, Cells written, size_t first) {
    // Expands the first range found and leaves later columns to the recursive call. "1..2" and
    // "1..3" give six rows: 1 with 1, 2, 3, then 2 with 1, 2, 3. `written` is passed by value so
    // that inner calls do not overwrite the ranges still to be run.
    for (size_t i = first; i < header_.size(); ++i) {
      const auto cell = written.find(header_[i]);
      const auto range = cell == written.end() ? std::nullopt : rangeIn(cell->second);
      if (!range) continue;
      for (int value = range->first; value <= range->second; ++value) {
        cell->second = std::to_string(value);
        addRows(place, written, i + 1);
      }
      // The recursive calls have added the rows already.
      return;
    }
    addRow(place, written);
  }

  void addRow(const Place& place, const Cells& written) {
    // The pointer to the last row is used up before push_back() below, which may move the rows.
    Row row{place, RowScope(*table_.schema, written, table_.rows.empty() ? nullptr : &table_.rows.back()).expandAll()};
    // The form is checked after expansion, since a formula's own text would fail as a number. A
    // row that throws here is not added, so it does not become the row before.
    for (const Column& column : table_.schema->columns) requireForm(column.kind, row[column.name]);
    table_.rows.push_back(std::move(row));
  }

  Table& table_;
  std::vector<std::string> header_;
  Cells defaults_;
};

bool isNumeric(ColumnKind kind) {
  return kind == ColumnKind::Int || kind == ColumnKind::Float || kind == ColumnKind::Date;
}

}  // namespace

// A missing column and an empty cell look the same. The view points into the row and must not
// outlive it.
std::string_view Row::operator[](std::string_view column) const {
  const auto found = cells.find(column);
  return found == cells.end() ? std::string_view() : found->second;
}

int Row::number(std::string_view column) const {
  const std::string_view cell = (*this)[column];
  return cell.empty() ? 0 : parseInt(cell);
}

Table Table::read(const SourceFile& file, Diagnostics& diagnostics) {
  // The file's name without extension selects the schema. This happens outside the guard, so an
  // unknown table throws out of read().
  Table table{&schemaOf(file.path.stem().string()), file.place()};
  TableReader reader(table);
  for (const SourceLine& line : file.lines()) diagnostics.guard(line.place, [&] { reader.readLine(line); });
  return table;
}

std::string Table::toXml() const {
  tinyxml2::XMLPrinter printer;
  printer.PushDeclaration(R"(xml version="1.0" encoding="UTF-8")");
  printer.OpenElement("table");
  for (const Row& row : rows) {
    printer.OpenElement("row");
    for (const Column& column : schema->columns) {
      const std::string cell(row[column.name]);
      printer.PushAttribute(std::string(column.name).c_str(),
                            cell.empty() && isNumeric(column.kind) ? "0" : cell.c_str());
    }
    printer.CloseElement();
  }
  printer.CloseElement();
  return printer.CStr();
}

}  // namespace assetbuild::tables
