#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo {
class Label;
}

namespace velmora {

/// The UTF-8 characters of a text, one string each. A continuation byte that follows no lead byte is skipped, and a
/// character cut short by the end of the text is dropped.
std::vector<std::string> splitCharacters(std::string_view text);

/// A label this narrow draws nothing: its font lacks the character.
inline constexpr float kMissingGlyphWidth = 3;
bool lacksGlyph(const lumo::Label& label);

}  // namespace velmora
