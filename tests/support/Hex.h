#pragma once

#include <string>
#include <string_view>

namespace test {

/// Bytes as "0a ff 00", so that a wrong one can be read in a failure.
inline std::string hex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) {
    if (!text.empty()) text += ' ';
    text += {kDigits[byte >> 4], kDigits[byte & 15]};
  }
  return text;
}

}  // namespace test
