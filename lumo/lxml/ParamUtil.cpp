/*
 * Turns attribute text into numbers, colours, sizes and enumerators. Most readers first bring the
 * text into its normal form, then look it up among keywords or hand it to the C number functions,
 * which read as far as they can and give 0 for no number. No state is kept, but operands that name
 * the window size ask the Director at the time of the call.
 */
#include "lumo/lxml/ParamUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Director.h"
#include "lumo/util/StringUtil.h"

namespace lumo {
namespace {

template <class T>
using Keywords = std::initializer_list<std::pair<std::string_view, T>>;

// Gives nullopt rather than a default, so that a keyword whose value is false or 0 still counts as
// found.
template <class T>
std::optional<T> lookUp(std::string_view word, Keywords<T> keywords) {
  for (const auto& [keyword, value] : keywords) {
    if (word == keyword) return value;
  }
  return std::nullopt;
}

// Only the text is normalised, so the keywords in the tables must be written in lower case and
// without spaces.
template <class T>
T readKeyword(const std::string& text, T fallback, Keywords<T> keywords) {
  return lookUp(ParamUtil::normalize(text), keywords).value_or(fallback);
}

std::string withoutSpaces(std::string text) {
  StringUtil::eraseWhiteSpaces(&text);
  return text;
}

// Reads the longest numeric start: "12px" gives 12, and "" or "abc" gives 0.
float toNumber(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

float toOperand(const std::string& word) {
  if (word == "winwidth") return engine::Director::getInstance().getWinSize().width;
  if (word == "winheight") return engine::Director::getInstance().getWinSize().height;
  return toNumber(word);
}

template <size_t Count>
std::array<float, Count> readNumbers(const std::string& text) {
  std::vector<float> numbers;
  StringUtil::split2f(withoutSpaces(text), ",", &numbers);
  std::array<float, Count> result{};
  // Surplus numbers are ignored: "1,2,3" read as two gives 1 and 2, while "1,2" read as four gives
  // four zeros.
  if (numbers.size() >= Count) std::copy_n(numbers.begin(), Count, result.begin());
  return result;
}

std::optional<Color> namedColor(std::string_view word) {
  return lookUp<Color>(word, {{"white", Color::kWhite},
                              {"yellow", Color::kYellow},
                              {"blue", Color::kBlue},
                              {"green", Color::kGreen},
                              {"red", Color::kRed},
                              {"magenta", Color::kMagenta},
                              {"black", Color::kBlack},
                              {"orange", Color::kOrange},
                              {"gray", Color::kGray},
                              {"grey", Color::kGray}});
}

// Blue begins at index 5, so in a word of this length substr yields an empty string, which reads
// as 0. In a shorter word substr would throw.
constexpr size_t kShortestColor = 5;  // "#rrgg", whose blue is 0
constexpr size_t kOpaqueColor = 7;
constexpr size_t kColorWithAlpha = 9;

/// Channels stand at fixed places behind a first character that is skipped, whatever it is.
int hexChannel(const std::string& word, size_t channel) {
  // In "#ff8000" channel 1 starts at index 3, and its "80" gives 128.
  return static_cast<int>(std::strtol(word.substr(1 + 2 * channel, 2).c_str(), nullptr, 16));
}

Color hexColor(const std::string& word) { return {hexChannel(word, 0), hexChannel(word, 1), hexChannel(word, 2)}; }

}  // namespace

std::string ParamUtil::normalize(std::string text) {
  StringUtil::toLower(&text);
  return withoutSpaces(std::move(text));
}

float ParamUtil::readFloat(const std::string& text) {
  const std::string word = normalize(text);
  // The order of this list decides, not the order in the text. With '-' last, a sign can follow
  // another operator: "10*-2" splits at '*' and gives -20, and "5+-3" gives 2. For "-5" the part
  // before the operator is empty and reads as 0, hence 0 - 5.
  for (const char operation : {'*', '/', '+', '-'}) {
    const size_t at = word.find(operation);
    if (at == std::string::npos) continue;
    // A leading minus is a subtraction from nothing, and what lies between two operators is dropped.
    const float first = toOperand(word.substr(0, at));
    const float last = toOperand(word.substr(word.rfind(operation) + 1));
    switch (operation) {
      case '*': return first * last;
      case '/': return first / last;
      case '+': return first + last;
      default: return first - last;
    }
  }
  return toOperand(word);
}

float ParamUtil::converStr2Float(const std::string& text) { return toOperand(normalize(text)); }

bool ParamUtil::namesWindowSize(const std::string& text) {
  const std::string word = normalize(text);
  // Searches within the text, so expressions such as "winwidth/2" count too.
  return word.find("winwidth") != std::string::npos || word.find("winheight") != std::string::npos;
}

// Knows no operators or window names: "10+5" gives 10 and "12.7" gives 12.
int ParamUtil::readInt(const std::string& text) { return std::atoi(withoutSpaces(text).c_str()); }

uint32_t ParamUtil::readUInt(const std::string& text) { return std::max(readInt(text), 0); }

float ParamUtil::readPercent(const std::string& text) { return toNumber(withoutSpaces(text)); }

bool ParamUtil::readBool(const std::string& text) {
  return readKeyword(text, false, {{"yes", true}, {"true", true}, {"1", true}});
}

Rect ParamUtil::readRect(const std::string& text) {
  const auto [x, y, width, height] = readNumbers<4>(text);
  return {x, y, width, height};
}

Size ParamUtil::readSize(const std::string& text) {
  const auto [width, height] = readNumbers<2>(text);
  return {width, height};
}

Vec2 ParamUtil::readVec2(const std::string& text) { return readSize(text).toVec2(); }

Color ParamUtil::readColor3B(const std::string& text) {
  const std::string word = normalize(text);
  // Names go first, because "white" is long enough to pass for a hex colour below.
  if (const auto named = namedColor(word)) return *named;
  // Anything behind the third channel is ignored, so "#ff000080" is opaque red.
  return word.size() < kShortestColor ? Color::kBlack : hexColor(word);
}

Color ParamUtil::readColor4B(const std::string& text) {
  const std::string word = normalize(text);
  if (const auto named = namedColor(word)) return *named;
  // Lengths must match exactly here: "#ff000080" gets an alpha of 128, while "#ff00", which
  // readColor3B accepts, is black.
  if (word.size() == kColorWithAlpha) return hexColor(word).withAlpha(hexChannel(word, 3));
  return word.size() == kOpaqueColor ? hexColor(word) : Color::kBlack;
}

VAlign ParamUtil::readValign(const std::string& text) {
  using enum VAlign;
  // "bottom" needs no entry: it gives the fallback, as does any unknown word.
  return readKeyword(text, Bottom, {{"top", Top}, {"middle", Middle}, {"center", Middle}});
}

HAlign ParamUtil::readHalign(const std::string& text) {
  using enum HAlign;
  return readKeyword(text, Left, {{"right", Right}, {"middle", Middle}, {"center", Middle}});
}

// The engine numbers its text alignments as we do ours.
engine::TextVAlign ParamUtil::readTextValign(const std::string& text) {
  return static_cast<engine::TextVAlign>(readValign(text));
}

engine::TextHAlign ParamUtil::readTextHalign(const std::string& text) {
  return static_cast<engine::TextHAlign>(readHalign(text));
}

ScrollDirection ParamUtil::readScrollDirection(const std::string& text) {
  using enum ScrollDirection;
  return readKeyword(
      text, Any,
      {{"horizontal", Horizontal}, {"h", Horizontal}, {"vertical", Vertical}, {"v", Vertical}, {"auto", Auto}});
}

LayoutType ParamUtil::readLayoutType(const std::string& text) {
  using enum LayoutType;
  // "vertical" comes out through the fallback. That differs from LayoutParam, which starts as
  // Horizontal.
  return readKeyword(text, Vertical,
                     {{"horizontal", Horizontal}, {"h", Horizontal}, {"tile", Tile}, {"absolute", Absolute}});
}

void ParamUtil::readStringList(const std::string& text, std::vector<std::string>* pieces) {
  // Copied because trim works in place. Spaces behind a comma stay: " a, b " gives "a" and " b".
  std::string trimmed = text;
  StringUtil::trim(&trimmed);
  StringUtil::split(trimmed, ",", pieces);
}

}  // namespace lumo
