/*
 * Computes a 16-bit CRC through a table built at compile time, and the CRC-32 through zlib.
 */
#include "Classes/comm/transport/Crc.h"

#include <zlib.h>

#include <array>

namespace Utils {
namespace {

constexpr unsigned kPolynomial = 0x1021;

constexpr std::array<uint16_t, 256> kCrc16Table = [] {
  std::array<uint16_t, 256> table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    unsigned crc = byte << 8;
    // Bits above 15 fall away in the cast below: entry 1 climbs from 0x100 to 0x8000 in seven
    // shifts, then becomes 0x11021, stored as 0x1021.
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x8000 ? crc << 1 ^ kPolynomial : crc << 1;
    table[byte] = static_cast<uint16_t>(crc);
  }
  return table;
}();

}  // namespace

uint16_t CRC16::calc(std::string_view bytes) {
  uint16_t crc = 0;
  for (const char byte : bytes) {
    crc = static_cast<uint16_t>(crc << 8 ^ kCrc16Table[crc >> 8 ^ static_cast<uint8_t>(byte)]);
  }
  return crc;
}

uint32_t CRC32::calc(std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace Utils
