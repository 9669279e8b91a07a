#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devkit/assetbuild/tables/Schema.h"

/// Strict readers of cell texts. The game forgives a malformed cell; these throw `SourceError`, so that a slip of the
/// hand fails the build.
namespace assetbuild::tables {

int parseInt(std::string_view cell);

/// The elements of a list, each as its text: "[1,[2,3]]" has "1" and "[2,3]". A cell that is no list is its own one
/// element, and an empty cell has none.
std::vector<std::string> elementsOf(std::string_view cell);

/// Throws unless the cell has the form of its kind.
void requireForm(ColumnKind kind, std::string_view cell);

/// The words of a text.
std::vector<std::string> wordsOf(std::string_view text);

}  // namespace assetbuild::tables
