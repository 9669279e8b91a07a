#pragma once

#include <cstdint>
#include <string_view>

namespace Utils {

/// CRC-16/XMODEM, the source of a frame's check byte.
struct CRC16 {
  static uint16_t calc(std::string_view bytes);
  static uint16_t calc(const char* data, unsigned length) { return calc({data, length}); }
};

/// The standard CRC-32.
struct CRC32 {
  static uint32_t calc(std::string_view bytes);
};

}  // namespace Utils
