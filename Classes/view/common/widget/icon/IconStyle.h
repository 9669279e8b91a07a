#pragma once

#include <string>
#include <string_view>

#include "engine/base/Color.h"

namespace lumo {
class Label;
}

/// What the icons of items, heroes and properties have in common.
namespace velmora {

enum class IconSize { Small = 1, Medium = 2, Large = 3 };

/// What touching an icon tells about the thing it shows.
enum class TipsType {
  Floating = 0,  ///< a card, for as long as the finger stays
  Intro = 1,     ///< the introduction panel
  Origin = 2,    ///< the popup that says where to obtain it
  None = 3,
};

namespace IconStyle {

inline constexpr char kBlankPicture[] = "blank.png";
inline constexpr char kStarPicture[] = "story_2/star_11.png";
inline constexpr engine::Color kPressedTint{125, 125, 125};

/// "small" and "medium", in any case and spacing; any other word is large.
IconSize parseSize(const std::string& text);
/// The width and height of an icon.
constexpr float sideOf(IconSize size) { return size == IconSize::Small ? 54 : size == IconSize::Medium ? 86 : 96; }

/// "white" to "orange" for the item qualities 1 to 5, otherwise "empty".
std::string_view qualityName(int quality);
/// The pictures for a quality name. Small icons use those of the medium ones.
std::string framePicture(std::string_view quality, IconSize size);
std::string backgroundPicture(std::string_view quality, IconSize size);
/// A picture that a table names, below the image directory; the blank one for an empty name.
std::string resPicture(const std::string& name);

/// A label for a number on an icon: white with a thin black outline.
lumo::Label* createNumberLabel(int fontSize);

}  // namespace IconStyle
}  // namespace velmora
