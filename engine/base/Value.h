#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

/// A number, flag, text or container of further values. Copies are deep.
///
/// Every `as...` answers for every type: a text gives the number it starts with, and what makes no sense gives zero or
/// empty. 64-bit ids do not fit a number; pass them as text.
class Value {
 public:
  enum class Type { Null, Byte, Int, Float, Double, Bool, String, Vector, Map, IntKeyMap };

  Value();
  Value(uint8_t number);
  Value(int number);
  Value(unsigned number) : Value(static_cast<int>(number)) {}
  template <class Enum>
  requires std::is_enum_v<Enum> Value(Enum code) : Value(static_cast<int>(code)) {}
  Value(float number);
  Value(double number);
  Value(bool flag);
  Value(const char* text);
  Value(std::string text);
  Value(std::string_view text) : Value(std::string(text)) {}
  Value(ValueVector values);
  Value(ValueMap values);
  Value(ValueMapIntKey values);
  /// A pointer would otherwise turn into a flag.
  Value(const void*) = delete;

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  bool operator==(const Value& other) const;

  Type getType() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return getType() == Type::Null; }

  uint8_t asByte() const { return static_cast<uint8_t>(asInt()); }
  int asInt() const;
  unsigned asUnsigned() const { return static_cast<unsigned>(asInt()); }
  float asFloat() const { return static_cast<float>(asDouble()); }
  double asDouble() const;
  /// A text is true unless it is empty, "0" or "false".
  bool asBool() const;
  std::string asString() const;

  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  const ValueMapIntKey& asIntKeyMap() const;
  /// For changing a container in place. A value of another type becomes an empty container first.
  ValueVector& editValueVector();
  ValueMap& editValueMap();
  ValueMapIntKey& editIntKeyMap();

  /// A map's entry or a vector's element; the null value when there is none.
  const Value& get(const std::string& key) const;
  const Value& get(size_t index) const;

  static const Value kNull;

 private:
  std::variant<std::monostate, uint8_t, int, float, double, bool, std::string, ValueVector, ValueMap, ValueMapIntKey>
      data_;
};

/// A map's entry; the null value when there is none.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
