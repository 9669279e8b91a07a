/*
 * Edits, splits, measures and formats UTF-8 text held as bytes. The split functions share one
 * template and differ only in how a piece is converted. replace() chooses between a loop that
 * rescans what it has just written and one that skips past it. Characters are measured by their
 * lead bytes.
 */
#include "lumo/util/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lumo {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length of the character that starts with this byte, or 0 when none can.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // The leading one bits give the length: 0xE3 is 1110 0011, so three bytes. A continuation byte
  // such as 0x80 fits no pattern and yields 0.
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

template <class T, class Convert>
void splitAs(std::string_view text, std::string_view separator, std::vector<T>* out, Convert convert) {
  if (text.empty() || separator.empty() || !out) return;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // For the last piece `end` is npos, and the oversized count makes substr take the rest. "a,,b"
    // gives "a", "" and "b"; "a," gives "a" and "".
    out->push_back(convert(std::string(text.substr(start, end - start))));
    if (end == std::string_view::npos) return;
    start = end + separator.size();
  }
}

void replaceInOnePass(std::string& text, std::string_view from, std::string_view to) {
  // Resuming behind the inserted text keeps it from being matched again, so this ends even when
  // `to` contains `from`: "a" to "aa" turns "aba" into "aabaa".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

/// Replaces the leftmost occurrence until none is left. Some growing replacements keep forming new occurrences with
/// their neighbours, so this gives up (false) after far more steps than any sensible pair needs.
bool replaceUntilNoneLeft(std::string& text, std::string_view from, std::string_view to) {
  size_t stepsLeft = std::max<size_t>(text.size() * 16, 4096);
  // A newly formed occurrence can start before the replacement, so the search steps back by the
  // length of `from`, but not past 0. Removing "ab" from "aabb" leaves "ab", which is found at 0
  // and removed as well.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at - std::min(at, from.size()))) {
    if (stepsLeft-- == 0) return false;
    text.replace(at, from.size(), to);
  }
  return true;
}

}  // namespace

void StringUtil::trim(std::string* text) {
  if (!text) return;
  // For a text of spaces only, npos + 1 wraps to 0 and everything is erased; the next line then
  // has nothing left to do.
  text->erase(text->find_last_not_of(' ') + 1);
  text->erase(0, text->find_first_not_of(' '));
}

void StringUtil::eraseWhiteSpaces(std::string* text) {
  if (!text) return;
  std::erase(*text, ' ');
  replaceInOnePass(*text, kIdeographicSpace, "");
}

void StringUtil::toLower(std::string* text) {
  if (!text) return;
  for (char& c : *text) {
    // Only ASCII letters change, whatever the locale; the bytes of longer characters lie outside
    // this range and stay intact.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
}

void StringUtil::toUpper(std::string* text) {
  if (!text) return;
  for (char& c : *text) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  }
}

void StringUtil::split(std::string_view text, std::string_view separator, std::vector<std::string>* pieces) {
  splitAs(text, separator, pieces, [](std::string piece) { return piece; });
}

void StringUtil::split2f(std::string_view text, std::string_view separator, std::vector<float>* numbers) {
  splitAs(text, separator, numbers,
          [](const std::string& piece) { return static_cast<float>(std::strtod(piece.c_str(), nullptr)); });
}

void StringUtil::split2i(std::string_view text, std::string_view separator, std::vector<int>* numbers) {
  splitAs(text, separator, numbers, [](const std::string& piece) { return std::atoi(piece.c_str()); });
}

void StringUtil::split2l(std::string_view text, std::string_view separator, std::vector<int64_t>* numbers) {
  splitAs(text, separator, numbers, [](const std::string& piece) { return std::atoll(piece.c_str()); });
}

void StringUtil::replace(std::string* text, std::string_view from, std::string_view to) {
  if (!text || from.empty() || text->find(from) == std::string::npos) return;
  // Working on a copy keeps the original for the fallback below, and lets `from` and `to` be views
  // into the text itself.
  std::string result = *text;
  if (to.find(from) != std::string_view::npos || !replaceUntilNoneLeft(result, from, to)) {
    // The attempt that gave up has left a partly replaced text, so the single pass starts again
    // from the original.
    result = *text;
    replaceInOnePass(result, from, to);
  }
  *text = std::move(result);
}

bool StringUtil::isUtf8(const char* text) {
  for (std::string_view rest = text ? text : ""; !rest.empty();) {
    const size_t length = sequenceLength(rest.front());
    if (length == 0 || length > 3) return false;
    // A text cut at a byte limit ends here: the two bytes E3 80 pass as the start of a three-byte
    // character. It also keeps the range below within the text.
    if (length > rest.size()) return true;
    if (!std::ranges::all_of(rest.substr(1, length - 1), isContinuationByte)) return false;
    rest.remove_prefix(length);
  }
  return true;
}

std::string StringUtil::getSubStringOfUTF8String(std::string_view text, uint32_t start, uint32_t count) {
  // The sum needs 64 bits: start 2 with kToEnd is 4294967297, which would wrap to 1 in 32 bits and
  // select nothing.
  const uint64_t end = uint64_t{start} + count;
  size_t first = std::string_view::npos;
  size_t at = 0;
  for (uint64_t index = 0; index < end && at < text.size(); ++index) {
    if (index == start) first = at;
    const size_t length = sequenceLength(text[at]);
    if (length == 0) return {};
    at += length;
  }
  // `first` is unset when `start` lies at or past the end, or `count` is 0. `at` may have run past
  // a last character that is cut short; substr stops at the end of the text.
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, at - first));
}

int StringUtil::getCharacterLength(std::string_view text) {
  int width = 0;
  for (const unsigned char byte : text) {
    // Each character counts once, at its first byte: "a" followed by E3 80 80 has width 3.
    if (!isContinuationByte(byte)) width += byte < 0x80 ? 1 : 2;
  }
  return width;
}

std::string StringUtil::format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatVa(format, arguments);
  va_end(arguments);
  return text;
}

std::string StringUtil::formatVa(const char* format, va_list arguments) {
  char buffer[kMaxFormatLength + 1];
  // Longer output is cut by bytes, possibly inside a character. The call uses up `arguments`, so a
  // caller must not read them again.
  if (std::vsnprintf(buffer, sizeof buffer, format, arguments) < 0) return {};
  return buffer;
}

}  // namespace lumo
