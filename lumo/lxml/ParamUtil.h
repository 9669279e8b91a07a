#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TextAlign.h"
#include "lumo/core/Types.h"

namespace lumo {

/// Reads the values of layout attributes (docs/lxml.md). No reader fails: what it cannot read gives a fixed default.
class ParamUtil {
 public:
  /// Lower case and without spaces: the form in which names and keywords are compared.
  static std::string normalize(std::string text);

  /// An operand, or two joined by one of * / + -.
  static float readFloat(const std::string& text);
  /// An operand: a number, "winwidth" or "winheight".
  static float converStr2Float(const std::string& text);
  /// Whether a value reads "winwidth" or "winheight", and so changes with the design size.
  static bool namesWindowSize(const std::string& text);
  static int readInt(const std::string& text);
  /// Negative numbers read as 0.
  static uint32_t readUInt(const std::string& text);
  /// The number as written: "50%" is 50.
  static float readPercent(const std::string& text);
  /// True for "yes", "true" and "1".
  static bool readBool(const std::string& text);

  // Plain numbers between commas; all zeros when there are too few.
  static Rect readRect(const std::string& text);
  static Size readSize(const std::string& text);
  static Vec2 readVec2(const std::string& text);

  /// A colour name or "#rrggbb"; always opaque.
  static Color readColor3B(const std::string& text);
  /// A colour name, "#rrggbb" or "#rrggbbaa"; any other length is black.
  static Color readColor4B(const std::string& text);

  static VAlign readValign(const std::string& text);
  static HAlign readHalign(const std::string& text);
  static engine::TextVAlign readTextValign(const std::string& text);
  static engine::TextHAlign readTextHalign(const std::string& text);
  static ScrollDirection readScrollDirection(const std::string& text);
  static LayoutType readLayoutType(const std::string& text);

  /// Trims the text's ends and appends its comma-separated pieces as they are.
  static void readStringList(const std::string& text, std::vector<std::string>* pieces);
};

}  // namespace lumo
