/*
 * Replaces the braced parts of a text with cell texts or computed numbers. A plain column name is
 * copied as text, while anything else is parsed and calculated in one pass, without a syntax tree.
 * The parsing methods share the unread remainder of the formula: each takes its part off the front
 * and returns a value. Cells come from the caller's scope, which may itself expand further
 * formulas to supply them.
 */
#include "devkit/assetbuild/tables/Formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "devkit/assetbuild/frame/Diagnostics.h"
#include "devkit/assetbuild/frame/Strings.h"

namespace assetbuild::tables {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
// The dot belongs to words so that a decimal such as 0.29 is read as one piece.
bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Blanks are not word characters, so a name with spaces around it goes to the evaluator and has to
// be a number.
bool isColumnName(std::string_view text) {
  return !text.empty() && !isDigit(text.front()) && std::ranges::all_of(text, isWordCharacter);
}

double numberIn(const std::string& cell) { return cell.empty() ? 0 : parseNumber(cell); }

/// Drops the fraction, forgiving the rounding error of a decimal factor: 0.29 * 100 is 29.
double wholePart(double value) { return std::trunc(value + std::copysign(1e-6, value)); }

/// Evaluates one formula by recursive descent, from the loosest operators to the tightest.
class Evaluator {
 public:
  Evaluator(std::string_view formula, FormulaScope& scope) : formula_(formula), rest_(formula), scope_(scope) {}

  long evaluate() {
    constexpr double kLimit = 1e15;
    const double value = comparison();
    // Leftover text means that the grammar stopped early, as in "1 2".
    if (!trim(rest_).empty()) fail("cannot read '" + std::string(rest_) + "'");
    // Written as a negation so that NaN fails too: 0 / 0 gives NaN and 1 / 0 infinity. The limit
    // also keeps the cast to long in range.
    if (!(std::abs(value) < kLimit)) fail("the value is not finite");
    return static_cast<long>(wholePart(value));
  }

 private:
  // Yields 1 or 0 for a comparison. Comparisons do not chain: "1 < 2 < 3" leaves "< 3" unread,
  // which evaluate() refuses.
  double comparison() {
    const double left = sum();
    if (accept("==")) return left == sum();
    if (accept("<")) return left < sum();
    if (accept(">")) return left > sum();
    return left;
  }

  double sum() {
    // Looping rather than recursing groups from the left: 10 - 3 - 2 is 5.
    for (double value = product();;) {
      if (accept("+")) {
        value += product();
      } else if (accept("-")) {
        value -= product();
      } else {
        return value;
      }
    }
  }

  double product() {
    for (double value = power();;) {
      if (accept("*")) {
        value *= power();
      } else if (accept("/")) {
        value /= power();
      } else if (accept("%")) {
        value = std::fmod(value, power());
      } else {
        return value;
      }
    }
  }

  // Recursing on the right groups powers from the right: 2^3^2 is 2^9 = 512. The minus binds more
  // loosely, so -2^2 is -4, yet an exponent may have its own sign.
  double power() {
    if (accept("-")) return -power();
    const double base = operand();
    return accept("^") ? std::pow(base, power()) : base;
  }

  double operand() {
    if (accept("(")) return closed(comparison());
    const std::string_view name = word();
    if (isDigit(name.front())) return parseNumber(name);
    if (!accept("(")) return numberIn(scope_.cell(name));
    // Handled before the arguments are evaluated, because prev takes a column's name and not its
    // value.
    if (name == "prev") return closed(numberIn(scope_.previous(word())));

    // At least one argument is read, which call() relies on for `front()`. All are evaluated, so
    // an unknown column throws even in the branch that "if" does not choose.
    std::vector<double> arguments{comparison()};
    while (accept(",")) arguments.push_back(comparison());
    return closed(call(name, arguments));
  }

  double call(std::string_view function, const std::vector<double>& arguments) const {
    const double first = arguments.front();
    if (function == "min") return std::ranges::min(arguments);
    if (function == "max") return std::ranges::max(arguments);
    if (function == "int" && arguments.size() == 1) return wholePart(first);
    // Rounds to a multiple of the second argument: round(17, 5) is 3 * 5 = 15.
    if (function == "round" && arguments.size() == 2) return std::round(first / arguments[1]) * arguments[1];
    if (function == "if" && arguments.size() == 3) return arguments[first != 0 ? 1 : 2];
    // The selector sits at index 0, so its value is already the right index: pick(2, 5, 8) gives
    // 8. The bounds keep the index within the choices.
    if (function == "pick" && first >= 1 && first < static_cast<double>(arguments.size())) {
      return arguments[static_cast<size_t>(first)];
    }
    fail("no function '" + std::string(function) + "' takes these arguments");
  }

  // Takes the token off the front if it is there; otherwise it drops leading blanks at most, so
  // callers can try one token after another.
  bool accept(std::string_view token) {
    rest_ = trim(rest_);
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  // The caller's argument is evaluated first, so the inner expression has been consumed by the
  // time the bracket is looked for.
  double closed(double value) {
    if (!accept(")")) fail("')' is missing");
    return value;
  }

  std::string_view word() {
    rest_ = trim(rest_);
    const std::string_view found(rest_.begin(), std::ranges::find_if_not(rest_, isWordCharacter));
    if (found.empty()) fail("a number or a name is missing");
    rest_.remove_prefix(found.size());
    return found;
  }

  [[noreturn]] void fail(const std::string& why) const { throw SourceError("{" + std::string(formula_) + "}: " + why); }

  std::string_view formula_;
  std::string_view rest_;
  FormulaScope& scope_;
};

}  // namespace

std::string expandFormulas(std::string_view text, FormulaScope& scope) {
  std::string result;
  for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw SourceError("'}' is missing");
    const std::string_view formula = text.substr(open + 1, close - open - 1);
    result += text.substr(0, open);
    // Inserted text goes straight to the result and is not searched for braces again.
    result += isColumnName(formula) ? scope.cell(formula) : std::to_string(Evaluator(formula, scope).evaluate());
    text.remove_prefix(close + 1);
  }
  return result += text;
}

}  // namespace assetbuild::tables
