#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// The characters of a text. A malformed sequence reads as one replacement character.
std::u32string decode(std::string_view text);

/// Adds one character to a text.
void append(std::string& text, char32_t character);

/// The number of characters, as `decode` counts them.
size_t length(std::string_view text);

/// The byte at which the character with that index starts; the text's size for an index beyond its end.
size_t offsetOf(std::string_view text, size_t index);

}  // namespace engine::utf8
