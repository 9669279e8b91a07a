#include "Classes/config/TableLoader.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>

namespace velmora {
namespace {

/// One bit a column.
using ColumnSet = uint64_t;
constexpr size_t kMostColumns = std::numeric_limits<ColumnSet>::digits;

template <class Word>
bool sameWord(const char* left, const char* right) {
  Word a;
  Word b;
  std::memcpy(&a, left, sizeof a);
  std::memcpy(&b, right, sizeof b);
  return a == b;
}

/// Attribute names are a few letters, too short to be worth a call: they are compared a word at a time, the last word
/// overlapping the one before where the length is no multiple of it.
bool sameName(std::string_view left, std::string_view right) {
  const size_t size = left.size();
  if (size != right.size()) return false;
  const char* a = left.data();
  const char* b = right.data();
  if (size >= sizeof(uint64_t)) {
    for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t)) {
      if (!sameWord<uint64_t>(a + at, b + at)) return false;
    }
    const size_t last = size - sizeof(uint64_t);
    return sameWord<uint64_t>(a + last, b + last);
  }
  if (size >= sizeof(uint32_t)) {
    const size_t last = size - sizeof(uint32_t);
    return sameWord<uint32_t>(a, b) && sameWord<uint32_t>(a + last, b + last);
  }
  for (size_t at = 0; at < size; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

}  // namespace

TableLoader::TableLoader(std::string_view keyColumn, std::span<const Column> columns)
    : keyColumn_(keyColumn), columns_(columns) {
  assert(columns.size() <= kMostColumns);
}

void TableLoader::keepForever(const BaseCfg* records) {
  // Never destroyed, so that the records are reachable even while static objects are torn down.
  static auto* const blocks = new std::vector<const BaseCfg*>();
  blocks->push_back(records);
}

/// Fills one record from the cells of its row, in their order.
class TableLoader::Row {
 public:
  Row(const TableLoader& loader, BaseCfg& record, std::vector<Seen>& seen)
      : loader_(loader), record_(record), seen_(seen) {}

  void cell(std::string_view name, std::string_view text) {
    // The rows of a table nearly always repeat the attributes of the row before, in the same order.
    if (position_ == seen_.size()) seen_.emplace_back();
    Seen& hint = seen_[position_++];
    if (!sameName(hint.name, name)) {
      hint = {.name = name, .column = loader_.findColumn(name, expected_), .isKey = name == loader_.keyColumn_};
    }
    if (hint.isKey && !hasKey_) {
      record_.setId(CfgUtil::readInt(text));
      hasKey_ = true;
    }

    const size_t index = hint.column;
    const ColumnSet bit = ColumnSet{1} << (index & (kMostColumns - 1));
    if (index == loader_.columns_.size() || (filled_ & bit) != 0) return;
    filled_ |= bit;
    expected_ = index + 1;
    const Column& column = loader_.columns_[index];
    if (column.number) {
      record_.*column.number = CfgUtil::readInt(text);
    } else {
      column.fill(record_, text);
    }
  }

 private:
  const TableLoader& loader_;
  BaseCfg& record_;
  std::vector<Seen>& seen_;
  size_t position_ = 0;
  size_t expected_ = 0;
  ColumnSet filled_ = 0;
  bool hasKey_ = false;
};

void TableLoader::readRows(Factory::RowNode* firstRow, const RecordMaker& make) const {
  std::vector<Seen> seen;
  for (const Factory::RowNode* node = firstRow; node; node = node->next_sibling()) {
    if (node->type() != rapidxml::node_element) continue;
    Row row(*this, make(), seen);
    for (const auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
      row.cell({attribute->name(), attribute->name_size()}, {attribute->value(), attribute->value_size()});
    }
  }
}

namespace {

/// Reads a table's text in the plain form in one pass, with the XML parser's own classes of characters, so that what
/// it takes reads exactly as the parser would read it. It takes nothing else: where the parser would go on to other
/// kinds of node, or fail, the reading fails.
class PlainText {
 public:
  explicit PlainText(const char* text) : at_(text) {}

  /// Up to the first row: an optional byte order mark and declaration, and the root element's opening tag.
  bool openRoot() {
    if (at_[0] == '\xEF' && at_[1] == '\xBB' && at_[2] == '\xBF') at_ += 3;
    skipSpace();
    if (at_[0] == '<' && at_[1] == '?') {
      if (!isDeclaration(at_ + 2)) return false;
      at_ += 6;
      while (at_[0] != '?' || at_[1] != '>') {
        if (*at_ == '\0') return false;
        ++at_;
      }
      at_ += 2;
      skipSpace();
    }
    if (at_[0] != '<' || at_[1] == '!' || !skipElementName()) return false;
    skipSpace();
    return *at_++ == '>';
  }

  /// True when a row starts, after its element name and the spaces that follow it; false at the root's closing tag,
  /// or at anything else, which `closeRoot` then refuses.
  bool openRow() {
    skipSpace();
    if (at_[0] != '<' || at_[1] == '/' || at_[1] == '?' || at_[1] == '!') return false;
    if (!skipElementName()) return false;
    skipSpace();
    return true;
  }

  /// The next attribute of the row: false at the end of the attributes, where `closeRow` goes on, and at what the
  /// plain form does not have, which `closeRow` then refuses. A value with references is expanded into `expanded`.
  bool attribute(std::string_view& name, std::string_view& value, std::string& expanded) {
    const char* const start = at_;
    while (isNameChar(*at_)) ++at_;
    if (at_ == start) return false;
    name = {start, static_cast<size_t>(at_ - start)};
    skipSpace();
    if (*at_ != '=') return fail();
    ++at_;
    skipSpace();
    const char quote = *at_;
    if (quote != '"' && quote != '\'') return fail();
    const char* const begin = ++at_;
    const unsigned char* const ordinary =
        quote == '"' ? Tables::lookup_attribute_data_2_pure : Tables::lookup_attribute_data_1_pure;
    bool references = false;
    for (;;) {
      while (ordinary[static_cast<unsigned char>(*at_)] != 0) ++at_;
      if (*at_ == quote) break;
      // The end of the text, or a reference by number, which the parser may refuse.
      if (*at_ == '\0' || at_[1] == '#') return fail();
      references = true;
      ++at_;
    }
    value = {begin, static_cast<size_t>(at_ - begin)};
    ++at_;
    skipSpace();
    if (references) value = expand(value, expanded);
    return true;
  }

  /// The end of a row: "/>", or ">" and a closing tag with nothing before it but spaces.
  bool closeRow() {
    if (failed_) return false;
    if (at_[0] == '/' && at_[1] == '>') {
      at_ += 2;
      return true;
    }
    if (*at_ != '>') return false;
    ++at_;
    skipSpace();
    return closingTag();
  }

  /// The root's closing tag, where `openRow` stopped, and nothing after it but spaces.
  bool closeRoot() {
    if (!closingTag()) return false;
    skipSpace();
    return *at_ == '\0';
  }

 private:
  using Tables = rapidxml::internal::lookup_tables<0>;

  static bool isSpace(char c) { return Tables::lookup_whitespace[static_cast<unsigned char>(c)] != 0; }
  static bool isElementNameChar(char c) { return Tables::lookup_node_name[static_cast<unsigned char>(c)] != 0; }
  static bool isNameChar(char c) { return Tables::lookup_attribute_name[static_cast<unsigned char>(c)] != 0; }

  /// "xml" in any case and a space, after "<?".
  static bool isDeclaration(const char* text) {
    const auto is = [](char c, char lower) { return c == lower || c == lower - ('a' - 'A'); };
    return is(text[0], 'x') && is(text[1], 'm') && is(text[2], 'l') && isSpace(text[3]);
  }

  /// The parser expands the five named references and keeps any other '&' as it stands.
  static std::string_view expand(std::string_view value, std::string& expanded) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&gt;", '>'}, {"&lt;", '<'}};
    expanded.clear();
    for (size_t at = 0; at < value.size();) {
      const std::string_view rest = value.substr(at);
      const auto* named =
          std::ranges::find_if(kNamed, [rest](const auto& entry) { return rest.starts_with(entry.first); });
      if (named != std::end(kNamed)) {
        expanded += named->second;
        at += named->first.size();
      } else {
        expanded += value[at++];
      }
    }
    return expanded;
  }

  void skipSpace() {
    while (isSpace(*at_)) ++at_;
  }

  /// Past "<" and a name that is not empty.
  bool skipElementName() {
    const char* const start = ++at_;
    while (isElementNameChar(*at_)) ++at_;
    return at_ != start;
  }

  /// "</", any name, spaces and ">": the parser does not match the name to the opening one.
  bool closingTag() {
    if (at_[0] != '<' || at_[1] != '/') return false;
    at_ += 2;
    while (isElementNameChar(*at_)) ++at_;
    skipSpace();
    return *at_++ == '>';
  }

  bool fail() {
    failed_ = true;
    return false;
  }

  const char* at_;
  bool failed_ = false;
};

}  // namespace

bool TableLoader::readPlainRows(const char* text, const RecordMaker& make) const {
  PlainText plain(text);
  if (!plain.openRoot()) return false;
  std::vector<Seen> seen;
  std::string expanded;
  std::string_view name;
  std::string_view value;
  while (plain.openRow()) {
    Row row(*this, make(), seen);
    while (plain.attribute(name, value, expanded)) row.cell(name, value);
    if (!plain.closeRow()) return false;
  }
  return plain.closeRoot();
}

/// Attributes nearly always stand in column order, so the column after the last one found is tried first.
size_t TableLoader::findColumn(std::string_view name, size_t expected) const {
  if (expected < columns_.size() && columns_[expected].name == name) return expected;
  size_t index = 0;
  while (index < columns_.size() && columns_[index].name != name) ++index;
  return index;
}

}  // namespace velmora
