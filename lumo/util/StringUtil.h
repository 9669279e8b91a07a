#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

/// Helpers for byte strings that hold UTF-8. Those that take a pointer work in place and accept null.
class StringUtil {
 public:
  /// A count for getSubStringOfUTF8String: everything up to the end.
  static constexpr uint32_t kToEnd = UINT32_MAX;
  /// format() cuts its result to this many bytes.
  static constexpr size_t kMaxFormatLength = 2047;

  /// Removes leading and trailing spaces (U+0020 only).
  static void trim(std::string* text);
  /// Removes every space and ideographic space; tabs and line breaks stay.
  static void eraseWhiteSpaces(std::string* text);
  static void toLower(std::string* text);
  static void toUpper(std::string* text);

  /// Appends the pieces between separators, empty ones included. An empty text or separator appends nothing.
  static void split(std::string_view text, std::string_view separator, std::vector<std::string>* pieces);
  /// As split(), with each piece read as a number (0 when it is none).
  static void split2f(std::string_view text, std::string_view separator, std::vector<float>* numbers);
  static void split2i(std::string_view text, std::string_view separator, std::vector<int>* numbers);
  static void split2l(std::string_view text, std::string_view separator, std::vector<int64_t>* numbers);

  /// Replaces `from` until none is left, so occurrences that a replacement forms are replaced too. Where that could
  /// never end (as when `to` contains `from`) one pass is made. An empty `from` changes nothing.
  static void replace(std::string* text, std::string_view from, std::string_view to);

  /// All texts are UTF-8 already, so these only copy.
  static void gb2312Str2utf8Str(const std::string& source, std::string& output) { output = source; }
  static std::string gb2312Str2utf8Str(const std::string& source) { return source; }

  /// Whether the text consists of characters of one to three bytes. A last character that is cut short passes.
  static bool isUtf8(const char* text);
  /// `count` characters from the one at index `start`; empty when a malformed lead byte is met on the way.
  static std::string getSubStringOfUTF8String(std::string_view text, uint32_t start, uint32_t count);
  /// Display width: 1 for an ASCII character, 2 for any other.
  static int getCharacterLength(std::string_view text);

  [[gnu::format(printf, 1, 2)]] static std::string format(const char* format, ...);
  [[gnu::format(printf, 1, 0)]] static std::string formatVa(const char* format, va_list arguments);
};

}  // namespace lumo
