#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace velmora {

/// One argument of `formatText`: any integer, enumerator, floating-point number or text.
struct FormatArg {
  template <std::signed_integral T>
  FormatArg(T number) : value(int64_t{number}) {}
  template <std::unsigned_integral T>
  FormatArg(T number) : value(uint64_t{number}) {}
  template <class T>
  requires std::is_enum_v<T> FormatArg(T enumerator) : value(static_cast<int64_t>(enumerator)) {}
  FormatArg(double number) : value(number) {}
  FormatArg(const char* text) : value(std::string_view(text ? text : "")) {}
  FormatArg(const std::string& text) : value(std::string_view(text)) {}
  FormatArg(std::string_view text) : value(text) {}

  std::variant<int64_t, uint64_t, double, std::string_view> value;
};

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArg> args);

/// printf-style formatting that is safe with a pattern from the text or configuration tables. Each argument is printed
/// by its real type, so "%d" takes any integer and "%s" a `std::string`. A placeholder that has no argument, or one of
/// the wrong sort, is logged as an error; spare arguments are fine, and a "%" that starts no placeholder stays as it
/// is.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
  return formatTextWith(pattern, {FormatArg(args)...});
}

/// How a message writes a count after the name of what it counts, one way for all: "Spirit Pebble ×5".
std::string countedName(std::string_view name, int64_t count);
/// The count alone, for a message that writes it apart from the name: "×5".
std::string countMark(int64_t count);

}  // namespace velmora
