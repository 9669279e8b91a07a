#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// What a player may call a role and say to others, judged alike by the role creation scene and the server, and how
/// a name that an older database holds beyond that is shown.
namespace velmora::rules {

/// The widest name by `lumo::StringUtil::getCharacterLength`: twelve ASCII letters, or six wide characters.
constexpr int kWidestName = 12;
/// The longest name in bytes: six characters of four bytes each.
constexpr size_t kLongestName = 24;

enum class NameFault {
  None,
  Empty,
  TooLong,
  /// Not UTF-8; holding a control, format, zero-width or noncharacter, or a mark with nothing to carry it; or with a
  /// space at either end.
  NotAllowed,
};

/// Whether a role may be called so. A name that is both too long and not allowed is too long, as the length is the
/// first thing that the role creation scene tells.
NameFault nameFault(std::string_view name);

/// Whether a player's text may be shown to others as it stands: UTF-8 with no control, format or noncharacter and no
/// mark with nothing to carry it, and with something in it that shows.
bool isShowable(std::string_view text);

/// A saved name as lists and messages show it: as it stands when it keeps to the rule, else only the characters of it
/// that the rule allows, as many as fit, or "?" when none of them shows.
std::string shownName(std::string_view saved);

/// The form in which names that read alike are one (their compatibility composition, NFKC), for telling whether a
/// name is taken and for finding a role by name. Text that is not UTF-8 is its own key.
std::string nameKey(std::string_view name);

}  // namespace velmora::rules
