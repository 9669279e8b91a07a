/*
 * Turns cell text into numbers, strings, pairs and one- or two-level lists. The int list readers
 * try a strict digits-only pass first and hand what it declines to a more tolerant reader, which
 * starts again from the original text. One-level lists are cut at commas by `convertPieces`;
 * two-level lists outside the strict pass go through `parseVec2`, which tracks bracket depth. Size
 * and point readers build on the float list.
 */
#include "Classes/config/CfgUtil.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

using lumo::StringUtil;

constexpr std::string_view kBlanks = " \t\n\v\f\r";

constexpr bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

/// 0 when the text starts with no number, or with one that the type cannot hold.
template <class Number>
Number leadingNumber(std::string_view text) {
  text = withoutLeadingBlanks(text);
  // `from_chars` accepts a minus but no plus, so one plus is dropped first: "+7" is 7. In "+-7"
  // the plus stays and the result is 0.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string withoutBrackets(std::string_view text) {
  std::string bare(text);
  std::erase_if(bare, [](char c) { return c == '[' || c == ']'; });
  return bare;
}

/// The inside of a list of numbers that has nothing to take out but its outer brackets, or nothing.
std::optional<std::string_view> plainList(std::string_view text) {
  if (text.starts_with('[')) text.remove_prefix(1);
  if (text.ends_with(']')) text.remove_suffix(1);
  // Spaces, the ideographic one included, and inner brackets go before the pieces are read.
  for (const char c : text) {
    // The ideographic space begins with byte E3 in UTF-8; other characters with that lead byte
    // merely take the copying route.
    if (c == '[' || c == ']' || c == ' ' || c == '\xE3') return std::nullopt;
  }
  return text;
}

std::string withoutSpaces(std::string text) {
  StringUtil::eraseWhiteSpaces(&text);
  return text;
}

/// Converts each piece between commas; an empty text has no pieces.
template <class Convert>
auto convertPieces(std::string_view text, Convert convert) {
  std::vector<decltype(convert(text))> values;
  if (text.empty()) return values;
  values.reserve(static_cast<size_t>(std::ranges::count(text, ',')) + 1);
  size_t start = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != ',') continue;
    values.push_back(convert(text.substr(start, at - start)));
    start = at + 1;
  }
  // The text after the last comma counts even when empty, so "5," has two pieces and "1,,2" three.
  values.push_back(convert(text.substr(start)));
  return values;
}

/// The same between separators of any length.
template <class Convert>
auto convertPieces(std::string_view text, std::string_view separator, Convert convert) {
  std::vector<decltype(convert(text))> values;
  if (text.empty()) return values;
  // Commas bound the count from above, as the separator passed by `readPairList` holds one:
  // "1,2],[3,4" reserves 4 for 2 pairs.
  values.reserve(static_cast<size_t>(std::ranges::count(text, ',')) + 1);
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + separator.size())) {
    values.push_back(convert(text.substr(0, end)));
  }
  values.push_back(convert(text));
  return values;
}

template <class Pair>
Pair readPair(std::string_view text) {
  const std::vector<float> numbers = CfgUtil::readFloatList(text);
  return numbers.size() < 2 ? Pair() : Pair(numbers[0], numbers[1]);
}

template <class Pair>
std::vector<Pair> readPairList(std::string_view text) {
  // Spaces go first, so that "], [" is still found as a separator. From "[[1,2],[3,4]]" one
  // bracket is taken at each end, and the cut leaves "[1,2" and "3,4]"; `readFloatList` drops the
  // brackets that remain.
  std::string pairs = withoutSpaces(std::string(text));
  if (pairs.starts_with('[')) pairs.erase(0, 1);
  if (pairs.ends_with(']')) pairs.pop_back();
  return convertPieces(pairs, "],[", readPair<Pair>);
}

/// A list of short numbers and nothing else, read in one pass; nothing when it holds anything more.
std::optional<std::vector<int>> readPlainIntList(std::string_view text) {
  if (text.starts_with('[')) text.remove_prefix(1);
  if (text.ends_with(']')) text.remove_suffix(1);
  size_t commas = 0;
  // This pass admits digits and commas alone, so the one below needs no other checks, and its
  // comma count sizes the result.
  for (const char c : text) {
    if (c == ',') {
      ++commas;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  std::vector<int> values;
  if (text.empty()) return values;
  values.reserve(commas + 1);
  constexpr size_t kShortNumber = 9;
  int value = 0;
  size_t digits = 0;
  for (const char c : text) {
    if (c == ',') {
      values.push_back(value);
      value = 0;
      digits = 0;
    } else if (++digits > kShortNumber) {
      // A tenth digit could overflow an int, so the list is declined whole and the values read so
      // far are dropped.
      return std::nullopt;
    } else {
      value = value * 10 + (c - '0');
    }
  }
  values.push_back(value);
  return values;
}

/// A two-level list of short numbers and nothing else, as "[[1,2],[3]]"; nothing when it holds anything more.
std::optional<std::vector<std::vector<int>>> readPlainIntList2(std::string_view text) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  // For "[[1,2],[3]]" this leaves "[1,2],[3]": the first list closes at 4, the comma at 5 is
  // stepped over, the second list runs from 6 to 8, and 9 is the end.
  text = text.substr(1, text.size() - 2);
  std::vector<std::vector<int>> lists;
  lists.reserve(static_cast<size_t>(std::ranges::count(text, '[')));
  for (size_t at = 0; at < text.size();) {
    const size_t close = text.find(']', at);
    if (text[at] != '[' || close == std::string_view::npos) return std::nullopt;
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    // Empty brackets hold one empty element, which reads as 0.
    std::optional<std::vector<int>> values = inside.empty() ? std::vector<int>{0} : readPlainIntList(inside);
    if (!values) return std::nullopt;
    lists.push_back(std::move(*values));
    at = close + 1;
    if (at == text.size()) break;
    if (text[at] != ',' || ++at == text.size()) return std::nullopt;
  }
  return lists;
}

}  // namespace

// Parsed in 64 bits and then cut to 32, so a number too large for int wraps instead of giving 0:
// 3000000000 becomes -1294967296.
int CfgUtil::readLeadingInt(std::string_view text) { return static_cast<int>(leadingNumber<int64_t>(text)); }

float CfgUtil::readFloat(std::string_view text) { return static_cast<float>(leadingNumber<double>(text)); }

int64_t CfgUtil::readDate(std::string_view text) { return leadingNumber<int64_t>(withoutBrackets(text)); }

engine::Size CfgUtil::readSize(std::string_view text) { return readPair<engine::Size>(text); }

engine::Vec2 CfgUtil::readPoint(std::string_view text) { return readPair<engine::Vec2>(text); }

// Three routes, cheapest first: "1,2" is read by the strict pass, "1,-2" is cut in place without a
// copy, and "[1, 2]" needs a copy with the space erased.
std::vector<int> CfgUtil::readIntList(std::string_view text) {
  if (std::optional<std::vector<int>> plain = readPlainIntList(text)) return std::move(*plain);
  const auto read = [](std::string_view piece) { return readInt(piece); };
  if (const auto plain = plainList(text)) return convertPieces(*plain, read);
  return convertPieces(withoutSpaces(withoutBrackets(text)), read);
}

std::vector<float> CfgUtil::readFloatList(std::string_view text) {
  if (const auto plain = plainList(text)) return convertPieces(*plain, readFloat);
  return convertPieces(withoutSpaces(withoutBrackets(text)), readFloat);
}

std::vector<std::string> CfgUtil::readStringList(std::string_view text) {
  // The pieces are views into the temporary without brackets, which is gone after this statement,
  // so each element becomes a string of its own.
  return convertPieces(withoutBrackets(text), [](std::string_view piece) {
    std::string element(piece);
    trim(&element);
    return element;
  });
}

std::vector<engine::Size> CfgUtil::readSizeList(std::string_view text) { return readPairList<engine::Size>(text); }

std::vector<engine::Vec2> CfgUtil::readPointList(std::string_view text) { return readPairList<engine::Vec2>(text); }

template <>
int CfgUtil::typeConvert<int>(std::string_view text) {
  return readInt(text);
}

template <>
float CfgUtil::typeConvert<float>(std::string_view text) {
  return leadingNumber<float>(text);
}

template <>
std::string CfgUtil::typeConvert<std::string>(std::string_view text) {
  text = withoutLeadingBlanks(text);
  return std::string(text.substr(0, text.find_first_of(kBlanks)));
}

template <class T>
std::vector<std::vector<T>> CfgUtil::parseVec2(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  // Only the lists one level inside the outer one count; what was read before a fault counts too. After the outer
  // list closes, a new one goes on filling it.
  std::vector<std::vector<T>> lists;
  // The outer bracket is no list of its own, hence the -1; the signed maximum keeps text without
  // brackets from wrapping to a huge reservation.
  lists.reserve(static_cast<size_t>(std::max<ptrdiff_t>(std::ranges::count(text, '[') - 1, 0)));
  size_t depth = 0;
  // Index of the latest bracket or comma: an element is the text between it and the next comma or
  // closing bracket.
  size_t lastDelimiter = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '[') {
      if (++depth == 2) {
        // Room for the elements up to the list's end, or to the next list inside it.
        size_t elements = 1;
        for (size_t next = at + 1; next < text.size() && text[next] != ']' && text[next] != '['; ++next) {
          elements += text[next] == ',' ? 1 : 0;
        }
        lists.emplace_back().reserve(elements);
      }
      lastDelimiter = at;
    } else if (c == ',' || c == ']') {
      // With no list open, a comma or closing bracket ends the reading; going on would let `depth`
      // wrap below 0.
      if (depth == 0) break;
      // After a closing bracket no element is pending, as the deeper list was skipped:
      // "[[1,[2],3]]" gives one list of 1 and 3. In "[[]]" the last delimiter is '[', so the empty
      // text is converted, to 0 for int.
      if (depth == 2 && text[lastDelimiter] != ']') {
        lists.back().push_back(typeConvert<T>(text.substr(lastDelimiter + 1, at - lastDelimiter - 1)));
      }
      if (c == ']') --depth;
      lastDelimiter = at;
    }
  }
  return lists;
}

// The template's body stands in this source file, so callers elsewhere can link only the element
// types instantiated here.
template std::vector<std::vector<int>> CfgUtil::parseVec2(std::string_view);
template std::vector<std::vector<float>> CfgUtil::parseVec2(std::string_view);
template std::vector<std::vector<std::string>> CfgUtil::parseVec2(std::string_view);

std::vector<std::vector<int>> CfgUtil::readIntList2(std::string_view text) {
  if (std::optional<std::vector<std::vector<int>>> plain = readPlainIntList2(text)) return std::move(*plain);
  return parseVec2<int>(text);
}

std::vector<std::vector<float>> CfgUtil::readFloatList2(std::string_view text) { return parseVec2<float>(text); }

std::vector<std::vector<std::string>> CfgUtil::readStringList2(std::string_view text) {
  return parseVec2<std::string>(text);
}

void CfgUtil::trim(std::string* text) { StringUtil::trim(text); }

}  // namespace velmora
