/*
 * Turns a whole number into text by the label's type, dividing by the denominator for decimals and
 * percentages.
 */
#include "Classes/view/common/widget/label/AttrLabel.h"

#include "lumo/util/StringUtil.h"

namespace velmora {

// Refusing 0 keeps the former denominator and guards the divisions in `setToString`.
void AttrLabel::setDenominator(int denominator) {
  if (denominator != 0) denominator_ = denominator;
}

AttrLabel::AttrType AttrLabel::parseType(const std::string& text) {
  const std::string word = lumo::ParamUtil::normalize(text);
  return word == "float" ? AttrType::Float : word == "percent" ? AttrType::Percent : AttrType::Int;
}

void AttrLabel::setNumber(int number, bool animate) {
  if (animate) return setNumber(number);
  // A count still running would soon overwrite the number set here.
  stopCount();
  setToString(number);
}

void AttrLabel::setToString(int number) {
  using lumo::StringUtil;
  // Converted before dividing, since whole numbers would lose the fraction: 1234 over 10000 gives
  // "0.12" as a decimal, not "0.00".
  const auto value = static_cast<float>(number);
  const auto denominator = static_cast<float>(denominator_);
  switch (attrType_) {
    case AttrType::Int: return IntLabel::setToString(number);
    case AttrType::Float: return setString(StringUtil::format("%.2f", value / denominator));
    case AttrType::Percent: return setString(StringUtil::format("%.2f%%", value * 100 / denominator));
  }
  // Reached only by a value outside the enum, since each case returns.
  setString("");
}

void AttrLabel::parseAttr(const lumo::AttrNames& names, const lumo::AttrValues& values) {
  static const lumo::AttrTable<AttrLabel> kAttributes{
      {"attrtype", [](AttrLabel& label, const lumo::Attr& attr) { label.setAttrType(parseType(attr.text)); }},
      {"denominator|deno", &AttrLabel::setDenominator},
  };
  IntLabel::parseAttr(names, values);
  kAttributes.apply(*this, names, values);
}

}  // namespace velmora
