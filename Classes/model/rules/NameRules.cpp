#include "Classes/model/rules/NameRules.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "lumo/util/StringUtil.h"

namespace velmora::rules {
namespace {

/// How a character reads in a player's text.
enum class Kind {
  /// Bytes that are no well-formed UTF-8: a stray continuation byte, an overlong form, a surrogate, a value beyond
  /// U+10FFFF or a sequence cut short.
  Broken,
  /// Never shown: the controls, the line and paragraph separators, the format characters (among them the zero-width
  /// ones and those that turn the direction of the text) and the noncharacters.
  Unshowable,
  /// Shows only between what does.
  Space,
  /// Takes no room and draws nothing: the fillers, the variation selectors, the grapheme joiner, the blank braille
  /// cell and what is kept for more of them. Text may carry them (an emoji's selector), but a name holds none.
  Invisible,
  /// A combining mark with nothing before it to carry it: at the start, or after a space.
  LoneMark,
  /// Everything else, the marks over it included.
  Shows,
};

/// Draws nothing, yet is no default-ignorable character.
constexpr UChar32 kBlankBraille = 0x2800;

Kind kindOf(UChar32 code, bool carried) {
  if (code < 0) return Kind::Broken;
  const uint32_t category = U_GET_GC_MASK(code);
  if ((category & (U_GC_CC_MASK | U_GC_CF_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK)) != 0 ||
      u_hasBinaryProperty(code, UCHAR_NONCHARACTER_CODE_POINT))
    return Kind::Unshowable;
  if ((category & U_GC_ZS_MASK) != 0) return Kind::Space;
  if (u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || code == kBlankBraille) return Kind::Invisible;
  if ((category & U_GC_M_MASK) != 0 && !carried) return Kind::LoneMark;
  return Kind::Shows;
}

/// Calls `visit` with the kind of each character and its bytes; broken bytes come as one piece of each ill-formed
/// sequence. A mark is carried by what shows before it, across what draws nothing or is left out of the text.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  bool carried = false;
  for (int32_t at = 0; at < length;) {
    const int32_t from = at;
    UChar32 code = 0;
    U8_NEXT(bytes, at, length, code);
    const Kind kind = kindOf(code, carried);
    if (kind == Kind::Shows) carried = true;
    if (kind == Kind::Space || kind == Kind::LoneMark) carried = false;
    visit(kind, text.substr(static_cast<size_t>(from), static_cast<size_t>(at - from)));
  }
}

bool mayStandInName(Kind kind) { return kind == Kind::Shows || kind == Kind::Space; }

bool fits(std::string_view name) {
  return name.size() <= kLongestName && lumo::StringUtil::getCharacterLength(name) <= kWidestName;
}

}  // namespace

NameFault nameFault(std::string_view name) {
  if (name.empty()) return NameFault::Empty;
  // The bytes first: the width counts no continuation byte of text that is not UTF-8.
  if (!fits(name)) return NameFault::TooLong;
  // A space at either end reads as nothing: the name would pass for the one without it.
  bool allowed = true;
  bool atFront = true;
  Kind last = Kind::Shows;
  forEachCharacter(name, [&](Kind kind, std::string_view) {
    allowed = allowed && mayStandInName(kind) && !(atFront && kind == Kind::Space);
    atFront = false;
    last = kind;
  });
  return allowed && last != Kind::Space ? NameFault::None : NameFault::NotAllowed;
}

bool isShowable(std::string_view text) {
  bool allowed = true;
  bool shows = false;
  forEachCharacter(text, [&](Kind kind, std::string_view) {
    allowed = allowed && kind != Kind::Broken && kind != Kind::Unshowable && kind != Kind::LoneMark;
    shows = shows || kind == Kind::Shows;
  });
  return allowed && shows;
}

std::string shownName(std::string_view saved) {
  if (saved.empty() || nameFault(saved) == NameFault::None) return std::string(saved);
  std::string shown;
  std::string spaces;  // shown only once something follows them
  bool full = false;
  forEachCharacter(saved, [&](Kind kind, std::string_view bytes) {
    if (full || !mayStandInName(kind)) return;
    if (kind == Kind::Space) {
      if (!shown.empty()) spaces += bytes;
      return;
    }
    std::string longer = shown + spaces + std::string(bytes);
    full = !fits(longer);
    if (full) return;
    shown = std::move(longer);
    spaces.clear();
  });
  return nameFault(shown) == NameFault::None ? shown : std::string("?");
}

std::string nameKey(std::string_view name) {
  bool wellFormed = true;
  forEachCharacter(name, [&](Kind kind, std::string_view) { wellFormed = wellFormed && kind != Kind::Broken; });
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normal = icu::Normalizer2::getNFKCInstance(status);
  if (!wellFormed || U_FAILURE(status)) return std::string(name);
  std::string key;
  icu::StringByteSink<std::string> sink(&key);
  normal->normalizeUTF8(0, icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), sink, nullptr, status);
  return U_SUCCESS(status) ? key : std::string(name);
}

}  // namespace velmora::rules
