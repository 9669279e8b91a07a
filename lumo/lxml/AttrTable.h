#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "lumo/lxml/ParamUtil.h"

namespace lumo {

/// An element's attributes in document order, as two parallel lists. The names are normalised, the values are not.
using AttrNames = std::vector<std::string>;
using AttrValues = std::vector<std::string>;

/// The value of the first attribute with the name, or null.
const std::string* findAttr(const AttrNames& names, const AttrValues& values, std::string_view name);

/// Where the tables put the names that they know while they apply attributes on this thread, or null. For
/// `knownAttributes`.
std::vector<std::string>*& attributeListener();

/// Tells `knownAttributes` of names, joined by "|", that a class reads besides its table: the siblings that its
/// handlers look at, and what it finds by hand.
void mentionAttributes(std::string_view joinedNames);

/// Every attribute name that the widget's class (with its bases) understands, in no order and perhaps repeated.
std::vector<std::string> knownAttributes(class Widget& widget);

/// Reads an attribute value with the ParamUtil reader for `T`. Unsigned types keep the low bits; enumerations without
/// keywords are read as integers.
template <class T>
T readAs(const std::string& text) {
  // clang-format off
  if constexpr (std::is_constructible_v<T, const std::string&>) return T(text);
  else if constexpr (std::is_same_v<T, bool>) return ParamUtil::readBool(text);
  else if constexpr (std::is_floating_point_v<T>) return ParamUtil::readFloat(text);
  else if constexpr (std::is_unsigned_v<T>) return static_cast<T>(ParamUtil::readUInt(text));
  else if constexpr (std::is_same_v<T, Vec2>) return ParamUtil::readVec2(text);
  else if constexpr (std::is_same_v<T, Size>) return ParamUtil::readSize(text);
  else if constexpr (std::is_same_v<T, Rect>) return ParamUtil::readRect(text);
  else if constexpr (std::is_same_v<T, Color>) return ParamUtil::readColor4B(text);
  else if constexpr (std::is_same_v<T, HAlign>) return ParamUtil::readHalign(text);
  else if constexpr (std::is_same_v<T, VAlign>) return ParamUtil::readValign(text);
  else if constexpr (std::is_same_v<T, engine::TextHAlign>) return ParamUtil::readTextHalign(text);
  else if constexpr (std::is_same_v<T, engine::TextVAlign>) return ParamUtil::readTextValign(text);
  else if constexpr (std::is_same_v<T, ScrollDirection>) return ParamUtil::readScrollDirection(text);
  else if constexpr (std::is_same_v<T, LayoutType>) return ParamUtil::readLayoutType(text);
  else return static_cast<T>(ParamUtil::readInt(text));
  // clang-format on
}

/// The attribute being applied, with a view of the others of its element.
struct Attr {
  const std::string& text;
  const AttrNames& names;
  const AttrValues& values;

  template <class T>
  T as() const {
    return readAs<T>(text);
  }

  /// Another attribute of the same element, wherever it stands.
  template <class T>
  T sibling(std::string_view name, T fallback = {}) const {
    const std::string* value = findAttr(names, values, name);
    return value ? readAs<T>(*value) : fallback;
  }
};

/// The attributes that one widget class adds. A row gives the names, joined by "|", and either a setter, whose
/// parameter type picks the reader, or a function of the widget and the attribute:
///
///     void Badge::parseAttr(const AttrNames& names, const AttrValues& values) {
///       static const AttrTable<Badge> kAttributes{
///           {"count|num", &Badge::setCount},
///           {"tint", [](Badge& badge, const Attr& attr) { badge.tint(attr.as<Color>(), attr.sibling("fade", 0.f)); }},
///       };
///       Widget::parseAttr(names, values);
///       kAttributes.apply(*this, names, values);
///     }
template <class W>
class AttrTable {
 public:
  using Handler = std::function<void(W&, const Attr&)>;

  struct Row {
    Row(std::string_view rowNames, Handler function) : names(rowNames), handler(std::move(function)) {}

    template <class Owner, class T>
    Row(std::string_view rowNames, void (Owner::*setter)(T))
        : Row(rowNames, [setter](W& widget, const Attr& attr) { (widget.*setter)(attr.as<std::decay_t<T>>()); }) {}

    std::string_view names;  ///< a literal
    Handler handler;
  };

  AttrTable(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
      for (size_t start = 0, end = 0; end != std::string_view::npos; start = end + 1) {
        end = row.names.find('|', start);
        handlers_.try_emplace(row.names.substr(start, end - start), row.handler);
      }
    }
  }

  /// Applies the attributes that the table knows, in document order.
  void apply(W& widget, const AttrNames& names, const AttrValues& values) const {
    if (std::vector<std::string>* heard = attributeListener()) {
      for (const auto& [name, handler] : handlers_) heard->emplace_back(name);
    }
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
      const auto found = handlers_.find(names[i]);
      if (found != handlers_.end()) found->second(widget, Attr{values[i], names, values});
    }
  }

 private:
  std::unordered_map<std::string_view, Handler> handlers_;
};

}  // namespace lumo
