#pragma once

#include <string>

#include "lumo/widget/IntLabel.h"

namespace velmora {

/// A number shown as an integer, a decimal or a percentage, at once or by counting to it ("attrlabel"). A count starts
/// from the whole part of the text on show.
class AttrLabel : public lumo::IntLabel {
 public:
  enum class AttrType { Int = 1, Float = 2, Percent = 3 };

  static AttrLabel* create() { return engine::make<AttrLabel>(); }
  static AttrLabel* create(int number, const std::string& fontName, int fontSize) {
    return engine::make<AttrLabel>(number, fontName, fontSize);
  }

  // These two apply from the next number on.
  void setAttrType(AttrType type) { attrType_ = type; }
  /// What decimals and percentages are divided by: 1234 over 10000 is "12.34%". 0 is refused.
  void setDenominator(int denominator);
  /// "float" and "percent", in any case and spacing; any other word is an integer.
  static AttrType parseType(const std::string& text);

  using IntLabel::setNumber;
  void setNumber(int number, bool animate);
  /// Shows the number in the label's form, without touching a count.
  void setToString(int number) override;

  void parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) override;

 private:
  AttrType attrType_ = AttrType::Int;
  int denominator_ = 1;
};

}  // namespace velmora
