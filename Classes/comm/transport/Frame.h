#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/comm/MsgID.h"

/// The frame format of the game-server connection, for either end and any thread (see docs/network.md).
namespace velmora {

/// The six bytes in front of every body: id, check byte, zero, body size. Numbers are big-endian.
class PackHead {
 public:
  static constexpr size_t kSize = 6;
  static constexpr size_t kMaxBodySize = 0xFFFF;

  PackHead() = default;
  /// Reads the start of a frame; bytes that it lacks count as 0.
  explicit PackHead(std::string_view frame) { frame.copy(bytes_.data(), kSize); }

  MsgID getMsgId() const { return static_cast<MsgID>(getWord(kIdOffset)); }
  void setMsgId(uint16_t id) { setWord(kIdOffset, id); }
  /// The check byte.
  uint8_t getSeq() const { return getByte(kCheckOffset); }
  void setSeq(uint8_t check) { bytes_[kCheckOffset] = static_cast<char>(check); }
  uint16_t getBodySize() const { return getWord(kSizeOffset); }
  void setBodySize(uint16_t size) { setWord(kSizeOffset, size); }

  std::string_view getBytes() const { return {bytes_.data(), kSize}; }

 private:
  static constexpr size_t kIdOffset = 0;
  static constexpr size_t kCheckOffset = 2;
  static constexpr size_t kSizeOffset = 4;

  uint8_t getByte(size_t offset) const { return static_cast<uint8_t>(bytes_[offset]); }
  uint16_t getWord(size_t offset) const { return static_cast<uint16_t>(getByte(offset) << 8 | getByte(offset + 1)); }
  void setWord(size_t offset, uint16_t word) {
    bytes_[offset] = static_cast<char>(word >> 8);
    bytes_[offset + 1] = static_cast<char>(word);
  }

  std::array<char, kSize> bytes_{};
};

/// The two constants from which both ends derive a body's check byte.
struct CheckKey {
  uint32_t modulus = 1;  ///< never 0
  uint32_t multiplier = 0;

  uint8_t checkByte(std::string_view body) const;
};

/// A whole frame; nothing when the body is too large for one.
std::optional<std::string> encodeFrame(MsgID id, std::string_view body, const CheckKey& key);

/// Takes the first frame off the front of a stream; empty, with the stream unchanged, while that frame is incomplete.
std::string_view cutFrame(std::string_view& stream);

}  // namespace velmora
