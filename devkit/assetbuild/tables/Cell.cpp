/*
 * Checks and splits the text of table cells, throwing an error that quotes the cell when its form
 * is wrong. Lists are split one level at a time, and nested ones are checked by passing their
 * elements back through the same functions. An empty cell passes as any kind; only the direct
 * integer reader refuses it.
 */
#include "devkit/assetbuild/tables/Cell.h"

#include <charconv>

#include "devkit/assetbuild/frame/Diagnostics.h"
#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild::tables {
namespace {

[[noreturn]] void refuse(std::string_view cell, std::string_view why) {
  throw SourceError("'" + std::string(cell) + "' " + std::string(why));
}

std::vector<std::string> elementsOfList(std::string_view cell) {
  if (!cell.starts_with('[')) refuse(cell, "is not a list");
  return elementsOf(cell);
}

}  // namespace

int parseInt(std::string_view cell) {
  int value = 0;
  const auto [end, fault] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // Comparing `end` refuses trailing text such as "12a"; `fault` covers overflow and cells with no
  // number at the front.
  if (fault != std::errc() || end != cell.data() + cell.size()) refuse(cell, "is not a whole number");
  return value;
}

std::vector<std::string> elementsOf(std::string_view cell) {
  if (cell.empty()) return {};
  if (!cell.starts_with('[')) return {std::string(cell)};
  if (cell == "[]") refuse(cell, "must be written as an empty cell");

  std::vector<std::string> elements;
  int depth = 0;
  // Skips the outer opening bracket.
  size_t start = 1;
  for (size_t at = 0; at < cell.size(); ++at) {
    depth += (cell[at] == '[') - (cell[at] == ']');
    // The depth must return to zero at the last character and not before, so "[1],[2]" is refused
    // at its first closing bracket.
    if ((depth == 0) != (at + 1 == cell.size())) refuse(cell, "has unbalanced brackets");
    // In "[1,[2,3]]" the first comma lies at depth 1 and splits; the second lies at depth 2 and
    // stays inside "[2,3]". The final bracket ends the last element.
    if (depth == 0 || (depth == 1 && cell[at] == ',')) {
      elements.emplace_back(trim(cell.substr(start, at - start)));
      start = at + 1;
    }
  }
  return elements;
}

void requireForm(ColumnKind kind, std::string_view cell) {
  if (cell.empty()) return;
  switch (kind) {
    case ColumnKind::Text: break;
    case ColumnKind::Int: parseInt(cell); break;
    // A date is checked as a number.
    case ColumnKind::Date:
    case ColumnKind::Float: parseNumber(cell); break;
    case ColumnKind::TextList: elementsOfList(cell); break;
    case ColumnKind::IntList:
      for (const std::string& element : elementsOfList(cell)) parseInt(element);
      break;
    case ColumnKind::IntList2:
      for (const std::string& element : elementsOfList(cell)) requireForm(ColumnKind::IntList, element);
      break;
    case ColumnKind::Point: {
      const std::vector<std::string> coordinates = elementsOfList(cell);
      if (coordinates.size() != 2) refuse(cell, "is not a point");
      for (const std::string& coordinate : coordinates) parseNumber(coordinate);
      break;
    }
  }
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words = split(text, ' ');
  // Drops the empty pieces that neighbouring spaces leave.
  std::erase(words, "");
  return words;
}

}  // namespace assetbuild::tables
