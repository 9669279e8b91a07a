#include "Classes/model/rules/NameRules.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "lumo/util/StringUtil.h"

namespace velmora::rules {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

/// The controls, the line and paragraph separators and the format characters (among them the zero-width ones and
/// those that turn the direction of the text), which no shown text may hold.
constexpr Range kUnshowable[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};
/// Letters and marks that take no room or draw nothing: the fillers, the variation selectors, the grapheme joiner,
/// the blank braille cell and what is kept for more of them. Text may carry them (an emoji's selector), but they show
/// nothing, and a name holds none.
constexpr Range kInvisible[] = {
    {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180D}, {0x180F, 0x180F}, {0x2065, 0x2065},
    {0x2800, 0x2800}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0000, 0xE0FFF},
};
/// The spaces, which show only between what does.
constexpr Range kSpaces[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

bool isIn(std::span<const Range> ranges, char32_t code) {
  return std::ranges::any_of(ranges, [code](const Range& range) { return range.first <= code && code <= range.last; });
}

/// Stands for a byte that starts no well-formed character.
constexpr char32_t kBroken = 0xFFFFFFFF;

struct Character {
  char32_t code;
  size_t length;  ///< in bytes; 1 for a broken one
};

/// The forms of a character of more than one byte: its lead bytes, its length, the bits of the lead that it keeps, and
/// the least value that needs that length.
struct Form {
  unsigned char firstLead;
  unsigned char lastLead;
  size_t length;
  unsigned char leadBits;
  char32_t lowest;
};
constexpr Form kForms[] = {{0xC2, 0xDF, 2, 0x1F, 0x80}, {0xE0, 0xEF, 3, 0x0F, 0x800}, {0xF0, 0xF4, 4, 0x07, 0x10000}};

/// The character at the front of a text that is not empty. Only the shortest form of a scalar value is one: a stray
/// continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF and a sequence cut short are broken.
Character frontOf(std::string_view text) {
  const auto byteAt = [text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byteAt(0);
  if (lead < 0x80) return {lead, 1};
  const auto* form = std::ranges::find_if(
      kForms, [lead](const Form& form) { return form.firstLead <= lead && lead <= form.lastLead; });
  if (form == std::end(kForms) || text.size() < form->length) return {kBroken, 1};
  char32_t code = lead & form->leadBits;
  for (size_t at = 1; at < form->length; ++at) {
    if ((byteAt(at) & 0xC0u) != 0x80u) return {kBroken, 1};
    code = code << 6 | (byteAt(at) & 0x3Fu);
  }
  if (code < form->lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kBroken, 1};
  return {code, form->length};
}

/// Calls `visit` with each character and its bytes, the broken ones a byte at a time.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const Character character = frontOf(text);
    visit(character.code, text.substr(0, character.length));
    text.remove_prefix(character.length);
  }
}

bool mayStandInName(char32_t code) { return code != kBroken && !isIn(kUnshowable, code) && !isIn(kInvisible, code); }

}  // namespace

NameFault nameFault(std::string_view name) {
  if (name.empty()) return NameFault::Empty;
  // The bytes first: the width counts no continuation byte of text that is not UTF-8.
  if (name.size() > kLongestName || lumo::StringUtil::getCharacterLength(name) > kWidestName) return NameFault::TooLong;
  bool allowed = true;
  bool shows = false;
  forEachCharacter(name, [&](char32_t code, std::string_view) {
    allowed = allowed && mayStandInName(code);
    shows = shows || !isIn(kSpaces, code);
  });
  return allowed && shows ? NameFault::None : NameFault::NotAllowed;
}

bool isShowable(std::string_view text) {
  bool allowed = true;
  bool shows = false;
  forEachCharacter(text, [&](char32_t code, std::string_view) {
    allowed = allowed && code != kBroken && !isIn(kUnshowable, code);
    shows = shows || (!isIn(kSpaces, code) && !isIn(kInvisible, code));
  });
  return allowed && shows;
}

std::string shownName(std::string_view saved) {
  if (saved.empty() || nameFault(saved) == NameFault::None) return std::string(saved);
  std::string shown;
  bool full = false;
  forEachCharacter(saved, [&](char32_t code, std::string_view bytes) {
    if (full || !mayStandInName(code)) return;
    const std::string longer = shown + std::string(bytes);
    full = longer.size() > kLongestName || lumo::StringUtil::getCharacterLength(longer) > kWidestName;
    if (!full) shown = longer;
  });
  return nameFault(shown) == NameFault::None ? shown : std::string("?");
}

}  // namespace velmora::rules
