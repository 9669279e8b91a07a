/*
 * Turns the text of the art files into statements in stages. Lines are tidied and gathered into
 * blocks, the definitions of all files are collected, and then the other blocks are resolved. A
 * block whose name holds lists becomes one statement for each combination of their entries, and a
 * word such as $glow gives way to the words of its definition. Lists are replaced before the text
 * is split into words, so a list entry may itself refer to a definition. Faults are thrown as
 * SourceError and guarded line by line, so that reading goes on after one.
 */
#include "devkit/assetbuild/art/ArtReader.h"

#include <algorithm>
#include <cctype>

#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild {

namespace {

// Bounds the span of a single range as well as the product of the lists in a name.
constexpr size_t kMaxOutputsPerLine = 5000;
constexpr int kMaxDefinitionDepth = 8;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDigits(std::string_view text) { return !text.empty() && std::ranges::all_of(text, isDigit); }

/// Splits at separators that stand outside quotes.
Words splitUnquoted(std::string_view text, std::string_view separators) {
  Words pieces(1);
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!quoted && separators.find(text[i]) != std::string_view::npos) {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += text[i];
    // The character after a backslash is taken along unread, so an escaped quote neither opens nor
    // closes and an escaped separator does not split. The backslash itself stays in the piece.
    if (text[i] == '\\' && i + 1 < text.size()) {
      pieces.back() += text[++i];
    } else if (text[i] == '"') {
      quoted = !quoted;
    }
  }
  if (quoted) throw SourceError("a quote is not closed");
  return pieces;
}

std::string join(const Words& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

/// The line with single blanks and without its comment.
std::string tidy(std::string_view line) {
  Words words = splitWords(line);
  // Only a # that stands as a word of its own starts the comment; a word like #ff8800 stays.
  words.erase(std::ranges::find(words, "#"), words.end());
  return join(words);
}

/// The entries between a pair of braces, with ranges counted out.
Words listEntries(std::string_view list) {
  Words entries;
  for (const std::string& piece : splitUnquoted(list, ",")) {
    const std::string entry(trim(piece));
    const size_t dots = entry.find("..");
    // Without digits on both sides of the dots the piece is a plain entry, even when it is empty.
    // The result therefore holds at least one entry.
    if (dots == std::string::npos || !isDigits(entry.substr(0, dots)) || !isDigits(entry.substr(dots + 2))) {
      entries.push_back(entry);
      continue;
    }
    const auto first = static_cast<size_t>(parseNumber(entry.substr(0, dots)));
    const auto last = static_cast<size_t>(parseNumber(entry.substr(dots + 2)));
    if (last < first || last - first > kMaxOutputsPerLine) throw SourceError("the range " + entry + " is unusable");
    for (size_t value = first; value <= last; ++value) {
      const std::string digits = std::to_string(value);
      // The first number as written sets the least width: 08..11 gives 08, 09, 10 and 11, while
      // 8..11 gives 8, 9, 10 and 11.
      entries.push_back(std::string(dots - std::min(dots, digits.size()), '0') + digits);
    }
  }
  return entries;
}

/// Replaces each list by what `pick` makes of the text between its braces.
template <typename Pick>
std::string replaceLists(std::string_view text, Pick pick) {
  std::string result;
  for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw SourceError("a list is not closed");
    result += text.substr(0, open);
    result += pick(text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
  return result += text;
}

/// The lists in the name of a line: each combination of their entries is one variant of the line.
class Variants {
 public:
  explicit Variants(const std::string& line) {
    // The name is the first word of a picture line, and follows the keyword in any other.
    const Words words = splitWords(line);
    // A dot or brace in the first word tells a picture line from one with a keyword. The name is a
    // single word, so its lists cannot hold blanks outside quotes.
    const bool namedFirst = words.size() < 2 || words[0].find_first_of(".{") != std::string::npos;
    replaceLists(words.at(namedFirst ? 0 : 1), [&](std::string_view list) {
      count_ *= lists_.emplace_back(listEntries(list)).size();
      if (count_ > kMaxOutputsPerLine) throw SourceError("the lists make too many outputs");
      return "";
    });
  }

  size_t count() const { return count_; }
  bool hasLists() const { return !lists_.empty(); }

  /// The naming line itself, whose first lists are the name's.
  std::string applyToNaming(std::string_view text, size_t variant) const { return apply(text, variant, 0); }
  std::string applyToInner(std::string_view text, size_t variant) const { return apply(text, variant, lists_.size()); }

 private:
  // Reads the variant as a number with one digit per list, the last list turning fastest. With
  // lists of 2 and 3 entries, variant 4 gives 4 / 3 % 2 = 1 for the first and 4 % 3 = 1 for the
  // second.
  size_t indexIn(size_t list, size_t variant) const {
    if (list >= lists_.size()) throw SourceError("the name has no list " + std::to_string(list + 1));
    for (size_t later = list + 1; later < lists_.size(); ++later) variant /= lists_[later].size();
    return variant % lists_[list].size();
  }

  std::string apply(std::string_view text, size_t variant, size_t nextList) const {
    std::string result = replaceLists(text, [&](std::string_view list) {
      size_t index = variant;
      // The name's own lists are matched by position. After them, {2:a,b} follows the second list
      // of the name, and a list without such a prefix follows the variant's number. A list that is
      // too short starts over: variant 4 takes entry 0 of two.
      if (nextList < lists_.size()) {
        index = indexIn(nextList++, variant);
      } else if (list.size() > 1 && isDigit(list[0]) && list[1] == ':') {
        index = indexIn(list[0] - '1', variant);
        list.remove_prefix(2);
      }
      const Words entries = listEntries(list);
      return entries[index % entries.size()];
    });
    for (size_t list = 0; list < lists_.size(); ++list) {
      const std::string mark = "$" + std::to_string(list + 1);
      const std::string& value = lists_[list][indexIn(list, variant)];
      // The search goes on behind the inserted value, so a value that contains the mark is not
      // replaced again.
      for (size_t at = 0; (at = result.find(mark, at)) != std::string::npos; at += value.size()) {
        result.replace(at, mark.size(), value);
      }
    }
    return result;
  }

  std::vector<Words> lists_;
  size_t count_ = 1;
};

/// A line as written, with the indented lines below it.
struct Block {
  SourceLine head;
  std::vector<SourceLine> inner;
};

void gatherLine(const SourceLine& line, std::vector<Block>& blocks) {
  const std::string text = tidy(line.text);
  const bool continues = text.starts_with("+ ");
  // Indentation has to be read from the raw line, as tidying removes it.
  if (!continues && !std::isspace(static_cast<unsigned char>(line.text.front()))) {
    blocks.push_back({{line.place, text}, {}});
  } else if (blocks.empty() || blocks.back().head.place.file != line.place.file) {
    throw SourceError("this line belongs below another");
  } else if (continues) {
    // The + is kept in the joined text, so splitAtPlus can still part the pieces.
    Block& block = blocks.back();
    (block.inner.empty() ? block.head : block.inner.back()).text += " " + text;
  } else {
    blocks.back().inner.push_back({line.place, text});
  }
}

// Builds statements with the help of the named definitions. Every definition must be in place
// before the first resolve, since an unknown $word is a fault at that moment. Definitions are
// stored as written and looked up on use, so they may refer to each other in either order.
class Resolver {
 public:
  void define(const SourceLine& line) {
    // Lists work here too: "define {a,b} {10,20}" sets a to 10 and b to 20.
    const Variants variants(line.text);
    for (size_t variant = 0; variant < variants.count(); ++variant) {
      const Statement statement{line.place, splitWords(variants.applyToNaming(line.text, variant)), {}};
      const auto [entry, added] = definitions_.emplace(statement.word(1, "a name"), statement);
      if (!added) throw SourceError(entry->first + " is already defined by " + entry->second.place.toString());
    }
  }

  void resolve(const Block& block, Diagnostics& diagnostics, std::vector<Statement>& statements) const {
    const Variants variants(block.head.text);
    for (size_t variant = 0; variant < variants.count(); ++variant) {
      Statement statement = make(block.head.place, variants.applyToNaming(block.head.text, variant));
      for (const SourceLine& line : block.inner) {
        diagnostics.guard(line.place, [&] {
          // When the name has lists, they settle the lists of the inner line, which then yields
          // one statement. Otherwise the line goes on untouched, and lists in its own name
          // multiply it in the nested call.
          const std::string text = variants.hasLists() ? variants.applyToInner(line.text, variant) : line.text;
          resolve({{line.place, text}, {}}, diagnostics, statement.inner);
        });
      }
      statements.push_back(std::move(statement));
    }
  }

 private:
  Statement make(const Place& place, const std::string& text) const {
    Statement statement{place, {}, {}};
    substitute(splitWords(text), 0, statement.words);
    return statement;
  }

  void substitute(const Words& words, int depth, Words& result) const {
    // Definitions may nest eight deep; a circle of them runs into this limit instead of recursing
    // forever.
    if (depth > kMaxDefinitionDepth) throw SourceError("definitions refer to each other without end");
    for (const std::string& word : words) {
      if (!word.starts_with('$')) {
        result.push_back(word);
      } else if (const auto found = definitions_.find(word.substr(1)); found != definitions_.end()) {
        // Skips the keyword and the name of the definition.
        substitute(found->second.wordsFrom(2), depth + 1, result);
      } else {
        throw SourceError(word + " is not defined");
      }
    }
  }

  std::map<std::string, Statement> definitions_;
};

}  // namespace

const std::string& Statement::word(size_t index, const char* what) const {
  if (index >= words.size()) throw SourceError(std::string("expected ") + what);
  return words[index];
}

Words Statement::wordsFrom(size_t index) const {
  // An index beyond the end gives no words rather than an invalid range.
  return {words.begin() + static_cast<ptrdiff_t>(std::min(index, words.size())), words.end()};
}

std::string Statement::recipe() const {
  // The place is left out, so moving a line within its file does not change its recipe.
  std::string text = join(words) + "\n";
  for (const Statement& line : inner) text += line.recipe();
  return text;
}

Words splitWords(std::string_view text) {
  Words words = splitUnquoted(text, " \t\r");
  // Neighbouring blanks leave empty pieces. A quoted empty text survives, because its two quotes
  // are still there.
  std::erase(words, "");
  return words;
}

std::vector<Words> splitAtPlus(const Words& words) {
  std::vector<Words> pieces(1);
  for (const std::string& word : words) {
    // Only a + standing alone separates; one at either end leaves an empty piece there.
    if (word == "+") {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(word);
    }
  }
  return pieces;
}

std::vector<Statement> readArt(const std::vector<SourceFile>& files, Diagnostics& diagnostics) {
  std::vector<Block> blocks;
  for (const SourceFile& file : files) {
    for (const SourceLine& line : file.lines()) diagnostics.guard(line.place, [&] { gatherLine(line, blocks); });
  }

  const auto isDefinition = [](const Block& block) { return block.head.text.starts_with("define "); };
  Resolver resolver;
  // Definitions go first, so a line can use one that stands further down or in a later file.
  for (const Block& block : blocks) {
    if (isDefinition(block)) diagnostics.guard(block.head.place, [&] { resolver.define(block.head); });
  }
  std::vector<Statement> statements;
  for (const Block& block : blocks) {
    if (isDefinition(block)) continue;
    diagnostics.guard(block.head.place, [&] { resolver.resolve(block, diagnostics, statements); });
  }
  return statements;
}

}  // namespace assetbuild
