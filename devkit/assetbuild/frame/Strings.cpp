/*
 * Small text helpers for reading sources and manifests; `trim` returns a view into its argument,
 * the others return values of their own.
 */
#include "devkit/assetbuild/frame/Strings.h"

#include <charconv>
#include <cmath>

#include "devkit/assetbuild/frame/Diagnostics.h"

namespace assetbuild {

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
  // Starts with one piece, so the result is never empty: "" gives one empty piece, "a/" gives "a"
  // and "".
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string unescape(std::string_view text) {
  constexpr std::string_view kEscapes = "nt\"\\";
  constexpr std::string_view kMeanings = "\n\t\"\\";
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // The two tables pair up by index. An unknown escape or a final backslash stays as it is.
    const size_t escape = text[i] == '\\' && i + 1 < text.size() ? kEscapes.find(text[i + 1]) : std::string_view::npos;
    if (escape == std::string_view::npos) {
      result += text[i];
    } else {
      result += kMeanings[escape];
      ++i;
    }
  }
  return result;
}

double parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12px" fails because parsing stops at the "p"; "inf" parses but is not finite.
  if (fault != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw SourceError("'" + std::string(text) + "' is not a number");
  }
  return value;
}

}  // namespace assetbuild
