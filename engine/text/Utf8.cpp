/*
 * Reads and writes UTF-8. Decoding, counting and index lookup all advance through the same step,
 * so a character index means the same to each of them, even in malformed text.
 */
#include "engine/text/Utf8.h"

#include <bit>

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character that starts at `offset` and moves past it.
char32_t next(std::string_view text, size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset++]);
  if (lead < 0x80) return lead;

  // The run of leading one bits is the sequence's length: three for 0xE2. A single one marks a
  // continuation byte, which cannot start a character.
  const int bytes = std::countl_one(lead);
  if (bytes < 2 || bytes > 4) return kReplacement;
  char32_t character = lead & (0x7F >> bytes);
  for (int i = 1; i < bytes; ++i) {
    // The byte that breaks a sequence stays unread and starts the next character, so 0xE2 followed
    // by 'A' gives the replacement and then 'A'.
    if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text[offset++] & 0x3F);
  }
  return character;
}

}  // namespace

std::u32string decode(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (size_t offset = 0; offset < text.size();) characters += next(text, offset);
  return characters;
}

void append(std::string& text, char32_t character) {
  constexpr unsigned kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
  // 0x20AC has two trailing bytes, so the lead is 0xE0 | 0x2 = 0xE2; the loop then adds 0x82 and
  // 0xAC.
  text += static_cast<char>(kLeadBits[trailing] | character >> 6 * trailing);
  while (trailing-- > 0) text += static_cast<char>(0x80 | (character >> 6 * trailing & 0x3F));
}

size_t length(std::string_view text) {
  size_t count = 0;
  for (size_t offset = 0; offset < text.size(); ++count) next(text, offset);
  return count;
}

size_t offsetOf(std::string_view text, size_t index) {
  size_t offset = 0;
  for (; index > 0 && offset < text.size(); --index) next(text, offset);
  return offset;
}

}  // namespace engine::utf8
