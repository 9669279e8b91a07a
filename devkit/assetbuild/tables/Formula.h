#pragma once

#include <string>
#include <string_view>

namespace assetbuild::tables {

/// The cells that a formula can name. Both lookups throw `SourceError` for an unknown column.
class FormulaScope {
 public:
  virtual ~FormulaScope() = default;

  virtual std::string cell(std::string_view column) = 0;
  /// That column of the row before; empty in the first row.
  virtual std::string previous(std::string_view column) = 0;
};

/// Replaces each `{column}` by that cell, and each other `{formula}` by its value without the fraction. Throws
/// `SourceError` for a formula that has no value.
std::string expandFormulas(std::string_view text, FormulaScope& scope);

}  // namespace assetbuild::tables
