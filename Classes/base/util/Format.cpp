/*
 * Fills printf-style patterns without relying on them to match their arguments. The pattern is
 * walked from left to right; each placeholder found takes the next argument, and the overload of
 * `fill` for that argument's type decides whether the conversion suits it. The C formatter then
 * gets a conversion chosen here to match the real type, while a mismatch falls back to `plainText`
 * and one logged error at the end.
 */
#include "Classes/base/util/Format.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "lumo/util/StringUtil.h"

namespace velmora {
namespace {

constexpr std::string_view kIntegerConversions = "diuxXo";
constexpr std::string_view kRealConversions = "fFeEgG";

bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

struct Placeholder {
  std::string options;  ///< "%" with flags, width and precision
  char conversion;
  size_t length;  ///< in the pattern
};

/// Reads the placeholder that `text` starts with. The space flag is not one: "50% chance" is prose.
std::optional<Placeholder> readPlaceholder(std::string_view text) {
  // `find_first_not_of` gives npos when everything matches; clamped to the size, the result still
  // works as a position.
  const auto skip = [text](std::string_view set, size_t from) {
    return std::min(text.find_first_not_of(set, from), text.size());
  };
  constexpr std::string_view kDigits = "0123456789";
  size_t optionsEnd = skip(kDigits, skip("-+#0", 1));
  if (text.substr(optionsEnd).starts_with('.')) optionsEnd = skip(kDigits, optionsEnd + 1);

  // Length modifiers are skipped and not kept: "%05lld" gives options "%05", conversion 'd' and
  // length 6.
  const size_t at = skip("hljzL", optionsEnd);
  if (at == text.size()) return std::nullopt;
  const char conversion = text[at];
  if (!isOneOf(conversion, "sc") && !isOneOf(conversion, kIntegerConversions) &&
      !isOneOf(conversion, kRealConversions)) {
    return std::nullopt;
  }
  return Placeholder{std::string(text.substr(0, optionsEnd)), conversion, at + 1};
}

template <class T>
std::string print(const Placeholder& placeholder, const std::string& conversion, T value) {
  return lumo::StringUtil::format((placeholder.options + conversion).c_str(), value);
}

/// Nothing when the argument is of the wrong sort.
std::optional<std::string> fill(const Placeholder& placeholder, std::string_view text) {
  if (placeholder.conversion != 's') return std::nullopt;
  // A `string_view` need not end in a null character, so the formatter gets a copy.
  return placeholder.options == "%" ? std::string(text) : print(placeholder, "s", std::string(text).c_str());
}

std::optional<std::string> fill(const Placeholder& placeholder, double number) {
  if (!isOneOf(placeholder.conversion, kRealConversions)) return std::nullopt;
  return print(placeholder, {placeholder.conversion}, number);
}

template <std::integral T>
std::optional<std::string> fill(const Placeholder& placeholder, T number) {
  switch (placeholder.conversion) {
    case 'c': return print(placeholder, "c", static_cast<int>(number));
    case 'd':
    case 'i':
    // The argument's signedness decides, not the pattern's: -1 under "%u" prints as "-1". The 'j'
    // matches the 64-bit types of `FormatArg`.
    case 'u': return print(placeholder, std::is_signed_v<T> ? "jd" : "ju", number);
    case 'x':
    case 'X':
    case 'o': return print(placeholder, {'j', placeholder.conversion}, number);
    // Real conversions take integers too, so 5 under "%.1f" gives "5.0"; 's' is refused by that
    // overload.
    default: return fill(placeholder, static_cast<double>(number));
  }
}

std::string plainText(std::string_view text) { return std::string(text); }
std::string plainText(double number) { return lumo::StringUtil::format("%g", number); }
std::string plainText(std::integral auto number) { return std::to_string(number); }

}  // namespace

std::string formatTextWith(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string result;
  bool fits = true;
  const FormatArg* next = args.begin();
  for (std::string_view rest = pattern; !rest.empty();) {
    const auto placeholder = rest.front() == '%' ? readPlaceholder(rest) : std::nullopt;
    if (!placeholder) {
      result += rest.front();
      // "%%" is not a placeholder; one '%' is written and both are consumed.
      rest.remove_prefix(rest.starts_with("%%") ? 2 : 1);
      continue;
    }
    rest.remove_prefix(placeholder->length);
    // The placeholder has already been removed, so nothing is printed in its place.
    if (next == args.end()) {
      fits = false;
      continue;
    }
    const auto append = [&](auto value) {
      const auto filled = fill(*placeholder, value);
      fits = fits && filled;
      result += filled ? *filled : plainText(value);
    };
    // The argument is used up even when it does not fit, which keeps later ones in step: "%d %s"
    // with "a" and "b" gives "a b".
    std::visit(append, (next++)->value);
  }
  if (!fits) engine::logError("the text \"%s\" does not fit its arguments", std::string(pattern).c_str());
  return result;
}

std::string countMark(int64_t count) { return "\u00d7" + std::to_string(count); }

std::string countedName(std::string_view name, int64_t count) { return std::string(name) + " " + countMark(count); }

}  // namespace velmora
