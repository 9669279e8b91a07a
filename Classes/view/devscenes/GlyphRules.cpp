#include "Classes/view/devscenes/GlyphRules.h"

#include "lumo/widget/Label.h"

namespace velmora {
namespace {

/// The bytes that follow a lead byte in its character; -1 for a byte that leads none.
int continuationsAfter(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  if (lead < 0xFC) return 4;
  return 5;
}

}  // namespace

std::vector<std::string> splitCharacters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    const int following = continuationsAfter(static_cast<unsigned char>(text[at]));
    if (following < 0) {
      ++at;
      continue;
    }
    const size_t length = 1 + static_cast<size_t>(following);
    if (at + length > text.size()) break;
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

bool lacksGlyph(const lumo::Label& label) { return label.getContentSize().width <= kMissingGlyphWidth; }

}  // namespace velmora
