#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace velmora {

/// Converts the text of a configuration cell. Nothing fails: text that does not fit gives 0, an empty list, or what
/// could be read before the fault.
class CfgUtil {
 public:
  /// The leading number of the text: " 42x" is 42, "[5]" is 0.
  static int readInt(std::string_view text) {
    // Nearly every cell is a few digits alone, which need no more than this.
    if (text.size() - 1 < kShortNumber) {
      unsigned value = 0;
      for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return readLeadingInt(text);
        value = value * 10 + digit;
      }
      return static_cast<int>(value);
    }
    return text.empty() ? 0 : readLeadingInt(text);
  }
  static float readFloat(std::string_view text);
  /// A 64-bit number, which may stand in brackets.
  static int64_t readDate(std::string_view text);

  /// "[3,4]"; (0, 0) with fewer than two numbers.
  static engine::Size readSize(std::string_view text);
  static engine::Vec2 readPoint(std::string_view text);

  /// "[1,2,3]". Brackets are optional and inner ones flatten; an empty piece is 0.
  static std::vector<int> readIntList(std::string_view text);
  static std::vector<float> readFloatList(std::string_view text);
  /// "[a, b c]": the pieces are trimmed and keep their inner spaces.
  static std::vector<std::string> readStringList(std::string_view text);

  /// "[[1,2],[3,4]]", with or without the outer brackets.
  static std::vector<engine::Size> readSizeList(std::string_view text);
  static std::vector<engine::Vec2> readPointList(std::string_view text);

  /// "[[1,2],[3,4]]". Elements outside an inner list are ignored.
  static std::vector<std::vector<int>> readIntList2(std::string_view text);
  static std::vector<std::vector<float>> readFloatList2(std::string_view text);
  /// As above; each element is cut to its first word.
  static std::vector<std::vector<std::string>> readStringList2(std::string_view text);

  /// The two-level list of int, float or std::string.
  template <class T>
  static std::vector<std::vector<T>> parseVec2(std::string_view text);
  /// One element of a two-level list.
  template <class T>
  static T typeConvert(std::string_view text);

  /// Removes the spaces at both ends.
  static void trim(std::string* text);

 private:
  /// Nine digits always fit an int.
  static constexpr size_t kShortNumber = 9;

  static int readLeadingInt(std::string_view text);
};

template <>
int CfgUtil::typeConvert<int>(std::string_view text);
template <>
float CfgUtil::typeConvert<float>(std::string_view text);
template <>
std::string CfgUtil::typeConvert<std::string>(std::string_view text);

}  // namespace velmora
