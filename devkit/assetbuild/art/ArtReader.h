#pragma once

#include <map>
#include <string>
#include <vector>

#include "devkit/assetbuild/frame/Sources.h"

namespace assetbuild {

using Words = std::vector<std::string>;

/// One line of an art file with its lists and definitions resolved, and the indented lines below it.
struct Statement {
  Place place;
  Words words;
  std::vector<Statement> inner;

  /// Throws, naming `what` was expected, when the line is too short.
  const std::string& word(size_t index, const char* what) const;
  Words wordsFrom(size_t index) const;
  /// All its words: what the outputs depend on.
  std::string recipe() const;
};

/// Reads the art files, whose definitions are shared. Faulty lines are reported and left out.
std::vector<Statement> readArt(const std::vector<SourceFile>& files, Diagnostics& diagnostics);

/// Splits at blanks outside quotes. The quotes stay.
Words splitWords(std::string_view text);
/// Splits at each "+". There is always at least one piece.
std::vector<Words> splitAtPlus(const Words& words);

}  // namespace assetbuild
